#include "platform/core/Object.h"

namespace stin {

namespace {
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> free;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = registry();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].ptr = this;
    m_id = {index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = registry();
    Slot& s = r.slots[m_id.index];
    s.ptr = nullptr;
    ++s.generation;
    r.free.push_back(m_id.index);
}

Object* Object::lookup(ObjectId id) {
    if (!id) return nullptr;
    const Registry& r = registry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
}

}  // namespace stin
