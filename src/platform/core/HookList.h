#pragma once
// Internal to the world: the components whose per-step, per-frame or after-update hook runs (only
// started, running components of a type that overrides the hook), and those whose start is due. Each
// list keeps the order in which the components were added to their objects, so a pass is a plain loop
// of calls. A hook may switch components on or off while a list runs: one switched on after the
// running one in the order is still reached in this pass.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class HookList {
public:
    // Adding what is there or removing what is not does nothing.
    void add(Component& c);
    void remove(Component& c);

    // Calls `call` on each in order, up to the one added as the world's `upTo`th component.
    static constexpr std::uint64_t kAll = ~std::uint64_t{0};
    template <class Call>
    void run(Call call, std::uint64_t upTo = kAll) {
        m_running = true;
        Component* const* items = m_items.data();
        std::size_t n = m_items.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (upTo != kAll && m_orders[i] > upTo) break;
            Component* c = items[i];
            if (!c) continue;
            m_at = i;
            call(*c);
            if (m_grew) {  // an insertion may have moved the running one along, and the storage
                m_grew = false;
                items = m_items.data();
                n = m_items.size();
                i = m_at;
            }
        }
        m_running = false;
        if (m_holes > 0) compact();
    }

private:
    std::size_t slot(std::uint64_t order) const;
    void compact();

    // A component removed is left as a null until the pass ends, so the indices stay put; its order
    // stays too, and switching it back on fills its old slot.
    std::vector<Component*> m_items;
    std::vector<std::uint64_t> m_orders;
    std::size_t m_at = 0;  // the item whose hook runs
    bool m_running = false;
    bool m_grew = false;
    std::size_t m_holes = 0;
};

}  // namespace stin
