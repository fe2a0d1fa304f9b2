/*
 * Ties a toggle to the advert switch: enabling shows the current state on it, and the registered
 * operation stores its changes.
 */
#include "progression/AdvertSwitch.h"

#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Toggle.h"
#include "progression/Reklamy.h"

namespace stin {

void AdvertSwitch::describe(TypeBuilder<AdvertSwitch>& t) { t.op("SetAdverts", &AdvertSwitch::SetAdverts); }

void AdvertSwitch::onEnable() {
    // Set without notifying, so that showing the state does not run the toggle's calls.
    if (Toggle* toggle = gameObject().getComponent<Toggle>()) toggle->setIsOnWithoutNotify(!Reklamy::switchedOff());
}

void AdvertSwitch::SetAdverts(bool on) { Prefs::setFloat("Reklamy", on ? 0.0f : 1.0f); }

STIN_REGISTER_COMPONENT(AdvertSwitch)

}  // namespace stin
