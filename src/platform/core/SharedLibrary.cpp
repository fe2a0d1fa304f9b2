/*
 * Loads libraries at run time through dlopen and finds entry points in them.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace stin {

void* openSharedLibrary(std::initializer_list<const char*> names, std::string& error) {
    error.clear();
    for (const char* name : names) {
        // A success after a failure leaves the earlier reasons in error, so only the returned
        // pointer tells whether one opened.
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
        const char* why = dlerror();
        if (!error.empty()) error += "; ";
        error += why ? why : name;
    }
    return nullptr;
}

void* sharedLibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

}  // namespace stin
