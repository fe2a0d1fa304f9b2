/*
 * Gives each living object a slot in a shared table and reuses the slots of destroyed ones.
 */
#include "platform/core/Object.h"

namespace stin {

Object::Object() {
    // Fills slot 0 first, so the first object gets index 1 and no real handle reads as empty.
    if (s_slots.empty()) s_slots.emplace_back();
    std::uint32_t index;
    if (!s_free.empty()) {
        index = s_free.back();
        s_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    s_slots[index].ptr = this;
    m_id = {index, s_slots[index].generation};
}

Object::~Object() {
    Slot& s = s_slots[m_id.index];
    s.ptr = nullptr;
    // Makes old handles fail: {3, 1} no longer matches once slot 3 is at generation 2, even with a
    // new object in it.
    ++s.generation;
    s_free.push_back(m_id.index);
}

}  // namespace stin
