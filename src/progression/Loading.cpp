/*
 * Begins loading `scene` in the background when the component starts, and leaves followLoad to
 * report the progress as this component's routine.
 */
#include "progression/Loading.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "progression/LoadingBar.h"

namespace stin {

void Loading::describe(TypeBuilder<Loading>& t) { STIN_FIELDS(t, loadingUI, scene); }

void Loading::start() { startRoutine(followLoad(loadingUI, SceneManager::get().loadSceneAsync(scene))); }

STIN_REGISTER_COMPONENT(Loading)

}  // namespace stin
