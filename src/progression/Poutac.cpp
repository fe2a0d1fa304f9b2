/*
 * Shows the cards of a panel one at a time and keeps the position in the store between runs. Each
 * round, emptyTapped clears the entries of tapped cards, Kontrola moves Index off empty entries,
 * and ShowAd shows the card and schedules NextReklama, which begins the next round. `poutac` loses
 * entries on the way, while m_cards keeps the full list so that a cleared card can still be
 * switched off. Once every card is tapped the panel hides, which also destroys it through
 * onDisable.
 */
#include "progression/Poutac.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "progression/poutacID.h"

namespace stin {

std::string vypnoutKey(int card) { return "vypnout" + std::to_string(card); }

void Poutac::describe(TypeBuilder<Poutac>& t) {
    STIN_FIELDS(t, poutac, ID_hry, Index, Index2, PocetPoutacu, PoutacIndex, cislo, amazon, tizen, automatika, reset,
                GUI2D);
    t.op("Odkliknuto", &Poutac::Odkliknuto)
        .op("NextReklama", &Poutac::NextReklama)
        .op("ShowAd", &Poutac::ShowAd)
        .op("Kontrola", &Poutac::Kontrola)
        .op("invisible", &Poutac::invisible)
        .op("poutacRandom", &Poutac::poutacRandom);
}

void Poutac::onEnable() {
    if (!automatika) return;
    // The panel's first child and its last two are its frame and buttons, not cards.
    const int children = transform().childCount();
    poutac.clear();
    // With 8 children this takes children 1 to 5.
    for (int i = 0; i < children - 3; ++i) {
        GameObject& child = transform().child(i + 1)->gameObject();
        const bool frame = child.name() == "X" || child.name() == "Next" || child.name() == "Image";
        // A null entry keeps the later cards at their positions, on which their "vypnout" keys
        // depend.
        poutac.emplace_back(frame ? nullptr : &child);
    }
    readIdentifiers();
}

// Must run while `poutac` is still whole, before emptyTapped clears entries. A card without a
// poutacID gets an empty identifier.
void Poutac::readIdentifiers() {
    ID_hry.assign(poutac.size(), "");
    m_cards = poutac;
    for (std::size_t i = 0; i < poutac.size(); ++i)
        if (GameObject* c = poutac[i])
            if (const poutacID* id = c->getComponent<poutacID>()) ID_hry[i] = id->ID_hry;
}

void Poutac::start() {
    if (amazon || automatika) return;
    readIdentifiers();
    // Clears the tapped marks and positions once; the "Update" key then keeps later starts from
    // doing it again.
    if (Prefs::getInt("Update") == 0) {
        Prefs::setInt("Update", 1);
        Prefs::deleteKey("Updat");
        for (int i = 0; i < count(); ++i) Prefs::setInt(vypnoutKey(i), 0);
        Prefs::setInt("poutac", 0);
        Prefs::setInt("index", 0);
        Prefs::setInt("indexNahoda", 0);
        reset = true;
    }
    PocetPoutacu = count();
    if (GameObject* backdrop = GUI2D) backdrop->setActive(true);
    if (allTapped()) {
        Log::info("vypnuto");
        hide();
        return;
    }
    // Writes "poutac" = 1 a second from now, so the read below still sees the value from before. A
    // reset store therefore begins at card 0, and later starts go on from the card after the
    // stored one.
    invoke("poutacRandom", 1.0f);
    PoutacIndex = Prefs::getInt("poutac");
    Index2 = Prefs::getInt("indexNahoda");
    if (PoutacIndex == 1) {
        Index2 = Index2 >= 2 ? 0 : Index2 + 1;
        Prefs::setInt("indexNahoda", Index2);
        Index = nextIndex();
    } else {
        Index = 0;
        Prefs::setInt("index", 0);
    }
    // Clearing comes first, as Kontrola can only step over entries that are already empty.
    emptyTapped();
    Kontrola();
    invoke("ShowAd", 0.2f);
}

// Advances the stored index and saves it: with 5 cards, 4 leads to 5, which wraps to 0. A negative
// result also becomes 0.
int Poutac::nextIndex() const {
    const int next = Prefs::getInt("index") + 1;
    const int index = next >= count() || next < 0 ? 0 : next;
    Prefs::setInt("index", index);
    return index;
}

void Poutac::update() {
    if (Input::get().getKeyDown(Key::Escape)) NextReklama();
}

// Hiding the panel ends it for good: the pending card change is dropped and the object destroyed.
void Poutac::onDisable() {
    cancelInvoke("NextReklama");
    World::current().destroy(&gameObject());
}

bool Poutac::allTapped() {
    cislo = 0;
    for (int i = 0; i < count(); ++i)
        if (Prefs::getInt(vypnoutKey(i)) == 1) ++cislo;
    // Also true for a panel with no cards, 0 of 0, so start hides that one too.
    return cislo == count();
}

void Poutac::emptyTapped() {
    for (int i = 0; i < count(); ++i)
        if (Prefs::getInt(vypnoutKey(i)) == 1) poutac[static_cast<std::size_t>(i)] = nullptr;
}

// Steps over one run of empty entries in a single rising pass: with 2 and 3 empty, Index 2 becomes
// 3 and then 4. Past the end it wraps to 0, which may be empty itself, so ShowAd repeats the call.
void Poutac::Kontrola() {
    for (int i = 0; i < count(); ++i)
        if (!card(i) && i == Index) ++Index;
    if (Index >= count()) Index = 0;
    Prefs::setInt("index", Index);
}

void Poutac::ShowAd() {
    // Dropping the pending call first leaves one timer running, so each card gets its full time.
    cancelInvoke("NextReklama");
    invoke("NextReklama", kCardSeconds);
    // Each pass steps over a run of empty entries and wraps once, so a shown card is found within as many
    // passes as there are cards; entries the scene left empty could make it none.
    for (int pass = 0; pass <= count() && !card(Index); ++pass) Kontrola();
    GameObject* shown = card(Index);
    if (!shown) {
        Log::error("cross-promotion panel \"" + gameObject().name() + "\": no card left to show");
        hide();
        return;
    }
    for (const Ref<GameObject>& c : m_cards)
        if (GameObject* o = c; o && o != shown) o->setActive(false);
    shown->setActive(true);
}

void Poutac::NextReklama() {
    if (amazon) return;
    cancelInvoke("NextReklama");
    for (const Ref<GameObject>& c : m_cards)
        if (GameObject* o = c) o->setActive(false);
    if (allTapped()) {
        Log::info("vypnuto");
        hide();
        return;
    }
    // Counts on from the stored index, which Kontrola keeps equal to Index.
    Index = nextIndex();
    emptyTapped();
    Kontrola();
    ShowAd();
}

// Opens the store page of the current card at once and closes the panel a second later. The page
// address is a prefix from the settings plus the card's identifier; if either is empty, a log line
// takes its place.
void Poutac::Odkliknuto() {
    invoke("invisible", 1.0f);
    const std::string id = Index < static_cast<int>(ID_hry.size()) ? ID_hry[static_cast<std::size_t>(Index)] : "";
    const char* prefixKey = tizen ? "links.storeProduct" : "links.storeDetails";
    const std::string prefix = Application::setting(prefixKey);
    if (prefix.empty() || id.empty()) {
        Log::info(std::string("cross-promotion card ") + std::to_string(Index) + ": no store page (\"" + prefixKey +
                  "\" in settings.json and the card's ID_hry)");
    } else {
        if (tizen) Log::info(prefix + id);
        Application::openURL(prefix + id);
    }
    // Takes the card out of later rounds, whether or not a page was opened.
    Prefs::setInt(vypnoutKey(Index), 1);
}

void Poutac::invisible() {
    if (GameObject* backdrop = GUI2D) backdrop->setActive(false);
    cancelInvoke("invisible");
    cancelInvoke("NextReklama");
    gameObject().setActive(false);
}

void Poutac::hide() {
    if (GameObject* backdrop = GUI2D) backdrop->setActive(false);
    gameObject().setActive(false);
}

void Poutac::poutacRandom() { Prefs::setInt("poutac", 1); }

STIN_REGISTER_COMPONENT(Poutac)

}  // namespace stin
