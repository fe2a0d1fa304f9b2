#pragma once
// What an enemy's configuration got wrong, said in one line that names the enemy, the component and
// the field; the enemy plays on without what the field was for.
#include <string>
#include <string_view>

namespace stin {

class AIBehaviors;
class BaseState;
class Component;

void enemyFault(const AIBehaviors& fsm, const Component& part, std::string_view field, const std::string& fault);
// Whether the machine lists that state among its own.
bool onMachine(const AIBehaviors& fsm, const BaseState& state);

}  // namespace stin
