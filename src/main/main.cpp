// The stin executable: the game in a window, or headless scenario runs.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LaunchChecks.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/WindowedRunner.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace {

// Printed to stdout by --help alone; a bad argument gets one line on stderr that points to it.
const char* kUsage =
    "Usage: stin [flags]\n"
    "  (no flags)              play in a window, starting at the first scene of the build list\n"
    "  --scene NAME            start at the scene NAME (a build-list name or a scene file path)\n"
    "  --windowed WxH          the window's size in pixels (default 1280x720; F11 toggles full screen)\n"
    "  --fullscreen            start in full screen\n"
    "  --screenshot FILE       render --frames frames at a fixed 1/60 s (a scenario's frame time), write\n"
    "                          the last as a PNG, exit\n"
    "  --frames N              frames to render before the screenshot (default 1)\n"
    "  --scenario FILE         play the scenario FILE: in the window in real time (Escape quits), or headless\n"
    "  --exit-at-end           with --scenario in the window: quit when it is over instead of standing still\n"
    "  --headless              run without a window, audio device or GPU (needs --scenario)\n"
    "  --out FILE              write the scenario's result JSON to FILE (headless runs print a summary without it)\n"
    "  --seed N                seed of the random generator (overrides the scenario's)\n"
    "  --content DIR           the content folder (default: $STIN_CONTENT or the source tree's)\n"
    "  --store PATH            the progress database (default: $XDG_DATA_HOME/stin/progress.sqlite;\n"
    "                          scenario and screenshot runs keep progress in memory unless this is given)\n"
    "  --cache DIR             where navigation meshes and clip libraries are kept between runs\n"
    "                          (default: $XDG_CACHE_HOME/stin)\n"
    "  --help                  this text\n"
    "Exit codes: 0 done, 1 internal error, 2 bad arguments or a bad scenario or scene file.\n";

// What the flags asked for, filled by main's loop before anything acts on it. Empty scenario, out,
// content and store mean the flag was not given; cache instead starts at the default folder, which
// --cache replaces.
struct Args {
    bool headless = false;
    // Tells an explicit "--frames 1" from the default, which the number alone could not.
    bool framesGiven = false;
    bool exitAtEnd = false;
    std::string scenario, out, content, store, cache = stin::DiskCache::defaultDir();
    // Optional, so that "--seed 0" still counts as a seed given.
    std::optional<std::uint64_t> seed;
    stin::WindowedOptions window;
};

// Digits only: "1280x720", not " 1280x720" or "+1280x720".
bool parseSize(std::string_view v, int& w, int& h) {
    // from_chars skips no spaces and takes no plus sign, and end must reach the last character, so
    // "720p" fails. A minus sign would parse, but the range from 64 to 16384 refuses it.
    auto whole = [](std::string_view digits, int& out) {
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return !digits.empty() && fault == std::errc() && end == digits.data() + digits.size() && out >= 64 && out <= 16384;
    };
    const std::size_t x = v.find_first_of("xX");
    // The first x splits the text: "1280x720x2" leaves "720x2" for the height, which stops at its
    // x and fails. w may already be written when h is refused, so the outputs count only on true.
    return x != std::string_view::npos && whole(v.substr(0, x), w) && whole(v.substr(x + 1), h);
}

// Returns the exit code for main to pass on, so a bad argument is reported and ends the run in one
// statement.
int badArgs(const std::string& message) {
    std::fprintf(stderr, "stin: %s (stin --help lists the flags)\n", message.c_str());
    return 2;
}

// A file or folder the flags name is missing or wrong: one line, no usage.
int badStart(const std::string& message) {
    std::fprintf(stderr, "stin: %s\n", message.c_str());
    return 2;
}

// The scenario file, with --seed over its own seed.
stin::Status readScenario(const Args& a, stin::Json& out) {
    stin::Status s = stin::SceneLoader::readJson(a.scenario, out);
    // Writing the seed into the JSON lets windowed and headless runs take it the same way as the
    // scenario's own. Setting a key on an array or a number would throw, so a file that is not an
    // object is passed on unchanged.
    if (s && a.seed && out.is_object()) out["seed"] = *a.seed;
    return s;
}

// Gives the first problem found, or "". Each later test runs only while e is still empty, and a
// flag that was not given is not tested.
std::string checkFiles(const Args& a) {
    std::string e;
    if (!a.window.screenshot.empty()) e = stin::launch::checkOutput("--screenshot", a.window.screenshot);
    if (e.empty() && !a.store.empty()) e = stin::launch::checkStore(a.store);
    if (e.empty() && !a.out.empty()) e = stin::launch::checkOutput("--out", a.out);
    return e;
}

