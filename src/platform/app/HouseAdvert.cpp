/*
 * Takes one card from begin to a single report. begin stores the report callback and holds game
 * time, update counts unscaled time towards the close button and the countdown, and Close,
 * onDestroy or abandon ends the run. The stored report doubles as the "still running" flag: once
 * it is empty, update, Close and onDestroy do nothing.
 */
#include "platform/app/HouseAdvert.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace stin {

void HouseAdvert::describe(TypeBuilder<HouseAdvert>& t) {
    STIN_FIELDS(t, cards, closeButton, countdown, shownFor, card);
    t.op("Close", &HouseAdvert::Close);
}

void HouseAdvert::begin(bool rewarded, int first, float closeAfter, float seconds, AdvertReport report) {
    m_rewarded = rewarded;
    m_closeAfter = closeAfter;
    m_seconds = seconds;
    m_report = std::move(report);
    Time::held = true;
    // The modulo lets the caller pass a counter that only grows: with 3 cards, first 4 shows card
    // 1. An empty list gives -1, which avoids a division by zero.
    card = cards.empty() ? -1 : first % static_cast<int>(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (GameObject* c = cards[i]) c->setActive(static_cast<int>(i) == card);
    if (GameObject* close = closeButton) close->setActive(closeAfter <= 0.0f);
    showCountdown();
}

void HouseAdvert::update() {
    if (!m_report) return;
    shownFor += Time::unscaledDeltaTime;
    if (GameObject* close = closeButton; close && !close->activeSelf() && shownFor >= m_closeAfter)
        close->setActive(true);
    showCountdown();
}

void HouseAdvert::showCountdown() {
    Text* label = countdown;
    if (!label) return;
    // Rounds up, so 2.1 s left reads "3" and the last part of a second still reads "1".
    auto whole = [](float s) { return std::to_string(static_cast<int>(std::ceil(std::max(s, 0.0f)))); };
    if (m_rewarded)
        label->text = shownFor >= m_seconds ? "Reward earned" : "Reward in " + whole(m_seconds - shownFor) + " s";
    else
        label->text = shownFor >= m_closeAfter ? "" : "Close in " + whole(m_closeAfter - shownFor);
}

void HouseAdvert::Close() {
    if (!m_report || shownFor < m_closeAfter) return;
    const bool watched = m_rewarded && shownFor >= m_seconds;
    finish(watched ? AdvertResult::Completed : AdvertResult::Closed, watched ? "" : m_rewarded ? "closed early" : "");
    // Destroyed after finish has emptied the report, so onDestroy does not report a failure as
    // well.
    World::current().destroy(&gameObject());
}

void HouseAdvert::abandon() {
    m_report = nullptr;
    Time::held = false;
}

void HouseAdvert::onDestroy() {
    if (m_report) finish(AdvertResult::Failed, "the advert was taken off the screen before it was closed");
}

void HouseAdvert::finish(AdvertResult result, const std::string& message) {
    // Taken first: the report may ask for the next advert at once.
    AdvertReport report = std::move(m_report);
    // A move alone need not leave the source empty, and the other methods test it.
    m_report = nullptr;
    // Let go before the report runs: an advert begun inside the report holds time again, and a
    // later release would undo that.
    Time::held = false;
    report(result, message);
}

STIN_REGISTER_COMPONENT(HouseAdvert)

}  // namespace stin
