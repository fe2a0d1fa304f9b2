#pragma once
// Fires while the main camera can see the enemy: a corner or the centre of its view volume (the bounds
// of its renderers) lies on screen with nothing but the enemy itself in between.
#include "enemies/BaseTrigger.h"
#include "enemies/CachePoint.h"
#include "platform/math/Bounds.h"

namespace stin {

class Camera;

class InPlayerViewTrigger final : public BaseTrigger {
    STIN_COMPONENT(InPlayerViewTrigger)
    static void describe(TypeBuilder<InPlayerViewTrigger>& t);

    CachePoint updateViewBounds = CachePoint::Awake;
    Ref<Camera> mainCamera;
    Bounds viewBounds;  // centre in the measured object's local space, extents along the world axes

    void awake() override;
    void Init(AIBehaviors& fsm) override;
    bool Evaluate(AIBehaviors& fsm) override;
    virtual Camera* GetMainCamera();
    virtual Bounds GetCombinedBounds(Transform& fsmTransform);
};

}  // namespace stin
