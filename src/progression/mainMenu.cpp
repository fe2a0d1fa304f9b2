/*
 * Drives the main menu: start prepares the preferences and fills the widgets from them, and the
 * operations registered in describe then answer the buttons and sliders. Windows are switched
 * through show, which tolerates entries a scene leaves out. Loading a level takes two steps: a
 * button stores the scene name in nazev and schedules hra, which reads that name when the delay
 * ends and starts the load. The intro counter reset here is the one levelmanager counts up.
 */
#include "progression/mainMenu.h"

#include <array>
#include <utility>

#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/FirstRunDefaults.h"
#include "progression/LevelResults.h"
#include "progression/LevelScenes.h"
#include "progression/LoadingBar.h"

namespace stin {

namespace {

// "a1" to "a40", the level buttons' operation names.
const std::array<std::string, kLevelCount>& levelButtonNames() {
    // Built once and kept for the whole run, so the c_str pointers passed on at registration stay
    // valid.
    static const std::array<std::string, kLevelCount> names = [] {
        std::array<std::string, kLevelCount> n;
        for (int i = 0; i < kLevelCount; ++i) n[static_cast<std::size_t>(i)] = "a" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

constexpr float kLevelLoadDelay = 0.5f;

}  // namespace

// Expands to one registration per level. N counts from 0 while levels count from 1, so N = 4
// registers "a5" bound to a<5>, which calls levelButton(5).
template <int... N>
void mainMenu::describeLevelButtons(TypeBuilder<mainMenu>& t, std::integer_sequence<int, N...>) {
    (t.op(levelButtonNames()[N].c_str(), &mainMenu::a<N + 1>), ...);
}

void mainMenu::describe(TypeBuilder<mainMenu>& t) {
    STIN_FIELDS(t, obj, OptionsWindows, nazev, loadingUI, MusicSlider, SoundSlider, slider, goldLabel, Music,
                bowsPole, swordsPole, macesPole, axesPole, amazon, jedna);
    t.op("Options", &mainMenu::Options)
        .op("obtiznost", &mainMenu::obtiznost)
        .op("MusicVolume", &mainMenu::MusicVolume)
        .op("SoundVolume", &mainMenu::SoundVolume)
        .op("reset", &mainMenu::reset)
        .op("cancel", &mainMenu::cancel)
        .op("play", &mainMenu::play)
        .op("Tutorial", &mainMenu::Tutorial)
        .op("TutorialOknoNo", &mainMenu::TutorialOknoNo)
        .op("back", &mainMenu::back)
        .op("nextt", &mainMenu::nextt)
        .op("hra", &mainMenu::hra)
        .op("PlayLoading", &mainMenu::PlayLoading)
        .op("shop", &mainMenu::shop)
        .op("facebook", &mainMenu::facebook)
        .op("youtube", &mainMenu::youtube)
        .op("moregames", &mainMenu::moregames)
        .op("review", &mainMenu::review)
        .op("leaderboards", &mainMenu::leaderboards)
        .op("exitgame", &mainMenu::exitgame);
    describeLevelButtons(t, std::make_integer_sequence<int, kLevelCount>{});
}

// Fills the arrays with the default ownership at construction, so a menu whose fields are never
// set still has something to pass to the first-run defaults in start.
mainMenu::mainMenu() {
    const OwnedWeapons defaults;
    bowsPole = defaults.bowsPole;
    swordsPole = defaults.swordsPole;
    macesPole = defaults.macesPole;
    axesPole = defaults.axesPole;
}

// The order matters: the first-run defaults are completed before the difficulty, gold and volumes
// are read, so the widgets show what was just filled in.
void mainMenu::start() {
    Time::timeScale = 1.0f;
    // The window keeps the screen awake while the game runs.
    completeFirstRunDefaults(OwnedWeapons{bowsPole, swordsPole, macesPole, axesPole});
    // Without notifying: the volumes are put into effect by the sliders' own change handlers only.
    if (Slider* s = slider) s->setValueWithoutNotify(static_cast<float>(Prefs::getInt("diff")));
    if (Text* label = goldLabel) label->text = "Gold: " + std::to_string(Prefs::getInt("gold"));
    // Takes the menu music out of the master volume, leaving its loudness to MusicVolume alone.
    if (AudioSource* source = Music ? Music->getComponent<AudioSource>() : nullptr) source->ignoreListenerVolume = true;
    if (Slider* s = MusicSlider) s->setValueWithoutNotify(Prefs::getFloat("Music"));
    if (Slider* s = SoundSlider) s->setValueWithoutNotify(Prefs::getFloat("Sound"));
    Prefs::setInt("zacatek", 0);
}

// Gives null both for an index past the end and for an empty slot, so callers need a single check.
GameObject* mainMenu::entry(const std::vector<Ref<GameObject>>& list, std::size_t i) const {
    return i < list.size() ? list[i].get() : nullptr;
}

void mainMenu::show(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on) const {
    if (GameObject* o = entry(list, i)) o->setActive(on);
}

void mainMenu::Options(const std::string& name) {
    if (name == "Back") {
        show(OptionsWindows, 0, false);
    } else if (name == "EnableOptions") {
        show(OptionsWindows, 0, true);
        // The content page is switched on again because the first press of reset hides it and
        // cancel closes only the window.
        show(OptionsWindows, 1, true);
    }
}

void mainMenu::obtiznost() {
    // The cast drops any fraction, so a slider at 1.9 stores 1.
    if (Slider* s = slider) Prefs::setInt("diff", static_cast<int>(s->value()));
}

void mainMenu::MusicVolume() {
    Slider* s = MusicSlider;
    if (!s) return;
    // A missing music source only skips the audible part; the value is still stored below.
    if (AudioSource* source = Music ? Music->getComponent<AudioSource>() : nullptr) source->volume = s->value();
    Prefs::setFloat("Music", s->value());
}

void mainMenu::SoundVolume() {
    Slider* s = SoundSlider;
    if (!s) return;
    AudioListener::setVolume(s->value());
    Prefs::setFloat("Sound", s->value());
}

void mainMenu::reset() {
    GameObject* confirmation = entry(obj, 2);
    // The confirmation's own visibility remembers the step: the first press shows it and returns,
    // the second finds it active and goes on to erase. With no confirmation object the erase is
    // never reached.
    if (!confirmation || !confirmation->activeSelf()) {
        if (confirmation) confirmation->setActive(true);
        show(OptionsWindows, 1, false);
        return;
    }
    show(OptionsWindows, 0, false);
    show(OptionsWindows, 1, true);
    confirmation->setActive(false);
    Log::info("reset");
    // Clears the whole store, volumes and progress alike. The scene is then reloaded so that start
    // runs again, writes the defaults back and refreshes the widgets.
    Prefs::deleteAll();
    SceneManager& scenes = SceneManager::get();
    // A menu started from a file outside the build list has no index; its name finds it again.
    if (scenes.activeSceneIndex() >= 0)
        scenes.loadSceneAsync(scenes.activeSceneIndex());
    else
        scenes.loadSceneAsync(scenes.activeSceneName());
}

void mainMenu::cancel() {
    show(obj, 2, false);
    show(OptionsWindows, 0, false);
}

void mainMenu::play() {
    // Until the prompt has been answered, play shows it instead of the level select; both answers
    // store 1.
    if (Prefs::getInt("Tutorialokno") == 0) {
        show(OptionsWindows, 6, true);
        return;
    }
    show(obj, 0, true);
    show(obj, 1, false);
}

void mainMenu::Tutorial() {
    Prefs::setInt("Tutorialokno", 1);
    // Set before scheduling, since hra takes no argument and finds the scene through this field.
    nazev = "0_Tutorial";
    invoke("hra", kLevelLoadDelay);
}

void mainMenu::TutorialOknoNo() {
    // Must be stored before play is called below, or play would open the prompt again.
    Prefs::setInt("Tutorialokno", 1);
    show(OptionsWindows, 6, false);
    play();
}

void mainMenu::back() {
    show(obj, 0, false);
    show(obj, 1, true);
}

void mainMenu::nextt() {
    // Both calls use the old value, and the flip comes last: with jedna true, page 3 is hidden,
    // page 4 shown, and jedna becomes false.
    show(obj, 3, !jedna);
    show(obj, 4, jedna);
    jedna = !jedna;
}

void mainMenu::levelButton(int level) {
    Prefs::setInt("level", level);
    nazev = std::string(levelScene(level));
    // Dropping the pending call restarts the delay: pressing 3 and then 7 in quick succession
    // leaves "level" at 7 and loads only level 7's scene.
    cancelInvoke("hra");
    invoke("hra", kLevelLoadDelay);
}

// Gives the delayed call a registered name to be invoked by; the work is in PlayLoading.
void mainMenu::hra() { PlayLoading(); }

void mainMenu::PlayLoading() {
    SceneManager& scenes = SceneManager::get();
    // A scene not in this build yet loads nothing: one line names it and the menu stays as it is.
    if (scenes.buildIndexOf(nazev) < 0) {
        Log::info("scene \"" + nazev + "\" is not in this build; nothing is loaded");
        return;
    }
    // The load begins while the arguments are evaluated; the routine then follows it with the
    // loading bar.
    startRoutine(followLoad(loadingUI, scenes.loadSceneAsync(nazev)));
}

void mainMenu::shop() { SceneManager::get().loadScene("predvyber"); }

void mainMenu::openLink(const char* name) const {
    // The name is completed to a settings key, so "youtube" reads "links.youtube".
    const std::string url = Application::setting(std::string("links.") + name);
    if (url.empty()) {
        Log::info(std::string("no link is set for \"links.") + name + "\" in settings.json");
        return;
    }
    Application::openURL(url);
}

void mainMenu::facebook() { openLink("facebook"); }
void mainMenu::youtube() { openLink("youtube"); }
void mainMenu::moregames() { openLink(amazon ? "moregamesAmazon" : "moregames"); }

// The store page is the page prefix followed by the application's store identifier.
void mainMenu::review() {
    const std::string prefix = Application::setting("links.review");
    const std::string id = Application::setting("store.identifier");
    // Both halves are needed, as the prefix or the identifier alone makes no complete page
    // address.
    if (prefix.empty() || id.empty()) {
        Log::info("no store page is set: \"links.review\" and \"store.identifier\" in settings.json");
        return;
    }
    Application::openURL(prefix + id);
}

void mainMenu::exitgame() { Application::quit(); }

STIN_REGISTER_COMPONENT(mainMenu)

}  // namespace stin
