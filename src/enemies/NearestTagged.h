#pragma once
// The object nearest to a point, by squared distance; on a tie the earlier one.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace stin {

inline GameObject* nearestTagged(const std::vector<GameObject*>& objects, const Vector3& from) {
    GameObject* best = nullptr;
    float bestD2 = Mathf::Infinity;
    for (GameObject* o : objects) {
        const float d2 = (o->transform().position() - from).sqrMagnitude();
        if (d2 < bestD2) {
            bestD2 = d2;
            best = o;
        }
    }
    return best;
}

}  // namespace stin
