/*
 * Works out the game's folder for one kind of file from the environment, without creating it.
 */
#include "platform/core/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace stin::UserFolders {

namespace fs = std::filesystem;

namespace {
// An unset or empty HOME falls back to the password database, then to the current directory.
fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}
}  // namespace

std::string of(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    const fs::path base = value && fs::path(value).is_absolute() ? fs::path(value) : homeDir() / fallback;
    return (base / "stin").string();
}

}  // namespace stin::UserFolders
