#pragma once

namespace stin {

// An engine module that takes part in the frame loop (input, physics, animation, drawing, the store).
// Each method is one step of the frame; modules run in the order they were added to the world.
class System {
public:
    virtual ~System() = default;
    virtual void sampleInput() {}                // step 1
    virtual void applyLoads() {}                 // step 2: scene loads requested in earlier frames
    virtual void physicsStep(float /*dt*/) {}    // step 4, after the fixed-step hooks: step, then callbacks
    virtual void fixedStepDone() {}              // step 4, after each fixed step's physics and callbacks
    virtual void navigate(float /*dt*/) {}       // step 7, first: path agents move
    virtual void animate(float /*dt*/) {}        // step 7
    virtual void draw() {}                       // step 9
    virtual void endFrame() {}                   // after this frame's removals
    virtual void sceneLoaded() {}                // after a scene's objects are created and awake
    virtual void flush() {}                      // pause, focus loss, scene load, exit: persist what is pending
};

}  // namespace stin
