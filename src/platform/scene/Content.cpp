/*
 * Settles the content folder once, on first use, and joins relative paths onto it; dir, setDir and
 * path share the one string that current() holds.
 */
#include "platform/scene/Content.h"

#include <cstdlib>
#include <filesystem>

namespace stin::Content {

namespace {
namespace fs = std::filesystem;

// An installed game, PREFIX/bin/stin, keeps its content in PREFIX/share/stin.
std::string installedDir() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // Two levels up from the program: /usr/bin/stin gives /usr/share/stin, which counts only if it
    // holds the build list.
    const fs::path dir = exe.parent_path().parent_path() / "share" / "stin";
    return fs::is_regular_file(dir / "scenes" / "build.json", error) ? dir.string() : std::string();
}

std::string& current() {
    static std::string d = [] {
        // A variable set to nothing counts as unset.
        const char* env = std::getenv("STIN_CONTENT");
        if (env && *env) return std::string(env);
        std::string installed = installedDir();
        return installed.empty() ? std::string(STIN_DEFAULT_CONTENT_DIR) : installed;
    }();
    return d;
}
}  // namespace

const std::string& dir() { return current(); }
void setDir(std::string d) { current() = std::move(d); }
std::string path(const std::string& relative) { return current() + "/" + relative; }

}  // namespace stin::Content
