#pragma once
// A background scene load shown on a progress bar: each frame the bar shows the load's progress; when
// the load is done it logs "load done". A scene that could not be read leaves the running one in
// place, so the bar is hidden again and the screen stays usable.
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace stin {

class AsyncOperation;
class Slider;

// Shows the bar and follows the load; run it as a routine of a component of the running scene.
Routine followLoad(Ref<Slider> bar, std::shared_ptr<AsyncOperation> load);

}  // namespace stin
