#pragma once
// A way on to another scene: the hero walking in starts loading the scene named in the scene file, in
// the background. One tutorial leads to the next this way.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class HeroAnim;

class SceneDoor final : public Component {
    STIN_COMPONENT(SceneDoor)
    static void describe(TypeBuilder<SceneDoor>& t);

    void start() override;

    std::string scene;

private:
    void heroEntered(HeroAnim& hero);
    bool m_opened = false;
};

}  // namespace stin
