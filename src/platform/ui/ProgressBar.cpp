/*
 * Registers the bar with two described fields, its fill fraction and its background colour.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void ProgressBar::describe(TypeBuilder<ProgressBar>& t) {
    STIN_FIELDS(t, value, backgroundColor);
}
STIN_REGISTER_COMPONENT(ProgressBar)

}  // namespace stin
