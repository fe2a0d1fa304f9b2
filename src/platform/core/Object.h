#pragma once
// Every game object and component is an Object with a handle (slot index + generation), so references
// to destroyed things read as empty instead of dangling.
#include <cstdint>
#include <vector>

namespace stin {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is the empty handle
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }
    static Object* lookup(ObjectId id) {
        if (!id || id.index >= s_slots.size()) return nullptr;
        const Slot& s = s_slots[id.index];
        return s.generation == id.generation ? s.ptr : nullptr;
    }

private:
    struct Slot {
        Object* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    // Read by every reference at every use, so kept where the read is inlined. Empty vectors are
    // constant-initialised: objects made while the program starts find them ready. Slot 0 stays empty.
    static inline std::vector<Slot> s_slots;
    static inline std::vector<std::uint32_t> s_free;
    ObjectId m_id;
};

// A reference that reads as null once its target is gone. Guard with a plain null test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_id(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    explicit Ref(ObjectId id) : m_id(id) {}

    T* get() const { return static_cast<T*>(Object::lookup(m_id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    ObjectId id() const { return m_id; }

private:
    ObjectId m_id;
};

}  // namespace stin
