#pragma once

namespace stin {

// The frame loop's clocks. Frame time is scaled; inside a fixed step it is the step length.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;          // scaled time since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;     // scaled time of the last fixed step
    static inline float timeScale = 1.0f;
    // The platform covers the game (a full-screen advert): game time stands still whatever timeScale,
    // the game's own setting, says, as a phone stops an app behind another's screen.
    static inline bool held = false;
    static float effectiveScale() { return held ? 0.0f : timeScale; }
    static inline const float fixedDeltaTime = 0.02f;
    static inline const float maximumDeltaTime = 0.333f;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;

    static void reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = fixedTime = 0.0;
        timeScale = 1.0f;
        held = false;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace stin
