#pragma once
// References to HUD and camera objects that the hero reads; no behaviour of its own.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class VariableManager final : public Component {
    STIN_COMPONENT(VariableManager)
    static void describe(TypeBuilder<VariableManager>& t);

    Ref<GameObject> NejsouSipy;  // the no-arrows message
    Ref<GameObject> SipyText;    // holds the arrow-count text
    Ref<GameObject> GoldText;    // gold text of the level-complete panel
    Ref<GameObject> SipKamera;   // arrow spawn point at the camera
};

}  // namespace stin
