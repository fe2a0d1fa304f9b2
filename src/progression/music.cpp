/*
 * Draws one name from klipy when the component starts and hands it to the object's AudioSource,
 * which does the playing from then on.
 */
#include "progression/music.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void music::describe(TypeBuilder<music>& t) { STIN_FIELDS(t, klipy); }

void music::start() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) {
        Log::error("music on \"" + gameObject().name() + "\": no AudioSource on the object; nothing plays");
        return;
    }
    // An empty list has to leave here, since the index below needs at least one entry.
    if (klipy.empty()) return;
    source->setClipName(klipy[static_cast<std::size_t>(Random::range(0, static_cast<int>(klipy.size())))]);
    source->play();
}

STIN_REGISTER_COMPONENT(music)

}  // namespace stin
