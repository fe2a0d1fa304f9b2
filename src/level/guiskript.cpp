/*
 * Connects the level HUD to the hero and runs its owned parts frame by frame until the level ends.
 * start subscribes to the hero's announcements of entered volumes, and one of them can lead
 * through heroEntered to levelEnd. The finished state kept by m_screens is shared by update and
 * finishLevel: once it is set, both return at once, so the clock stands still while levelEnd
 * stores the time.
 */
#include "level/guiskript.h"

#include "hero/HeroAnim.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelResults.h"
#include "progression/LevelScenes.h"

namespace stin {

void guiskript::describe(TypeBuilder<guiskript>& t) {
    STIN_FIELDS(t, tlacitka, cas, casLabel2, cass, sekundy, minuty, dalsiToasty, dalsiToasty2, gamepaused, pauza,
                attack, aktivni, loadingUI, Music, VerticalFreeLook, HorizontalFreeLook, Options, xpBar, levelUP,
                LVLStatus, Reklama);
    t.property<bool>("finished", [](const guiskript& g) { return g.levelFinished(); }, nullptr);
    t.property<std::vector<std::string>>(
        "nazev", [](const guiskript&) { return std::vector<std::string>(kLevelScenes.begin(), kLevelScenes.end()); },
        nullptr);
    t.op("dead", &guiskript::dead)
        .op("pauseGame", &guiskript::pauseGame)
        .op("OptionsMethod", &guiskript::OptionsMethod)
        .op("napovedaOFF", &guiskript::napovedaOFF)
        .op("XPBarCheck", &guiskript::XPBarCheck)
        .op("LevelUp", &guiskript::LevelUp)
        .op("Citlivost", &guiskript::Citlivost)
        .op("restart", &guiskript::restart)
        .op("Restart", &guiskript::Restart)
        .op("toShop", &guiskript::toShop)
        .op("toMainMenu", &guiskript::toMainMenu)
        .op("kampan", &guiskript::kampan)
        .op("NextLevel", &guiskript::NextLevel)
        .op("reklama", &guiskript::reklama)
        .op("PlayLoading", &guiskript::PlayLoading)
        .op("finishLevel", &guiskript::finishLevel);
}

void guiskript::start() {
    // Comes first because the subscription below needs heroanim; where that stays empty, no volume
    // can end the level.
    findHero();
    if (HeroAnim* hero = heroanim) hero->doEnterDel.subscribe(this, &guiskript::heroEntered);
    Prefs::setInt("remindValue", Prefs::getInt("remindValue") + 1);
    m_settings.applyStored();
    levelUP = Prefs::getInt("levelUP");
    XPBarCheck();
}

void guiskript::update() {
    if (levelFinished()) return;
    pollButtons();
    m_screens.backKey();
    m_clock.tick();
    deriveAxes();
}

void guiskript::finishLevel() {
    if (levelFinished()) return;
    // One last tick brings the time up to now; it must come before finish, after which update no
    // longer ticks.
    m_clock.tick();
    m_screens.finish();
}

void guiskript::heroEntered(GameObject& volume) {
    // Matched by prefix, so "EndGame" and "EndGame2" both end the level.
    if (volume.name().starts_with("EndGame")) levelEnd();
}

void guiskript::levelEnd() {
    // Can be dereferenced because levelEnd is reached only through the subscription made in start,
    // which needs a hero.
    HeroAnim& hero = *heroanim;
    // First, so that the time stored is the clock's at this moment.
    finishLevel();
    mergeLevelResult(Prefs::getInt("level"), hero.counter, cass);
    m_screens.completePanel();
    hero.finish();
}

STIN_REGISTER_COMPONENT(guiskript)

}  // namespace stin
