#pragma once
// What the game does once it starts, before its first scene loads, whichever scene that is: game code
// registers a step with STIN_ON_GAME_START (the progress store's first-run defaults), and the windowed
// and headless runners run the steps once the engine and its store are up.
namespace stin::GameStart {

using Step = void (*)();
void add(Step step);
void run();

}  // namespace stin::GameStart

#define STIN_ON_GAME_START(fn) \
    namespace {                \
    [[maybe_unused]] const bool onGameStart##fn = (::stin::GameStart::add(&fn), true); \
    }
