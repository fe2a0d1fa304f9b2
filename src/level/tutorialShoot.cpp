#include "level/tutorialShoot.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace stin {

namespace {

constexpr const char* kCampaignStart = "1_Hradek";

void show(const std::vector<Ref<GameObject>>& objects, std::size_t i, bool shown) {
    if (i < objects.size() && objects[i]) objects[i]->setActive(shown);
}

// Shows the entries before `hidden` and hides that one.
void openStage(const std::vector<Ref<GameObject>>& objects, std::size_t hidden) {
    for (std::size_t i = 0; i < hidden; ++i) show(objects, i, true);
    show(objects, hidden, false);
}

}  // namespace

void tutorialShoot::describe(TypeBuilder<tutorialShoot>& t) {
    STIN_FIELDS(t, hlida, Akce, Akce2, Akce3, konec1, konec2, konec3);
    t.op("Hlidacka", &tutorialShoot::Hlidacka).op("LoadKampan", &tutorialShoot::LoadKampan);
}

void tutorialShoot::start() { invokeRepeating("Hlidacka", 2.0f, 2.0f); }

// A destroyed target reads as empty; a group the list is too short for never clears.
bool tutorialShoot::destroyed(int first) const {
    for (int i = first; i < first + 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= hlida.size() || hlida[at]) return false;
    }
    return true;
}

void tutorialShoot::Hlidacka() {
    if (destroyed(0) && !konec1) {
        openStage(Akce, 3);
        konec1 = true;
    }
    if (destroyed(3) && !konec2) {
        openStage(Akce2, 3);
        konec2 = true;
    }
    if (destroyed(6) && !konec3) {
        openStage(Akce3, 2);
        konec3 = true;
        invoke("LoadKampan", 4.0f);
    }
}

// The campaign's first scene, in the background; the stored level stays as it is.
void tutorialShoot::LoadKampan() { SceneManager::get().loadSceneAsync(kCampaignStart); }

STIN_REGISTER_COMPONENT(tutorialShoot)

}  // namespace stin
