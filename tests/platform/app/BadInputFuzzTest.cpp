// Bad input never crashes or hangs the game: seeded mutations of the shipped demo scenario, of its
// scene and of a prefab it uses (numbers out of range, values of other types, deep nesting, unknown
// keys, truncated text), each played by the stin executable as a child with a time limit. A child
// ends by itself with 0 (it played) or 2 (it refused the input in one line): never by a signal (an
// abort, a sanitizer's report exits 1 or more), never past its limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../store/TempDir.h"
#include "platform/scene/Content.h"
#include "platform/scene/FieldJson.h"

extern char** environ;

namespace stin::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCases = 100;  // per file
constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr std::uint64_t kSeed = 12;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Edits a document at random places. Texts a DOM cannot hold (1e400, nesting fifty thousand deep)
// go in as placeholders that are swapped for the raw text after dumping.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_random(seed) {}

    std::string mutate(Json doc) {
        const int edits = pick(1, 3);
        for (int i = 0; i < edits; ++i) edit(doc);
        std::string text = doc.dump();
        for (std::size_t i = 0; i < m_raw.size(); ++i) {
            const std::string token = "\"@@raw" + std::to_string(i) + "@@\"";
            for (std::size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, token.size(), m_raw[i]);
        }
        if (pick(0, 9) == 0) text.resize(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))));
        return text;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    Json raw(std::string text) {
        m_raw.push_back(std::move(text));
        return "@@raw" + std::to_string(m_raw.size() - 1) + "@@";
    }

    Json number() {
        static const char* kNumbers[] = {"0", "-1", "1", "0.5", "3", "99", "-0.0", "1e39", "-1e39", "1e308", "1e400",
                                         "-1e400", "1e-300", "1e-9", "2e9", "2147483648", "-2147483649", "4294967297",
                                         "4294967305", "18446744073709551615", "18446744073709551616", "0.333",
                                         "1.7976931348623157e308", "1e30", "3.4e38", "-3.4e38"};
        return raw(kNumbers[pick(0, std::size(kNumbers) - 1)]);
    }

    Json otherType() {
        switch (pick(0, 9)) {
            case 0: return nullptr;
            case 1: return true;
            case 2: return "";
            case 3: return "W\u0001\u001b[2J";
            case 4: return Json::array();
            case 5: return Json::object();
            case 6: return Json::array({1, "two", nullptr});
            // Names of scenes, prefabs, clips and sounds: longer than a file name may be, or outside their folder.
            case 7: return std::string(300, 'n');
            case 8: return "../scenes/playground";
            default: return Json{{"ref", 1}, {"object", Json::array({"x", -1})}};
        }
    }

    Json nested() {
        static const int kDepths[] = {3, 127, 128, 129, 5000, 50000};
        const int depth = kDepths[pick(0, std::size(kDepths) - 1)];
        // Arrays, objects, or a chain of children.
        static const std::pair<const char*, const char*> kShapes[] = {
            {"[", "]"}, {"{\"a\":", "}"}, {"{\"name\":\"n\",\"children\":[", "]}"}};
        const int shape = pick(0, 2);
        const auto& [open, close] = kShapes[shape];
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += shape == 2 ? "{}" : "1";
        for (int i = 0; i < depth; ++i) text += close;
        return raw(std::move(text));
    }

    // Every value of the document, in document order; the root first.
    static void collect(Json& j, std::vector<Json*>& out) {
        std::vector<Json*> stack{&j};
        while (!stack.empty()) {
            Json* v = stack.back();
            stack.pop_back();
            out.push_back(v);
            if (v->is_structured())
                for (auto& child : *v) stack.push_back(&child);
        }
    }

    void edit(Json& doc) {
        std::vector<Json*> values;
        collect(doc, values);
        std::vector<Json*> numbers, containers;
        for (Json* v : values) {
            if (v->is_number()) numbers.push_back(v);
            if (v->is_structured() && !v->empty()) containers.push_back(v);
        }
        Json& any = *values[static_cast<std::size_t>(pick(0, static_cast<int>(values.size()) - 1))];
        switch (pick(0, 5)) {
            case 0:
                if (!numbers.empty()) *numbers[static_cast<std::size_t>(pick(0, static_cast<int>(numbers.size()) - 1))] = number();
                break;
            case 1: any = otherType(); break;
            case 2: any = nested(); break;
            case 3:
                if (any.is_object()) any["zz" + std::to_string(pick(0, 9))] = 1;
                else if (any.is_array()) any.push_back(any.empty() ? Json(1) : any.back());
                break;
            default:
                // Take one member or element away, or repeat one (two rigid bodies, two ids).
                if (containers.empty()) break;
                Json& c = *containers[static_cast<std::size_t>(pick(0, static_cast<int>(containers.size()) - 1))];
                const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(c.size()) - 1));
                if (c.is_array() && pick(0, 1)) c.insert(c.begin() + static_cast<std::ptrdiff_t>(at), c[at]);
                else if (c.is_array()) c.erase(at);
                else c.erase(std::next(c.begin(), static_cast<std::ptrdiff_t>(at)).key());
                break;
        }
    }

    std::mt19937_64 m_random;
    std::vector<std::string> m_raw;
};

