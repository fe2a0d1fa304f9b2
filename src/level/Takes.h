#pragma once
// A food or gold pickup (its object carries the tag "Takes"). When the hero enters it, it gives the hero
// its gold or food and disappears: its look at once, the object 1 s later, while its sound plays. A
// pickup of another type only disappears. Scene fields: Type (0 Food, 1 Gold), "food.Energie" (health it
// gives) and "gold.Zlato" (gold).
#include <cstdint>

#include "platform/core/Component.h"

namespace stin {

class HeroAnim;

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

    static constexpr float kGone = 1.0f;

    void start() override;

    TakeType Type = TakeType::Food;
    Food food;
    Gold gold;

private:
    void heroEntered(HeroAnim& hero);
};

}  // namespace stin
