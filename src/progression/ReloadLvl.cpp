/*
 * Polls two digit keys each frame. The checks are independent, so pressing both in one frame
 * requests both loads in turn.
 */
#include "progression/ReloadLvl.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace stin {

void ReloadLvl::update() {
    const Input& in = Input::get();
    if (in.getKeyDown(Key::Alpha0)) SceneManager::get().loadScene(0);
    if (in.getKeyDown(Key::Alpha9)) SceneManager::get().loadScene(1);
}

STIN_REGISTER_COMPONENT(ReloadLvl)

}  // namespace stin
