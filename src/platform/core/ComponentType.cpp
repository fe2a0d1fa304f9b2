/*
 * Keeps the list of component types and, for each, its fields and operations. Types register in
 * their constructor, during static initialisation, while their declarations are read later: the
 * first lookup of a field or operation runs build, which calls the describe function once to fill
 * the lists through addField, setRange, addOp and inherit.
 */
#include "platform/core/ComponentType.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"

namespace stin {

namespace {
// A function-local static exists from its first use, whichever source file's types register first.
std::vector<const ComponentType*>& registry() {
    static std::vector<const ComponentType*> list;
    return list;
}
// Loads look a type up by name for every component they make. The names are the types' own, which
// live as long as the program.
std::unordered_map<std::string_view, const ComponentType*>& byName() {
    static std::unordered_map<std::string_view, const ComponentType*> index;
    return index;
}
}  // namespace

ComponentType::ComponentType(std::string name, Factory factory, Describe describe, unsigned char hooks)
    : m_name(std::move(name)), m_factory(factory), m_describe(describe), m_hooks(hooks) {
    // Scenes name types, so a second class under a name would silently take or lose the first one's
    // objects. This runs before main (and before logging), in every build.
    if (find(m_name)) {
        std::fprintf(stderr, "stin: two component classes are registered as \"%s\"; rename one of them\n",
                     m_name.c_str());
        std::abort();
    }
    registry().push_back(this);
    // Keyed by a view of the member, not of the moved-from parameter; a type cannot be copied, so
    // the view stays valid.
    byName().emplace(m_name, this);
}

std::string FieldRange::text() const {
    auto num = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    // An infinite bound counts as none; with neither bound the text is empty. A closed 1 with an
    // open 5 reads "1 or more and below 5".
    const bool low = min > -HUGE_VAL, high = max < HUGE_VAL;
    std::string lo = low ? (openMin ? "above " : "") + num(min) : "";
    std::string hi = high ? (openMax ? "below " : "at most ") + num(max) : "";
    if (low && high && !openMin && !openMax) return "from " + num(min) + " to " + num(max);
    if (low && high) return (openMin ? lo : num(min) + " or more") + " and " + hi;
    if (low) return openMin ? lo : num(min) + " or more";
    return hi;
}

std::unique_ptr<Component> ComponentType::create() const { return m_factory ? m_factory() : nullptr; }

void ComponentType::build() const {
    if (m_built) return;
    // Set before describing, so a lookup made from within the description returns what is there so
    // far instead of recursing.
    m_built = true;
    m_describe(const_cast<ComponentType&>(*this));
}

const std::vector<FieldInfo>& ComponentType::fields() const {
    build();
    return m_fields;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
    build();
    for (const FieldInfo& f : m_fields)
        if (f.name == name) return &f;
    return nullptr;
}

const OpInfo* ComponentType::op(std::string_view name) const {
    build();
    for (const OpInfo& o : m_ops)
        if (o.name == name) return &o;
    return nullptr;
}

void ComponentType::addField(FieldInfo f) {
    // A second declaration replaces the first and moves to the end, so a class can redefine an
    // inherited field.
    std::erase_if(m_fields, [&](const FieldInfo& x) { return x.name == f.name; });
    m_fields.push_back(std::move(f));
}

void ComponentType::setRange(std::string_view field, FieldRange range) {
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const FieldInfo& f) { return f.name == field; });
    assert(it != m_fields.end() && "A range for a field that is not declared: declare the field first");
    it->range = range;
}

void ComponentType::addOp(OpInfo op) {
    std::erase_if(m_ops, [&](const OpInfo& x) { return x.name == op.name; });
    m_ops.push_back(std::move(op));
}

// Has to run before a class's own declarations, or the base's would replace those of the same
// name. Asking for the base's fields builds it first, so longer chains of classes resolve too.
void ComponentType::inherit(const ComponentType& base) {
    for (const FieldInfo& f : base.fields()) addField(f);
    base.build();
    for (const OpInfo& o : base.m_ops) addOp(o);
}

const ComponentType* ComponentType::find(std::string_view name) {
    const auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second;
}

const std::vector<const ComponentType*>& ComponentType::all() { return registry(); }

}  // namespace stin
