/*
 * Moves a progress bar along with a background scene load, one step per frame.
 */
#include "progression/LoadingBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"

namespace stin {

Routine followLoad(Ref<Slider> bar, std::shared_ptr<AsyncOperation> load) {
    if (Slider* b = bar) b->gameObject().setActive(true);
    for (;;) {
        co_await nextFrame();
        // The reference is tested again after each wait, as the bar may have gone meanwhile.
        if (Slider* b = bar) b->setValue(load->progress());
        if (!load->isDone()) continue;
        // Done with progress short of 1 means the load failed.
        if (load->progress() < 1.0f) {
            if (Slider* b = bar) b->gameObject().setActive(false);
        } else {
            Log::info("load done");
        }
        co_return;
    }
}

}  // namespace stin
