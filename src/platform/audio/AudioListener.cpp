/*
 * Keeps the enabled listeners in the order they were enabled, next to a master volume and pause
 * flag shared by the whole process and independent of any listener.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {
std::vector<AudioListener*>& registry() {
    static std::vector<AudioListener*> r;
    return r;
}
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

void AudioListener::describe(TypeBuilder<AudioListener>&) {}
STIN_REGISTER_COMPONENT(AudioListener)

float AudioListener::volume() { return g_volume; }
void AudioListener::setVolume(float v) { g_volume = Mathf::clamp01(v); }
bool AudioListener::paused() { return g_paused; }
void AudioListener::setPaused(bool on) { g_paused = on; }

// When the front listener is disabled, the one enabled next after it takes over.
AudioListener* AudioListener::current() { return registry().empty() ? nullptr : registry().front(); }
void AudioListener::onEnable() { registry().push_back(this); }
void AudioListener::onDisable() { std::erase(registry(), this); }

}  // namespace stin
