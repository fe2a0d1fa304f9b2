#pragma once
// A cross-promotion card's title: its store identifier.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class poutacID final : public Component {
    STIN_COMPONENT(poutacID)
public:
    static void describe(TypeBuilder<poutacID>& t);
    std::string ID_hry;
};

}  // namespace stin
