#pragma once
// The hero's event types: the components of the hero talk through fields of these types.
#include <string>

#include "hero/Multicast.h"

namespace stin {

struct MotionSendSpeedDelegate : Multicast<float> {};          // f
struct EvadeSwitchDelegate : Multicast<bool> {};               // b
struct MeleeDelegate : Multicast<const std::string&> {};       // s
struct JumpDelegate : Multicast<> {};
struct BalanceDelegate : Multicast<bool> {};                   // b
struct CombatDelegate : Multicast<> {};
struct EvadeDelegate : Multicast<const std::string&> {};       // s
struct SneakDelegate : Multicast<bool> {};                     // b
struct ClimbDelegate : Multicast<const std::string&> {};       // s
struct SwimDelegate : Multicast<> {};
struct PhysDelegate : Multicast<const std::string&> {};        // s
// The hero entered a trigger volume: the volume's object. The level's objects react to it for themselves.
struct EnterDelegate : Multicast<GameObject&> {};

}  // namespace stin