struct Outcome {
    bool timedOut = false;
    int status = 0;
};

Outcome play(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    Outcome out;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        out.status = -1;
        return out;
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    while (waitpid(child, &out.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            out.timedOut = true;
            kill(child, SIGKILL);
            waitpid(child, &out.status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return out;
}

enum class Target { Scenario, Scene, Prefab };

void fuzz(Target target) {
    TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::copy(Content::dir(), content, fs::copy_options::recursive);
    const fs::path original = target == Target::Scenario ? content / "demos" / "default.json"
                              : target == Target::Scene  ? content / "scenes" / "playground.json"
                                                         : content / "prefabs" / "Hero.json";
    const std::string pristine = readFile(original);
    const Json document = Json::parse(pristine);
    int refused = 0;
    for (int i = 0; i < kCases; ++i) {
        const std::uint64_t seed = kSeed * 1000003 + static_cast<std::uint64_t>(target) * 1000 + static_cast<std::uint64_t>(i);
        const std::string text = Mutator(seed).mutate(document);
        // Now and then the scenario's own name is not UTF-8, which the result JSON must survive.
        fs::path scenario = content / "demos" / (i % 7 == 3 ? "demo-\xff.json" : "demo.json");
        if (target == Target::Scenario) {
            std::ofstream(scenario, std::ios::binary | std::ios::trunc) << text;
        } else {
            std::ofstream(original, std::ios::binary | std::ios::trunc) << text;
            fs::copy_file(content / "demos" / "default.json", scenario, fs::copy_options::overwrite_existing);
        }
        const fs::path log = dir.path() / "stderr.txt";
        const Outcome o = play({STIN_BINARY, "--headless", "--scenario", scenario.string(), "--content", content.string(),
                                "--out", (dir.path() / "result.json").string()},
                               log);
        const bool exited = !o.timedOut && WIFEXITED(o.status);
        const int code = exited ? WEXITSTATUS(o.status) : -1;
        refused += code == 2;
        if (!exited || (code != 0 && code != 2)) {
            const fs::path kept = fs::path(::testing::TempDir()) / ("stin-fuzz-" + std::to_string(seed) + ".json");
            std::ofstream(kept, std::ios::binary) << text;
            ADD_FAILURE() << "case " << i << " (seed " << seed << ", input kept in " << kept << "): "
                          << (o.timedOut ? "past its time limit"
                              : WIFSIGNALED(o.status) ? "killed by signal " + std::to_string(WTERMSIG(o.status))
                                                      : "exit code " + std::to_string(code))
                          << "\n" << readFile(log).substr(0, 2000);
        } else if (code == 2) {
            // Refused in one line.
            const std::string err = readFile(log);
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "case " << i << " (seed " << seed << "): " << err.substr(0, 2000);
        }
        fs::remove(scenario);
    }
    // The mutations are meant to be bad: most are refused, and some still play.
    EXPECT_GT(refused, kCases / 4);
    EXPECT_LT(refused, kCases);
}

TEST(BadInputFuzz, mutated_scenarios_play_or_are_refused) { fuzz(Target::Scenario); }
TEST(BadInputFuzz, mutated_scenes_play_or_are_refused) { fuzz(Target::Scene); }
TEST(BadInputFuzz, mutated_prefabs_play_or_are_refused) { fuzz(Target::Prefab); }

}  // namespace
}  // namespace stin::test
