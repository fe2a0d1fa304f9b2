/*
 * Turns a widget's entries from the scene into messages to objects. Lists of targets and
 * operations that differ in length stop the whole event, while a single bad entry is logged and
 * the rest still run.
 */
#include "platform/ui/UiCalls.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace stin {

Arg parseUiArg(const std::string& text, const Arg& value) {
    if (text.empty()) return value;
    if (text == "true") return 1;
    if (text == "false") return 0;
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    // A number must take up the whole text: "12" passes 12, but "12px" stays text.
    if (end && *end == '\0') return f;
    return text;
}

void runUiCalls(const Component& widget, const char* event, const std::vector<Ref<GameObject>>& targets,
                const std::vector<std::string>& ops, const std::vector<std::string>& args, const Arg& value) {
    // Built before the calls, since the widget may be gone by the time an error is logged.
    const std::string where = widget.type().name() + " " + event + " of " + widget.gameObject().name();
    if (targets.size() != ops.size()) {
        Log::error(where + ": " + std::to_string(targets.size()) + " targets but " + std::to_string(ops.size()) +
                   " operations; nothing is called");
        return;
    }
    // Copies: a call may destroy the widget's object and its lists with it.
    std::vector<Ref<GameObject>> objects = targets;
    std::vector<std::string> names = ops;
    std::vector<Arg> values;
    // The arguments may be fewer than the operations; an absent one counts as empty and passes the
    // widget's value.
    for (std::size_t i = 0; i < names.size(); ++i) values.push_back(parseUiArg(i < args.size() ? args[i] : "", value));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Looked up at its turn, as an earlier call may have destroyed the object.
        GameObject* o = objects[i].get();
        if (!o) {
            Log::error(where + ": entry " + std::to_string(i) + " (" + names[i] + ") has no object");
            continue;
        }
        if (!o->sendMessage(names[i], values[i]))
            Log::error(where + ": no component of " + o->name() + " has the operation " + names[i]);
    }
}

}  // namespace stin
