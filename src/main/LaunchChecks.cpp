#include "LaunchChecks.h"

#include <unistd.h>

#include <filesystem>

#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"

namespace stin::launch {

namespace fs = std::filesystem;

std::string checkContent(bool given) {
    const std::string& dir = Content::dir();
    std::error_code error;
    if (fs::is_directory(dir, error)) return "";
    const std::string what = given ? "--content " + dir : "the content folder " + dir;
    return what + ": no such folder" + (given ? "" : " (name one with --content DIR)");
}

std::string checkScene(const std::string& scene) {
    Status s = SceneManager::findScene(scene);
    if (s) return "";
    return (scene.empty() ? std::string() : "--scene: ") + s.message;
}

std::string checkFolderOf(const char* flag, const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    const std::string what = std::string(flag) + " " + file + ": ";
    std::error_code error;
    if (!fs::exists(folder, error)) return what + "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, error)) return what + folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0) return what + "the folder " + folder.string() + " cannot be written to";
    if (fs::is_directory(file, error)) return what + "that is a folder, not a file";
    return "";
}

}  // namespace stin::launch