// Before a window or a sound device opens: a scenario is checked whole, its scene with it.
std::string checkWindowed(Args& a) {
    if (a.scenario.empty()) {
        std::string e = stin::launch::checkScene(a.window.scene);
        // An empty scene name stands for the first of the build list, so the message names --scene
        // only when the player gave one.
        if (!e.empty()) return a.window.scene.empty() ? e : "--scene: " + e;
        return checkFiles(a);
    }
    // Each step needs the one before: the file is read, parsed into a Scenario, its scene found,
    // and that scene checked. The first failure ends the chain, and the scenario moves into the
    // window options only after all four pass.
    stin::Json json;
    stin::Scenario scenario;
    if (stin::Status s = readScenario(a, json); !s) return s.message;
    if (stin::Status s = stin::Scenario::parse(json, a.scenario, scenario); !s) return s.message;
    if (stin::Status s = scenario.findScene(); !s) return s.message;
    if (std::string e = stin::launch::checkScene(scenario.scene); !e.empty()) return e;
    a.window.scenario = std::move(scenario);
    return checkFiles(a);
}

int writeResult(const std::string& file, const stin::Json& result) {
    // Text from the store or a file name need not be UTF-8; JSON must be, so such bytes become U+FFFD.
    const std::string text = result.dump(1, ' ', false, stin::Json::error_handler_t::replace) + '\n';
    // Truncates, so a result from an earlier run is replaced and not added to.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out a failure of the buffered write, such as a full disk, while it can
    // still be reported; in the destructor it would be lost. A file that did not open fails this
    // test as well.
    if (!out.flush()) {
        std::fprintf(stderr, "stin: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

// r is const, so operator[] cannot add a missing key: log, samples, scenario, frames, final and
// timing must all be present. Only frame_ms inside timing is optional.
void printSummary(const stin::Json& r) {
    const stin::Json& log = r["log"];
    int errors = 0, warnings = 0;
    for (const auto& l : log) {
        const std::string level = l["level"].get<std::string>();
        // Each comparison adds 0 or 1: two error lines, one warning and one of another level give
        // 2 errors, 1 warnings and 4 lines.
        errors += level == "error";
        warnings += level == "warning";
    }
    // back() needs an element, so a run without samples prints an empty scene name.
    std::string scene = r["samples"].empty() ? "" : r["samples"].back()["scene"].get<std::string>();
    std::printf("Scenario %s\n", r["scenario"].get<std::string>().c_str());
    std::printf("  frames played: %lld, scene at the end: %s\n", r["frames"].get<long long>(), scene.c_str());
    // The values may be of any JSON type, so each is dumped as compact JSON; a string therefore
    // appears in quotes.
    for (auto it = r["final"].begin(); it != r["final"].end(); ++it)
        std::printf("  %s = %s\n", it.key().c_str(), it.value().dump(-1, ' ', false, stin::Json::error_handler_t::replace).c_str());
    std::printf("  log: %d errors, %d warnings, %zu lines\n", errors, warnings, log.size());
    if (r["timing"].contains("frame_ms"))
        std::printf("  frame cost: median %.3f ms, 99th percentile %.3f ms\n", r["timing"]["frame_ms"]["p50"].get<double>(),
                    r["timing"]["frame_ms"]["p99"].get<double>());
}

}  // namespace

// Reads all flags first, then sets the content and cache folders, checks the content, and splits
// into a windowed and a headless run. Each branch refuses flags that do not fit it before it looks
// at the files they name, and opens nothing lasting until those checks pass. Every failure returns
// its exit code from here.
int main(int argc, char** argv) {
    Args a;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view f = args[i];
        // A value is never empty: "" would stand for the default, as if the flag were not there.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            // Moving i past the value keeps the loop from reading it as a flag, so a value may
            // itself begin with "--". On failure i stays where it was.
            out = std::string(args[++i]);
            return true;
        };
        // Values never reach this test, so a file name may repeat; only flags are compared.
        if (f.starts_with("--") && std::find(seen.begin(), seen.end(), f) != seen.end())
            return badArgs(std::string(f) + " is given twice");
        seen.push_back(f);
        std::string v;
        if (f == "--help" || f == "-h") {
            // Acts at once: a bad flag before --help is still reported, while anything after it is
            // not read.
            std::fputs(kUsage, stdout);
            return 0;
        } else if (f == "--exit-at-end") {
            a.window.exitAtEnd = true;
        } else if (f == "--headless") {
            a.headless = true;
        } else if (f == "--scenario") {
            if (!value(a.scenario)) return badArgs("--scenario needs a file");
        } else if (f == "--out") {
            if (!value(a.out)) return badArgs("--out needs a file");
        } else if (f == "--content") {
            if (!value(a.content)) return badArgs("--content needs a folder");
        } else if (f == "--store") {
            if (!value(a.store)) return badArgs("--store needs a file");
        } else if (f == "--cache") {
            if (!value(a.cache) || a.cache.empty()) return badArgs("--cache needs a folder");
        } else if (f == "--scene") {
            if (!value(a.window.scene)) return badArgs("--scene needs a scene name");
        } else if (f == "--windowed") {
            if (!value(v) || !parseSize(v, a.window.width, a.window.height))
                return badArgs("--windowed needs a size such as 1280x720 (64 to 16384 pixels each way)");
        } else if (f == "--fullscreen") {
            a.window.fullscreen = true;
        } else if (f == "--screenshot") {
            if (!value(a.window.screenshot)) return badArgs("--screenshot needs a file");
        } else if (f == "--frames") {
            int n = 0;
            const bool read = value(v);
            const auto [end, fault] = std::from_chars(v.data(), v.data() + v.size(), n);
            // A missing value leaves v empty, which from_chars refuses too. The end test turns
            // down "10x", where the number 10 would be read and the rest ignored.
            if (!read || fault != std::errc() || end != v.data() + v.size() || n < 1 || n > 1000000)
                return badArgs("--frames needs a whole number from 1 to 1000000");
            a.window.frames = n;
            a.framesGiven = true;
        } else if (f == "--seed") {
            std::uint64_t n = 0;
            const bool read = value(v);
            const auto [end, fault] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Being unsigned, n takes no minus sign, and a number above the 64-bit limit gives a
            // fault and does not wrap round.
            if (!read || fault != std::errc() || end != v.data() + v.size())
                return badArgs("--seed needs a whole number from 0 to 18446744073709551615");
            a.seed = n;
        } else {
            return badArgs("unknown flag " + std::string(f));
        }
    }
    // Tested after the loop so that the two flags may come in either order.
    if (a.framesGiven && a.window.screenshot.empty()) return badArgs("--frames counts the frames before --screenshot: give both");
    // Must come before checkContent, which examines whatever Content::dir() then gives.
    if (!a.content.empty()) stin::Content::setDir(a.content);
    stin::DiskCache::setDir(a.cache);
    if (std::string e = stin::launch::checkContent(!a.content.empty()); !e.empty()) return badStart(e);
    if (!a.headless) {
        if (!a.scenario.empty() && !a.window.scene.empty())
            return badArgs("--scenario plays the scene it names: leave out --scene");
        // A result and an end exist only for a scenario, so in plain play these flags would have
        // nothing to act on.
        if (a.scenario.empty() && (!a.out.empty() || a.window.exitAtEnd))
            return badArgs("--out and --exit-at-end need --scenario");
        // Also fills a.window.scenario, so it has to run before runWindowed and not merely as a
        // test.
        if (std::string e = checkWindowed(a); !e.empty()) return badStart(e);
        if (stin::Status s = stin::PlayerSettings::readDefaults(a.window.defaults); !s) return badStart(s.message);
        // The defaults are the starting point in every windowed run; only plain play replaces them
        // below.
        a.window.settings = a.window.defaults;
        // The player's own file, except for demos and screenshots, which must look the same everywhere.
        if (a.scenario.empty() && a.window.screenshot.empty()) {
            a.window.settingsFile = stin::PlayerSettings::playerFile();
            a.window.settings = stin::PlayerSettings::load(a.window.settingsFile, a.window.defaults);
        }
        // Seeds the generator directly, which covers plain play and screenshots, where there is no
        // scenario JSON to carry the seed.
        if (a.seed) stin::Random::seed(*a.seed);
        a.window.storePath = a.store;
        stin::Json result;
        // The result is asked for only with --out; otherwise a null pointer is passed.
        const int code = stin::runWindowed(a.window, a.out.empty() ? nullptr : &result);
        // The file is written only after a run that returned 0, and a write failure then makes the
        // exit code 1. Any other code is passed on with no result written.
        return code == 0 && !a.out.empty() ? writeResult(a.out, result) : code;
    }
    if (!a.window.scene.empty() || !a.window.screenshot.empty() || a.window.exitAtEnd)
        return badArgs("--scene, --screenshot and --exit-at-end open a window: leave out --headless");
    if (a.scenario.empty()) return badArgs("--headless needs --scenario FILE");
    // The screenshot name is known to be empty by now, so this tests just --store and --out.
    if (std::string e = checkFiles(a); !e.empty()) return badStart(e);

    stin::Log::setEcho(false);
    stin::Json scenario;
    if (stin::Status s = readScenario(a, scenario); !s) return badStart(s.message);
    stin::ScenarioResult r = stin::ScenarioRunner::run(scenario, a.scenario, a.store);
    // The runner's own exit code is kept, and a failed run neither prints a summary nor writes to
    // --out.
    if (r.exitCode != 0) {
        std::fprintf(stderr, "stin: %s\n", r.error.c_str());
        return r.exitCode;
    }
    if (a.out.empty()) {
        printSummary(r.result);
        return 0;
    }
    return writeResult(a.out, r.result);
}
