/*
 * Has whenHeroEnters report the hero, and on the first entry that finds the scene in the build
 * starts loading it.
 */
#include "level/SceneDoor.h"

#include "level/WhenHeroEnters.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace stin {

void SceneDoor::describe(TypeBuilder<SceneDoor>& t) { STIN_FIELDS(t, scene); }

void SceneDoor::start() { whenHeroEnters(*this, &SceneDoor::heroEntered); }

void SceneDoor::heroEntered(HeroAnim&) {
    if (m_opened) return;
    SceneManager& scenes = SceneManager::get();
    // m_opened stays false here, so a later entry checks and logs again.
    if (scenes.buildIndexOf(scene) < 0) {
        Log::error("SceneDoor on \"" + gameObject().name() + "\": no scene \"" + scene + "\" in the build");
        return;
    }
    // Keeps another entry during the background load from starting a second one.
    m_opened = true;
    scenes.loadSceneAsync(scene);
}

STIN_REGISTER_COMPONENT(SceneDoor)

}  // namespace stin
