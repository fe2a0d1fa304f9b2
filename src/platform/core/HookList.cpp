/*
 * Keeps two parallel arrays, components and their order numbers, sorted by number so that a binary
 * search finds a place. Removal leaves a null with its number, so positions hold during a pass,
 * and compact squeezes the nulls out later.
 */
#include "platform/core/HookList.h"

#include <algorithm>

namespace stin {

std::size_t HookList::slot(std::uint64_t order) const {
    return static_cast<std::size_t>(std::lower_bound(m_orders.begin(), m_orders.end(), order) - m_orders.begin());
}

void HookList::add(Component& c) {
    const std::size_t at = slot(c.m_order);
    if (at < m_orders.size() && m_orders[at] == c.m_order) {
        if (!m_items[at]) {
            m_items[at] = &c;
            --m_holes;
        }
        return;
    }
    const auto offset = static_cast<std::ptrdiff_t>(at);
    m_items.insert(m_items.begin() + offset, &c);
    m_orders.insert(m_orders.begin() + offset, c.m_order);
    if (!m_running) return;
    m_grew = true;
    // An insertion at or before the running item pushes it one place along, and m_at follows so
    // that no hook runs twice: with m_at 2, inserting at 1 makes it 3.
    if (at <= m_at) ++m_at;
}

void HookList::remove(Component& c) {
    const std::size_t at = slot(c.m_order);
    // A hole holds null and so differs from &c, which keeps a second removal from being counted
    // twice.
    if (at == m_orders.size() || m_items[at] != &c) return;
    m_items[at] = nullptr;
    ++m_holes;
    // Between passes too, but only once holes are most of it: switching many off stays linear.
    if (!m_running && m_holes * 2 > m_items.size()) compact();
}

void HookList::compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]) {
            m_items[kept] = m_items[i];
            m_orders[kept] = m_orders[i];
            ++kept;
        }
    m_items.resize(kept);
    m_orders.resize(kept);
    m_holes = 0;
}

}  // namespace stin
