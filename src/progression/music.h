#pragma once
// Music: plays one track chosen at random among its clips on the object's audio source.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class music final : public Component {
    STIN_COMPONENT(music)
    static void describe(TypeBuilder<music>& t);

    void start() override;

    std::vector<std::string> klipy;  // sound names of content/sounds
};

}  // namespace stin
