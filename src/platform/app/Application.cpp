#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

extern char** environ;

namespace stin::Application {

namespace {
bool g_headless = true;
}

void quit() { World::current().quit(); }
bool headless() { return g_headless; }
void setHeadless(bool on) { g_headless = on; }

bool isSafeURL(std::string_view url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.starts_with("https://") && !lower.starts_with("http://")) return false;
    std::size_t host = lower.starts_with("https://") ? 8 : 7;
    if (url.size() <= host) return false;
    // No spaces or control characters: the link goes to another program as one argument.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 32 || c == 127) return false;
    return true;
}

bool openURL(std::string_view url) {
    if (!isSafeURL(url)) {
        Log::error("Application: refusing to open \"" + std::string(url) + "\": only http and https links are opened");
        return false;
    }
    if (g_headless) {
        Log::info("Application: open " + std::string(url));
        return true;
    }
    std::string arg(url);
    char program[] = "xdg-open";
    std::vector<char*> argv{program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) {
        Log::error("Application: could not start xdg-open for " + arg);
        return false;
    }
    // The opener may wait for the browser as long as it likes: it is reaped on a thread of its own so
    // that the game thread goes on and no zombie is left.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string setting(std::string_view key) {
    static Json settings = [] {
        Json j;
        std::string file = Content::path("settings.json");
        if (Status s = SceneLoader::readJson(file, j); !s) Log::error(s.message);
        return j;
    }();
    const Json* at = &settings;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!at->is_object() || !at->contains(part)) return "";
        at = &(*at)[part];
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return at->is_string() ? at->get<std::string>() : at->dump();
}

}  // namespace stin::Application
