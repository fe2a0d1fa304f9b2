#include "level/Takes.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Takes::describe(TypeBuilder<Takes>& t) {
    STIN_FIELDS(t, Type);
    t.property<int>("food.Energie", [](const Takes& x) { return x.food.Energie; },
                    [](Takes& x, int v) { x.food.Energie = v; }, true);
    t.property<int>("gold.Zlato", [](const Takes& x) { return x.gold.Zlato; }, [](Takes& x, int v) { x.gold.Zlato = v; },
                    true);
}

STIN_REGISTER_COMPONENT(Takes)

}  // namespace stin
