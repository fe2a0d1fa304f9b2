#pragma once
// Declaring a component class's fields and operations. Include this in the class's .cpp:
//
//   void HeroMotor::describe(TypeBuilder<HeroMotor>& t) {
//       STIN_FIELDS(t, walkSpeed, runSpeed, moveState);
//       t.op("utok", &HeroMotor::utok);
//   }
//   STIN_REGISTER_COMPONENT(HeroMotor)
//
// A field's scene name is its member's name. A class shows the fields and operations of its nearest
// registered base class first, without saying so.
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"

namespace stin {

namespace detail {

template <class M>
struct FieldTraits;

#define STIN_FIELD_TRAITS(Type, Kind)                                                   \
    template <>                                                                         \
    struct FieldTraits<Type> {                                                          \
        static constexpr FieldKind kind = FieldKind::Kind;                              \
        static FieldValue toValue(const Type& x) { return FieldValue(x); }              \
        static void fromValue(Type& x, const FieldValue& v) { x = std::get<Type>(v.v); } \
    };
STIN_FIELD_TRAITS(bool, Bool)
STIN_FIELD_TRAITS(int, Int)
STIN_FIELD_TRAITS(float, Float)
STIN_FIELD_TRAITS(std::string, String)
STIN_FIELD_TRAITS(Vector2, Vector2)
STIN_FIELD_TRAITS(Vector3, Vector)
STIN_FIELD_TRAITS(Quaternion, Rotation)
STIN_FIELD_TRAITS(Color, Color)
#undef STIN_FIELD_TRAITS

template <>
struct FieldTraits<DataText> {
    static constexpr FieldKind kind = FieldKind::Data;
    static FieldValue toValue(const DataText& x) { return FieldValue(x.json); }
    static void fromValue(DataText& x, const FieldValue& v) { x.json = std::get<std::string>(v.v); }
};

template <>
struct FieldTraits<LayerMask> {
    static constexpr FieldKind kind = FieldKind::LayerMask;
    static FieldValue toValue(const LayerMask& x) { return FieldValue(x.value); }
    static void fromValue(LayerMask& x, const FieldValue& v) { x.value = std::get<int>(v.v); }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static FieldValue toValue(const E& x) { return FieldValue(static_cast<int>(x)); }
    static void fromValue(E& x, const FieldValue& v) { x = static_cast<E>(std::get<int>(v.v)); }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static FieldValue toValue(const Ref<GameObject>& x) { return FieldValue(x.id()); }
    static void fromValue(Ref<GameObject>& x, const FieldValue& v) {
        x = dynamic_cast<GameObject*>(Object::lookup(std::get<ObjectId>(v.v)));
    }
};

template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldTraits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static FieldValue toValue(const Ref<C>& x) { return FieldValue(x.id()); }
    static void fromValue(Ref<C>& x, const FieldValue& v) {
        x = dynamic_cast<C*>(Object::lookup(std::get<ObjectId>(v.v)));
    }
    static Component* findOn(GameObject& go) { return go.getComponent<C>(); }
    static bool accepts(const Component& c) {
        if constexpr (std::is_same_v<C, Component>)
            return true;
        else
            return dynamic_cast<const C*>(&c) != nullptr;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldTraits<E>::kind;
    static FieldValue toValue(const std::vector<E>& xs) {
        FieldValue::List out;
        out.reserve(xs.size());
        for (const E& x : xs) out.push_back(FieldTraits<E>::toValue(x));
        return FieldValue(std::move(out));
    }
    static void fromValue(std::vector<E>& xs, const FieldValue& v) {
        const auto& list = std::get<FieldValue::List>(v.v);
        xs.assign(list.size(), E{});
        // Through a plain element, as std::vector<bool> hands out proxies rather than references.
        for (std::size_t i = 0; i < list.size(); ++i) {
            E x{};
            FieldTraits<E>::fromValue(x, list[i]);
            xs[i] = std::move(x);
        }
    }
};

template <class M>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};
template <class M>
struct Element {
    using type = M;
};
template <class E>
struct Element<std::vector<E>> {
    using type = E;
};

template <class M>
void setFindOn(FieldInfo& f) {
    using E = typename Element<M>::type;
    if constexpr (FieldTraits<E>::kind == FieldKind::ComponentRef) {
        f.findOn = &FieldTraits<E>::findOn;
        f.accepts = &FieldTraits<E>::accepts;
    }
}

template <class T>
ComponentType::Factory factoryFor() {
    if constexpr (std::is_abstract_v<T>)
        return nullptr;
    else
        return []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
}

// A class overrides a hook when naming it through the class finds a member of its own or of a base
// between it and Component.
template <class T>
constexpr unsigned char hooksOf() {
    using BaseHook = void (Component::*)();
    unsigned char hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), BaseHook>) hooks |= ComponentType::FixedHook;
    if constexpr (!std::is_same_v<decltype(&T::update), BaseHook>) hooks |= ComponentType::UpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), BaseHook>) hooks |= ComponentType::LateHook;
    return hooks;
}

