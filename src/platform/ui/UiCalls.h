#pragma once
// What a widget calls when it is used, as set in the scene: for each entry, an object, the name of an
// operation its components registered, and an argument written as text. An empty argument passes the
// widget's own value (a slider's value, a toggle's state as 1 or 0); "true" and "false" pass 1 and 0; a
// number passes that number; any other text passes the text.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

// Runs every entry in order; a missing object or an operation nobody takes is logged with the widget.
void runUiCalls(const Component& widget, const char* event, const std::vector<Ref<GameObject>>& targets,
                const std::vector<std::string>& ops, const std::vector<std::string>& args, const Arg& value);

Arg parseUiArg(const std::string& text, const Arg& value);

// Declares the three lists as fields PREFIXTargets, PREFIXOps, PREFIXArgs.
template <class T>
void describeUiCalls(TypeBuilder<T>& t, const std::string& prefix, std::vector<Ref<GameObject>> T::*targets,
                     std::vector<std::string> T::*ops, std::vector<std::string> T::*args) {
    t.field((prefix + "Targets").c_str(), targets);
    t.field((prefix + "Ops").c_str(), ops);
    t.field((prefix + "Args").c_str(), args);
}

}  // namespace stin
