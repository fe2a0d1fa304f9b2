#pragma once
// A food or gold pickup's data (its object carries the tag "Takes"); the hero collects it on contact.
// Scene fields: Type (0 Food, 1 Gold), "food.Energie" (health it gives) and "gold.Zlato" (gold).
#include <cstdint>

#include "platform/core/Component.h"

namespace stin {

class Takes final : public Component {
    STIN_COMPONENT(Takes)
    static void describe(TypeBuilder<Takes>& t);

    // The game's enumeration `type`, renamed here: type() is every component's class.
    enum class TakeType : std::int32_t { Food = 0, Gold = 1 };
    struct Food {
        int Energie = 10;
    };
    struct Gold {
        int Zlato = 15;
    };

    TakeType Type = TakeType::Food;
    Food food;
    Gold gold;
};

}  // namespace stin