template <class T>
void describeThunk(ComponentType& type);

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(ComponentType& type) : m_type(type) {}

    // C is T or a base of T: a member declared in a base can be declared again by the subclass.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& field(const char* name, M C::*member) {
        using Tr = detail::FieldTraits<M>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        f.list = detail::IsList<M>::value;
        f.get = [member](const Component& c) { return Tr::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const FieldValue& v) { Tr::fromValue(static_cast<T&>(c).*member, v); };
        detail::setFindOn<M>(f);
        m_type.addField(std::move(f));
        return *this;
    }

    // A value computed by the class (not stored in scene files unless saved is true).
    template <class V, class Get, class Set>
    TypeBuilder& property(const char* name, Get get, Set set, bool saved = false) {
        using Tr = detail::FieldTraits<V>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        f.list = detail::IsList<V>::value;
        f.saved = saved;
        f.get = [get](const Component& c) { return Tr::toValue(V(get(static_cast<const T&>(c)))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            f.set = [set](Component& c, const FieldValue& v) {
                V x{};
                Tr::fromValue(x, v);
                set(static_cast<T&>(c), x);
            };
        detail::setFindOn<V>(f);
        m_type.addField(std::move(f));
        return *this;
    }

    // Checks the values files give the field declared last (FieldInfo::check).
    TypeBuilder& check(std::function<bool(const FieldValue&, std::string& where, std::string& error)> fn) {
        m_type.lastField().check = std::move(fn);
        return *this;
    }

    TypeBuilder& op(const char* name, void (T::*fn)()) {
        return add(name, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(float)) {
        return add(name, [fn](Component& c, const Arg& a) {
            float v = 0.0f;
            if (auto* f = std::get_if<float>(&a)) v = *f;
            if (auto* i = std::get_if<int>(&a)) v = static_cast<float>(*i);
            (static_cast<T&>(c).*fn)(v);
        });
    }
    // A bool operation takes a non-zero number as true, as a widget's "true" argument passes 1.
    TypeBuilder& op(const char* name, void (T::*fn)(bool)) {
        return add(name, [fn](Component& c, const Arg& a) {
            bool v = false;
            if (auto* i = std::get_if<int>(&a)) v = *i != 0;
            if (auto* f = std::get_if<float>(&a)) v = *f != 0.0f;
            (static_cast<T&>(c).*fn)(v);
        });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(int)) {
        return add(name, [fn](Component& c, const Arg& a) {
            int v = 0;
            if (auto* i = std::get_if<int>(&a)) v = *i;
            if (auto* f = std::get_if<float>(&a)) v = static_cast<int>(*f);
            (static_cast<T&>(c).*fn)(v);
        });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(const std::string&)) {
        return add(name, [fn](Component& c, const Arg& a) {
            auto* s = std::get_if<std::string>(&a);
            (static_cast<T&>(c).*fn)(s ? *s : std::string());
        });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(GameObject*)) {
        return add(name, [fn](Component& c, const Arg& a) {
            auto* g = std::get_if<GameObject*>(&a);
            (static_cast<T&>(c).*fn)(g ? *g : nullptr);
        });
    }
    // A component of another kind than the operation takes arrives as null.
    template <class C>
        requires std::is_base_of_v<Component, C>
    TypeBuilder& op(const char* name, void (T::*fn)(C*)) {
        return add(name, [fn](Component& c, const Arg& a) {
            auto* p = std::get_if<Component*>(&a);
            (static_cast<T&>(c).*fn)(p ? dynamic_cast<C*>(*p) : nullptr);
        });
    }

    // Limits a field declared above to the numbers the engine can use.
    TypeBuilder& range(const char* name, FieldRange range) {
        m_type.setRange(name, range);
        return *this;
    }

    // The loader refuses a second component of this class on one object.
    TypeBuilder& onePerObject() {
        m_type.setOnePerObject();
        return *this;
    }

private:
    TypeBuilder& add(const char* name, std::function<void(Component&, const Arg&)> fn) {
        m_type.addOp({name, std::move(fn)});
        return *this;
    }
    ComponentType& m_type;
};

template <class T>
void detail::describeThunk(ComponentType& type) {
    // Overload resolution picks the hidden friend of T's nearest registered base (STIN_COMPONENT).
    if (const ComponentType* base = stinBaseType(static_cast<const T*>(nullptr), static_cast<T*>(nullptr)))
        type.inherit(*base);
    TypeBuilder<T> b(type);
    if constexpr (requires { T::describe(b); }) T::describe(b);
}

}  // namespace stin

// One statement for a list of fields: STIN_FIELDS(t, a, b, c) is t.field("a", &T::a) and so on.
#define STIN_FIELDS(builder, ...) STIN_PP_FOR_EACH(STIN_PP_FIELD, builder, __VA_ARGS__)
#define STIN_PP_FIELD(builder, member) \
    builder.field(#member, &std::remove_reference_t<decltype(builder)>::Type::member);

// A for-each over macro arguments (up to 342 of them): each expansion pass peels off one argument.
#define STIN_PP_PARENS ()
#define STIN_PP_EXPAND(...) STIN_PP_EXPAND4(STIN_PP_EXPAND4(STIN_PP_EXPAND4(STIN_PP_EXPAND4(__VA_ARGS__))))
#define STIN_PP_EXPAND4(...) STIN_PP_EXPAND3(STIN_PP_EXPAND3(STIN_PP_EXPAND3(STIN_PP_EXPAND3(__VA_ARGS__))))
#define STIN_PP_EXPAND3(...) STIN_PP_EXPAND2(STIN_PP_EXPAND2(STIN_PP_EXPAND2(STIN_PP_EXPAND2(__VA_ARGS__))))
#define STIN_PP_EXPAND2(...) STIN_PP_EXPAND1(STIN_PP_EXPAND1(STIN_PP_EXPAND1(STIN_PP_EXPAND1(__VA_ARGS__))))
#define STIN_PP_EXPAND1(...) __VA_ARGS__
#define STIN_PP_FOR_EACH(macro, ctx, ...) \
    __VA_OPT__(STIN_PP_EXPAND(STIN_PP_FOR_EACH_STEP(macro, ctx, __VA_ARGS__)))
#define STIN_PP_FOR_EACH_STEP(macro, ctx, first, ...) \
    macro(ctx, first) __VA_OPT__(STIN_PP_FOR_EACH_AGAIN STIN_PP_PARENS(macro, ctx, __VA_ARGS__))
#define STIN_PP_FOR_EACH_AGAIN() STIN_PP_FOR_EACH_STEP
