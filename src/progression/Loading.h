#pragma once
// The start-up loader of the first scene of the build list: loads the scene "Start" in the background
// behind its progress bar. "Start" carries one too, that leads on to the main menu.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Slider;

class Loading final : public Component {
    STIN_COMPONENT(Loading)
    static void describe(TypeBuilder<Loading>& t);

    void start() override;

    static constexpr const char* kStartScene = "Start";
    Ref<Slider> loadingUI;
    std::string scene = kStartScene;
};

}  // namespace stin
