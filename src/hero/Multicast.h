#pragma once
// A multicast callback field: raising it calls every subscribed handler at once, in order of
// subscription. Raising one that nobody subscribed to does nothing.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    // A member handler of a component; skipped once the component is gone.
    template <class C>
    void subscribe(C* owner, void (C::*fn)(Args...)) {
        subscribe(owner, [owner, fn](Args... a) { (owner->*fn)(a...); });
    }
    // A handler of a component's making; skipped once the component is gone.
    void subscribe(Component* owner, Handler fn) { m_handlers.push_back({Ref<Component>(owner), true, std::move(fn)}); }
    void subscribe(Handler fn) { m_handlers.push_back({Ref<Component>(), false, std::move(fn)}); }

    bool hasListeners() const {
        for (const Entry& e : m_handlers)
            if (e.live()) return true;
        return false;
    }

    void operator()(Args... args) const {
        // A handler subscribed while raising hears the next raise, not this one.
        const std::size_t n = m_handlers.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!m_handlers[i].live()) continue;
            Handler fn = m_handlers[i].fn;  // the list may grow while fn runs
            fn(args...);
        }
    }

private:
    struct Entry {
        Ref<Component> owner;
        bool owned;
        Handler fn;
        bool live() const { return !owned || owner.get() != nullptr; }
    };
    std::vector<Entry> m_handlers;
};

}  // namespace stin
