#pragma once
// Ties the Rigidbody on this object to `connectedBody` (or to a fixed point in the world when that is
// empty). The anchor and axes are in this object's local space; the joint's rest pose is the pose of
// the two bodies when it is made. The two bodies do not collide with each other unless enableCollision.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace stin {

class Rigidbody;
struct JointRecord;
template <class T>
class TypeBuilder;

class Joint : public Component {
    STIN_COMPONENT(Joint)
    static void describe(TypeBuilder<Joint>& t);
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void setConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return m_anchor; }
    void setAnchor(const Vector3& a);
    Vector3 axis() const { return m_axis; }
    void setAxis(const Vector3& a);
    bool enableCollision() const { return m_enableCollision; }
    void setEnableCollision(bool on);

    void onEnable() override;
    void onDisable() override;

protected:
    // restPose: the anchor, an axis or the connected body changed, so the rest pose is taken anew.
    void changed(bool restPose);

private:
    friend class PhysicsWorldImpl;
    JointRecord* m_record = nullptr;
    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor;
    Vector3 m_axis = Vector3::right();
    bool m_enableCollision = false;
};

}  // namespace stin
