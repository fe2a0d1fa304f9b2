#pragma once
// Internal to src/platform: SDL2's entry points, reached through a table filled when the window, the
// sound device or a sound file first needs them. A headless run never loads SDL2 (with what it links,
// some fifty libraries, it was most of a process's start). Included after <SDL.h> and only by source
// files: from here on each SDL_ call below goes through the table.
#include <SDL.h>

#include <string>

#define STIN_SDL_FUNCTIONS(X)                                                                                          \
    X(SDL_BuildAudioCVT) X(SDL_CloseAudioDevice) X(SDL_ConvertAudio) X(SDL_CreateWindow) X(SDL_DestroyWindow)          \
    X(SDL_DisableScreenSaver) X(SDL_FreeWAV) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)                           \
    X(SDL_GL_GetDrawableSize) X(SDL_GL_MakeCurrent) X(SDL_GL_SetAttribute) X(SDL_GL_SetSwapInterval)                   \
    X(SDL_GL_SwapWindow) X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick) X(SDL_GameControllerName)         \
    X(SDL_GameControllerOpen) X(SDL_GetError) X(SDL_GetQueuedAudioSize) X(SDL_GetWindowSize) X(SDL_InitSubSystem)      \
    X(SDL_JoystickInstanceID) X(SDL_LoadWAV_RW) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_PollEvent)        \
    X(SDL_QueueAudio) X(SDL_Quit) X(SDL_QuitSubSystem) X(SDL_RWFromFile) X(SDL_SetHint) X(SDL_SetRelativeMouseMode)    \
    X(SDL_SetWindowFullscreen) X(SDL_WasInit)

namespace stin {

struct SdlApi {
#define STIN_SDL_ENTRY(name) decltype(&::name) name##_ = nullptr;
    STIN_SDL_FUNCTIONS(STIN_SDL_ENTRY)
#undef STIN_SDL_ENTRY
};

// Loads SDL2 once; false with `error` when it cannot (the caller reports it and goes on without).
bool loadSdl(std::string& error);
// The table, loading SDL2 if no one has yet. Code that runs only after a successful loadSdl (an open
// window, an open device) calls through it; a program with no SDL2 at all stops here with one line.
const SdlApi& sdlApi();

}  // namespace stin

#define STIN_SDL_CALL(name) ::stin::sdlApi().name##_
#define SDL_BuildAudioCVT STIN_SDL_CALL(SDL_BuildAudioCVT)
#define SDL_CloseAudioDevice STIN_SDL_CALL(SDL_CloseAudioDevice)
#define SDL_ConvertAudio STIN_SDL_CALL(SDL_ConvertAudio)
#define SDL_CreateWindow STIN_SDL_CALL(SDL_CreateWindow)
#define SDL_DestroyWindow STIN_SDL_CALL(SDL_DestroyWindow)
#define SDL_DisableScreenSaver STIN_SDL_CALL(SDL_DisableScreenSaver)
#define SDL_FreeWAV STIN_SDL_CALL(SDL_FreeWAV)
#define SDL_GL_CreateContext STIN_SDL_CALL(SDL_GL_CreateContext)
#define SDL_GL_DeleteContext STIN_SDL_CALL(SDL_GL_DeleteContext)
#define SDL_GL_GetDrawableSize STIN_SDL_CALL(SDL_GL_GetDrawableSize)
#define SDL_GL_MakeCurrent STIN_SDL_CALL(SDL_GL_MakeCurrent)
#define SDL_GL_SetAttribute STIN_SDL_CALL(SDL_GL_SetAttribute)
#define SDL_GL_SetSwapInterval STIN_SDL_CALL(SDL_GL_SetSwapInterval)
#define SDL_GL_SwapWindow STIN_SDL_CALL(SDL_GL_SwapWindow)
#define SDL_GameControllerClose STIN_SDL_CALL(SDL_GameControllerClose)
#define SDL_GameControllerGetJoystick STIN_SDL_CALL(SDL_GameControllerGetJoystick)
#define SDL_GameControllerName STIN_SDL_CALL(SDL_GameControllerName)
#define SDL_GameControllerOpen STIN_SDL_CALL(SDL_GameControllerOpen)
#define SDL_GetError STIN_SDL_CALL(SDL_GetError)
#define SDL_GetQueuedAudioSize STIN_SDL_CALL(SDL_GetQueuedAudioSize)
#define SDL_GetWindowSize STIN_SDL_CALL(SDL_GetWindowSize)
#define SDL_InitSubSystem STIN_SDL_CALL(SDL_InitSubSystem)
#define SDL_JoystickInstanceID STIN_SDL_CALL(SDL_JoystickInstanceID)
#define SDL_LoadWAV_RW STIN_SDL_CALL(SDL_LoadWAV_RW)
#define SDL_OpenAudioDevice STIN_SDL_CALL(SDL_OpenAudioDevice)
#define SDL_PauseAudioDevice STIN_SDL_CALL(SDL_PauseAudioDevice)
#define SDL_PollEvent STIN_SDL_CALL(SDL_PollEvent)
#define SDL_QueueAudio STIN_SDL_CALL(SDL_QueueAudio)
#define SDL_Quit STIN_SDL_CALL(SDL_Quit)
#define SDL_QuitSubSystem STIN_SDL_CALL(SDL_QuitSubSystem)
#define SDL_RWFromFile STIN_SDL_CALL(SDL_RWFromFile)
#define SDL_SetHint STIN_SDL_CALL(SDL_SetHint)
#define SDL_SetRelativeMouseMode STIN_SDL_CALL(SDL_SetRelativeMouseMode)
#define SDL_SetWindowFullscreen STIN_SDL_CALL(SDL_SetWindowFullscreen)
#define SDL_WasInit STIN_SDL_CALL(SDL_WasInit)
