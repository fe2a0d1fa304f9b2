#pragma once
// A link of the level's checkpoint chain: a trigger volume with its objective marker. Anything that
// enters an active checkpoint moves the chain on: the next checkpoint's marker shows and it becomes
// active, this one's marker hides and it goes inactive.
#include "platform/core/Component.h"

namespace stin {

class ObjectiveMarker;

class Checkpoint final : public Component {
    STIN_COMPONENT(Checkpoint)
    static void describe(TypeBuilder<Checkpoint>& t);

    void start() override;
    void onTriggerEnter(Collider& other) override;
    // Shows the marker when true, hides it when false.
    void Enable(bool value);

    Ref<ObjectiveMarker> m_Waypoint;
    Ref<Checkpoint> m_NextCheckpoint;  // none for the last
    bool m_StartEnabled = false;
};

}  // namespace stin
