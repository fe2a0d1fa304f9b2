#pragma once
// The cross-promotion panel: one card of the maker's other titles at a time, the next every 7 s or at
// the back key, each opening starting one card further on. A tapped card opens its title's store page,
// closes the panel a second later and is never shown again; once every card was tapped the panel hides
// itself at each opening and says "vypnuto". The store keeps "vypnout" + card index for the tapped
// cards and "index", "indexNahoda" and "poutac" for the rotation; all of it starts again while "Update"
// is missing. The panel's object goes with the panel once it is hidden.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Poutac final : public Component {
    STIN_COMPONENT(Poutac)
public:
    static void describe(TypeBuilder<Poutac>& t);

    static constexpr float kCardSeconds = 7.0f;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void Odkliknuto();
    void NextReklama();
    void ShowAd();
    void Kontrola();
    void invisible();
    void poutacRandom();

    std::vector<Ref<GameObject>> poutac;
    std::vector<std::string> ID_hry;
    int Index = 0;
    int Index2 = 0;
    int PocetPoutacu = 0;
    int PoutacIndex = 0;
    int cislo = 0;
    bool amazon = false;
    bool tizen = false;
    bool automatika = false;
    bool reset = false;
    Ref<GameObject> GUI2D;

private:
    // The card list's identifiers, and its objects before tapped ones are emptied.
    void readIdentifiers();
    // "index" one on, wrapping to 0 at the card count, stored.
    int nextIndex() const;
    bool allTapped();
    void hide();
    void emptyTapped();
    int count() const { return static_cast<int>(poutac.size()); }
    std::vector<Ref<GameObject>> m_cards;
    GameObject* card(int i) const { return i >= 0 && i < count() ? poutac[static_cast<std::size_t>(i)].get() : nullptr; }
};

std::string vypnoutKey(int card);

}  // namespace stin
