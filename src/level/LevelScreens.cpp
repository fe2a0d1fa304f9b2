/*
 * Shows and hides the HUD's objects by index as the game pauses, resumes, ends in death or
 * finishes. backKey filters Escape and hands over to pauseGame, which is a toggle. State is kept
 * between calls in gamepaused, aktivni and m_finished; once finish has set the last, backKey,
 * pauseGame and dead return at once.
 */
#include "level/LevelScreens.h"

#include "hero/HeroAnim.h"
#include "hero/HudObjects.h"
#include "hero/TouchBridge.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "progression/SettingsPage.h"

namespace stin {

namespace {
// dalsiToasty2 roles.
constexpr std::size_t kPauseScreen = 0, kHoldsBackKey = 1, kDeathScreen = 2, kHintPanel = 4;
// tlacitka roles.
constexpr std::size_t kWhilePlaying[] = {0, 1, 2, 4};
constexpr std::size_t kWhilePaused = 3;
}  // namespace

void LevelScreens::backKey() {
    if (m_finished || !Input::get().getKeyDown(Key::Escape)) return;
    const auto& screens = m_fields.dalsiToasty2;
    // The pause screen is not among these, so a second Escape reaches pauseGame and resumes.
    if (isShown(screens, kDeathScreen) || isShown(screens, kHoldsBackKey) || isShown(screens, kHintPanel)) return;
    // The settings page takes Escape for itself: it closes the page, or cancels the wait for a key.
    for (const SettingsPage* page : World::current().findObjectsOfType<SettingsPage>())
        if (page->holdsBackKey()) return;
    pauseGame();
}

void LevelScreens::pauseGame() {
    if (m_finished) return;
    m_fields.gamepaused = !m_fields.gamepaused;
    m_touch.Stop();
    const bool paused = m_fields.gamepaused;
    if (paused) {
        // Starts at 1 because index 0, the pause screen, is set below for both directions of the
        // toggle.
        for (std::size_t i = 1; i < m_fields.dalsiToasty2.size(); ++i) setShown(m_fields.dalsiToasty2, i, false);
        // Only a button that is showing is hidden and noted in aktivni, so resuming does not bring
        // up one that was already off.
        if (GameObject* button = m_fields.attack; button && button->activeSelf()) {
            m_fields.aktivni = true;
            button->setActive(false);
        }
    } else if (m_fields.aktivni) {
        m_fields.aktivni = false;
        if (GameObject* button = m_fields.attack) button->setActive(true);
    }
    setShown(m_fields.dalsiToasty2, kPauseScreen, paused);
    // Resuming sets normal speed, whatever the scale was before the pause.
    Time::timeScale = paused ? 0.0f : 1.0f;
    m_fields.pauza = paused;
    for (std::size_t i : kWhilePlaying) setShown(m_fields.tlacitka, i, !paused);
    setShown(m_fields.tlacitka, kWhilePaused, paused);
    // Runs on pause and on resume, so the pause screen opens on the first options page.
    showOptionsPage(0);
}

// gamepaused stays as it was; it is the shown death screen that makes backKey ignore Escape.
void LevelScreens::dead() {
    if (m_finished) return;
    if (HeroAnim* hero = m_touch.heroanim) hero->deadState();
    Time::timeScale = 0.0f;
    setShown(m_fields.dalsiToasty2, kDeathScreen, true);
    for (std::size_t i = 0; i <= 5; ++i) setShown(m_fields.dalsiToasty, i, false);
}

// The time scale is left alone here, and input stays suspended as far as this class goes.
void LevelScreens::finish() {
    m_finished = true;
    m_touch.Stop();
    for (std::size_t i : kWhilePlaying) setShown(m_fields.tlacitka, i, false);
    Input::get().setSuspended(true);
}

// Page 0 gives way to page 1; in every other case, also when neither is shown, page 0 comes up.
void LevelScreens::OptionsMethod() { showOptionsPage(isShown(m_fields.Options, 0) ? 1 : 0); }

void LevelScreens::showOptionsPage(int page) {
    setShown(m_fields.Options, 0, page == 0);
    setShown(m_fields.Options, 1, page == 1);
}

void LevelScreens::napovedaOFF() { setShown(m_fields.dalsiToasty2, kHintPanel, false); }

void LevelScreens::deathPanel() {
    for (std::size_t i : {5, 3, 4}) setShown(m_fields.dalsiToasty, i, false);
}

// Of the notices 0 to 5 only 2 is left as it is.
void LevelScreens::completePanel() {
    setShown(m_fields.tlacitka, 4, false);
    for (std::size_t i : {3, 4, 1, 0, 5}) setShown(m_fields.dalsiToasty, i, false);
}

}  // namespace stin
