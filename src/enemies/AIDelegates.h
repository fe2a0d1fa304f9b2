/*
 * Callback types through which other code can follow an enemy's state changes, play its animations
 * and receive its movement requests.
 */
#pragma once
#include <functional>

#include "platform/math/Vector3.h"

namespace stin {

class BaseState;
class AIAnimationState;

using StateChangedDelegate = std::function<void(BaseState* newState, BaseState* previousState)>;
using AnimationCallbackDelegate = std::function<void(AIAnimationState* animationState)>;
using ExternalMoveDelegate = std::function<void(const Vector3& targetPoint, float targetSpeed, float rotationSpeed)>;

}  // namespace stin
