#pragma once

namespace stin {

// Where one frame's CPU time went, in seconds: the fixed steps with their physics (step 4), drawing
// (step 9), and everything else.
struct FrameCost {
    double update = 0.0, physics = 0.0, draw = 0.0;
};

}  // namespace stin
