#pragma once
// The one declaration of a component class: its name, how to make one, its fields and the operations
// that may be called by name. Scene files, the scenario runner and the inspector all read it.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FieldValue.h"

namespace stin {

class Component;

// The numbers a field accepts where the engine knows its range (a radius, a field of view, an
// enumeration); scene files and the runner's set refuse others. Vectors check each component.
struct FieldRange {
    double min = -HUGE_VAL, max = HUGE_VAL;
    bool openMin = false, openMax = false;  // the bound itself is refused

    static constexpr FieldRange atLeast(double v) { return {v, HUGE_VAL}; }
    static constexpr FieldRange above(double v) { return {v, HUGE_VAL, true}; }
    static constexpr FieldRange between(double lo, double hi) { return {lo, hi}; }
    template <class E>
        requires std::is_enum_v<E>
    static constexpr FieldRange of(E first, E last) {
        return {static_cast<double>(static_cast<int>(first)), static_cast<double>(static_cast<int>(last))};
    }
    constexpr bool contains(double v) const {
        return (openMin ? v > min : v >= min) && (openMax ? v < max : v <= max);
    }
    // "from 0 to 2", "above 0", "0 or more", "above 0 and below 180"
    std::string text() const;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    bool saved = true;  // written to scene files; properties computed at run time are not
    FieldRange range;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;  // null for read-only properties
    // For component references: the component of the field's type on an object, if any, and whether a
    // given component is of the field's type.
    std::function<Component*(GameObject&)> findOn;
    std::function<bool(const Component&)> accepts;
    // Optional: what is wrong with a value read from a file, beyond its kind: false with the JSON path
    // below the field ("/1/to") and the fault. Files are refused with it; set() then never sees it.
    std::function<bool(const FieldValue&, std::string& where, std::string& error)> check;
};

struct OpInfo {
    std::string name;
    std::function<void(Component&, const Arg&)> call;
};

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Describe = void (*)(ComponentType&);
    // The per-step, per-frame and after-update hooks a class overrides.
    enum Hook : unsigned char { FixedHook = 1, UpdateHook = 2, LateHook = 4 };

    ComponentType(std::string name, Factory factory, Describe describe, unsigned char hooks);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return m_name; }
    bool abstract() const { return m_factory == nullptr; }
    unsigned char hooks() const { return m_hooks; }
    // An object carries at most one of these (two rigid bodies would be two bodies for one object).
    bool onePerObject() const {
        build();
        return m_onePerObject;
    }
    std::unique_ptr<Component> create() const;

    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* field(std::string_view name) const;
    const OpInfo* op(std::string_view name) const;

    static const ComponentType* find(std::string_view name);
    static const std::vector<const ComponentType*>& all();

    // Used by TypeBuilder while the declaration is read.
    void addField(FieldInfo f);
    FieldInfo& lastField() { return m_fields.back(); }
    void setRange(std::string_view field, FieldRange range);
    void setOnePerObject() { m_onePerObject = true; }
    void addOp(OpInfo op);
    void inherit(const ComponentType& base);

private:
    void build() const;
    std::string m_name;
    Factory m_factory;
    Describe m_describe;
    unsigned char m_hooks;
    mutable bool m_built = false;
    mutable bool m_onePerObject = false;
    mutable std::vector<FieldInfo> m_fields;
    mutable std::vector<OpInfo> m_ops;
};

template <class T>
class TypeBuilder;

}  // namespace stin

namespace stin {
// What a class derived straight from Component inherits: nothing.
template <class Q>
const ComponentType* stinBaseType(const Component*, Q*) {
    return nullptr;
}
}  // namespace stin

// In the class body: gives the class its type declaration. The friend answers, for any class derived
// from T, which registered type it inherits from; T's own is never asked for T.
#define STIN_COMPONENT(T)                                                          \
public:                                                                            \
    static const ::stin::ComponentType& staticType();                             \
    const ::stin::ComponentType& type() const override { return staticType(); }   \
    template <class Q>                                                             \
        requires(!std::is_same_v<Q, T>)                                           \
    friend const ::stin::ComponentType* stinBaseType(const T*, Q*) {              \
        return &T::staticType();                                                   \
    }

// In the class's .cpp, inside its namespace: registers the class under its own name.
#define STIN_REGISTER_COMPONENT(T)                                                                        \
    const ::stin::ComponentType& T::staticType() {                                                        \
        static const ::stin::ComponentType type(#T, ::stin::detail::factoryFor<T>(),                      \
                                                &::stin::detail::describeThunk<T>,                        \
                                                ::stin::detail::hooksOf<T>());                            \
        return type;                                                                                      \
    }                                                                                                     \
    namespace {                                                                                           \
    [[maybe_unused]] const bool registered##T = (T::staticType(), true);                                  \
    }
