#pragma once
// A way across a gap, up a ledge or down a drop that the mesh itself does not connect: from the start
// object's position to the end object's, and back too when biDirectional. Read when the scene's mesh is
// built; both ends must lie within twice the agent radius of walkable ground.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace stin {

class OffMeshLink final : public Component {
    STIN_COMPONENT(OffMeshLink)
    static void describe(TypeBuilder<OffMeshLink>& t);

    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    bool biDirectional = true;
};

}  // namespace stin
