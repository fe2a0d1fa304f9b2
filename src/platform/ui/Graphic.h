#pragma once
// Something drawn on a canvas inside its object's rectangle. Graphics with raycastTarget catch the
// pointer: a press lands on the topmost one under it.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace stin {

class Graphic : public Component {
    STIN_COMPONENT(Graphic)
public:
    static void describe(TypeBuilder<Graphic>& t);
    ~Graphic() override = 0;
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace stin
