#include "platform/ui/ProgressBar.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void ProgressBar::describe(TypeBuilder<ProgressBar>& t) {
    t.inherit<Graphic>();
    t.field("value", &ProgressBar::value);
    t.field("backgroundColor", &ProgressBar::backgroundColor);
}
STIN_REGISTER_COMPONENT(ProgressBar)

}  // namespace stin
