/*
 * Leaves the level by asking the scene manager for another scene, either directly or in the
 * background. NextLevel is the longest path: it raises the stored "level", calls reklama and then
 * PlayLoading. The level number passes between these steps through the store, not as an argument.
 */
#include "level/LevelExits.h"

#include <string>

#include "hero/TouchBridge.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "progression/LevelScenes.h"
#include "progression/LoadingBar.h"

namespace stin {

void LevelExits::restart() {
    SceneManager& scenes = SceneManager::get();
    // A scene started from a file outside the build list has no index; its name finds it again.
    if (scenes.activeSceneIndex() >= 0)
        scenes.loadScene(scenes.activeSceneIndex());
    else
        scenes.loadScene(scenes.activeSceneName());
}

void LevelExits::toShop() { SceneManager::get().loadScene("predvyber"); }

void LevelExits::toMainMenu() { SceneManager::get().loadScene("mainMenu"); }

void LevelExits::kampan() { SceneManager::get().loadSceneAsync(levelScene(1)); }

// The raise must come before PlayLoading, which loads whatever "level" holds by then: with 4
// stored, 5 is written and levelScene(5) is loaded.
void LevelExits::NextLevel() {
    Prefs::setInt("level", Prefs::getInt("level") + 1);
    reklama();
    PlayLoading();
}

// The tag is searched for only while Reklama is empty; if nothing carries it, no message is sent.
void LevelExits::reklama() {
    m_touch.Stop();
    if (!m_fields.Reklama) m_fields.Reklama = World::current().findWithTag("Reklamy");
    if (GameObject* adverts = m_fields.Reklama) adverts->sendMessage(kShowInterstitial);
    m_touch.Stop();
}

void LevelExits::PlayLoading() {
    const int level = Prefs::getInt("level");
    const std::string_view scene = levelScene(level);
    // An empty name means the number has no scene, so the current one stays loaded.
    if (scene.empty()) {
        Log::error("level " + std::to_string(level) + " has no scene: \"level\" must lie between 0 and " +
                   std::to_string(kLevelScenesSize - 1));
        return;
    }
    m_touch.startRoutine(followLoad(m_fields.loadingUI, SceneManager::get().loadSceneAsync(scene)));
}

}  // namespace stin
