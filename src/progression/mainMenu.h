#pragma once
// The main menu's controller. When the menu scene starts it sets the time scale back to 1 (a paused or
// finished level may have left it at 0), completes the progress store with the first-run defaults,
// shows the stored gold, difficulty and volumes and stores "zacatek" = 0. Its buttons and sliders call
// its operations: the options window with its two-step reset, the tutorial prompt of a first play, the
// two-page level select whose buttons load their level's scene behind the loading bar, the shop, the
// outside links and quitting.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Slider;
class Text;

class mainMenu final : public Component {
    STIN_COMPONENT(mainMenu)
    static void describe(TypeBuilder<mainMenu>& t);

    void start() override;

    // The options window by the name of the object whose button calls it: "Back" hides the window,
    // "EnableOptions" shows it with its content page; other names do nothing.
    void Options(const std::string& name);
    void obtiznost();
    void MusicVolume();
    void SoundVolume();
    void reset();
    void cancel();
    void play();
    void Tutorial();
    void TutorialOknoNo();
    void back();
    void nextt();
    // Level button N (the operations "a1" to "a40"): stores "level", loads its scene 0.5 s later; a
    // press within those 0.5 s replaces the pending one.
    void levelButton(int level);
    void hra();
    void PlayLoading();
    void shop();
    void facebook();
    void youtube();
    void moregames();
    void review();
    void leaderboards() {}
    void exitgame();

    // 0 level select, 1 main page, 2 reset confirmation, 3 and 4 the level-select pages.
    std::vector<Ref<GameObject>> obj;
    // 0 options window, 1 options content page, 6 tutorial prompt.
    std::vector<Ref<GameObject>> OptionsWindows;
    std::string nazev;  // the scene `hra` loads
    Ref<Slider> loadingUI, MusicSlider, SoundSlider, slider;
    Ref<Text> goldLabel;
    Ref<GameObject> Music;  // carries the menu music's source
    // The owned-weapon arrays a first run writes.
    std::vector<int> bowsPole, swordsPole, macesPole, axesPole;
    bool amazon = false;  // the alternative app store's links for more games
    bool jedna = true;    // the first level-select page is showing

    mainMenu();

private:
    template <int N>
    void a() { levelButton(N); }
    template <int... N>
    static void describeLevelButtons(TypeBuilder<mainMenu>& t, std::integer_sequence<int, N...>);
    GameObject* entry(const std::vector<Ref<GameObject>>& list, std::size_t i) const;
    void show(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on) const;
    void openLink(const char* setting) const;
};

}  // namespace stin
