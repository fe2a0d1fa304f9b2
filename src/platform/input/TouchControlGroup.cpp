/*
 * Switches the listed touch controls when the component's enable, disable and destroy hooks call
 * apply, which hands each name to the world's TouchControls. The names are checked in describe,
 * because setVisible silently ignores one it doesn't know.
 */
#include "platform/input/TouchControlGroup.h"

#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/TouchControls.h"

namespace stin {

namespace {
bool isControl(const std::string& name) {
    if (name == TouchControls::kLookPad) return true;
    for (const char* b : TouchControls::kButtons)
        if (name == b) return true;
    return false;
}
}  // namespace

void TouchControlGroup::describe(TypeBuilder<TouchControlGroup>& t) {
    STIN_FIELDS(t, controls);
    t.check([](const FieldValue& v, std::string& where, std::string& error) {
        const auto& names = std::get<FieldValue::List>(v.v);
        // Stops at the first unknown name and gives its place in the list: a bad third entry sets
        // where to "/2".
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!isControl(std::get<std::string>(names[i].v))) {
                // Appended, not "/" + ...: GCC 12's optimiser misreads that concatenation as an overlap.
                where = std::to_string(i);
                where.insert(0, 1, '/');
                error = quote(std::get<std::string>(names[i].v));
                error += " is not a touch control";
                return false;
            }
        return true;
    });
    STIN_FIELDS(t, visible);
}

void TouchControlGroup::apply(bool shown) const {
    // Without a world or its TouchControls this does nothing. Groups that share a control aren't
    // counted: the last call decides.
    TouchControls* touch = World::exists() ? World::current().system<TouchControls>() : nullptr;
    if (!touch) return;
    for (const std::string& c : controls) touch->setVisible(c, shown);
}

STIN_REGISTER_COMPONENT(TouchControlGroup)

}  // namespace stin
