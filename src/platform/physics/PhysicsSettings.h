#pragma once
// A scene's switches of the collision table: pairs of layers whose objects never touch (no contacts, no
// trigger events), set by a PhysicsSettings component in the scene while it is enabled. Written in scene
// files as "ignoreLayerCollisions": [[11, 12], [8, 9]].
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace stin {

class PhysicsSettings final : public Component {
    STIN_COMPONENT(PhysicsSettings)
public:
    static void describe(TypeBuilder<PhysicsSettings>& t);

    std::vector<Vector2> ignoreLayerCollisions;

    void onEnable() override;
    void onDisable() override;

private:
    // The pairs this component switched off, to switch back on when it goes.
    std::vector<std::pair<int, int>> m_switched;
};

}  // namespace stin
