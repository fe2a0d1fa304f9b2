#pragma once
// A placeholder that becomes the weapon named after it: the template "Prefabs/" + its own name, loaded
// at start and held under it at its place.
#include "platform/core/Component.h"

namespace stin {

class Create_Weapon final : public Component {
    STIN_COMPONENT(Create_Weapon)
public:
    static void describe(TypeBuilder<Create_Weapon>& t);

    void start() override;

    Ref<GameObject> weapon;
};

}  // namespace stin
