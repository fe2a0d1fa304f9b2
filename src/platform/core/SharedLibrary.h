#pragma once
// A system library opened when first needed rather than at start-up: each library the program is
// linked against is mapped and relocated before main, whether the run uses it or not.
#include <initializer_list>
#include <string>

namespace stin {

// The first of `names` that opens (they are tried in order), or null with `error` saying why.
void* openSharedLibrary(std::initializer_list<const char*> names, std::string& error);
// An entry point of an opened library; null when it has none of that name.
void* sharedLibrarySymbol(void* library, const char* name);

}  // namespace stin
