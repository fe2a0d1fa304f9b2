#pragma once
// The one declaration of a component class: its name, how to make one, its fields and the operations
// that may be called by name. Scene files, the scenario runner and the inspector all read it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FieldValue.h"

namespace stin {

class Component;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    bool saved = true;  // written to scene files; properties computed at run time are not
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;  // null for read-only properties
    // For component references: the component of the field's type on an object, if any.
    std::function<Component*(GameObject&)> findOn;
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

    ComponentType(std::string name, Factory factory, Describe describe);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return m_name; }
    bool abstract() const { return m_factory == nullptr; }
    std::unique_ptr<Component> create() const;

    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* field(std::string_view name) const;
    const OpInfo* op(std::string_view name) const;

    static const ComponentType* find(std::string_view name);
    static const std::vector<const ComponentType*>& all();

    // Used by TypeBuilder while the declaration is read.
    void addField(FieldInfo f);
    FieldInfo& lastField() { return m_fields.back(); }
    void addOp(OpInfo op);
    void inherit(const ComponentType& base);

private:
    void build() const;
    std::string m_name;
    Factory m_factory;
    Describe m_describe;
    mutable bool m_built = false;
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
        static const ::stin::ComponentType type(#T, ::stin::detail::factoryFor<T>(), &::stin::detail::describeThunk<T>); \
        return type;                                                                                      \
    }                                                                                                     \
    namespace {                                                                                           \
    [[maybe_unused]] const bool registered##T = (T::staticType(), true);                                  \
    }
