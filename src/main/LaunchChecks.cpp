/*
 * Tests paths and names from the command line and turns the first problem into a one-line reason,
 * with "" meaning success. checkOutput and checkStore share checkFolderOf and then differ: an
 * output file is really opened for writing, while a store file is only examined. The contents of a
 * file that was already there are not changed.
 */
#include "LaunchChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"

namespace stin::launch {

namespace fs = std::filesystem;

namespace {

std::string checkFolderOf(const std::string& what, const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    // A bare name such as "run.json" has no parent part, so the current folder is examined.
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    std::error_code error;
    // error is set only when the folder could not be examined; plain absence leaves it clear.
    if (!fs::exists(folder, error))
        return what + "the folder " + folder.string() + (error ? ": " + error.message() : " does not exist");
    if (!fs::is_directory(folder, error)) return what + folder.string() + " is not a folder";
    if (fs::is_directory(file, error)) return what + "that is a folder, not a file";
    return "";
}

}  // namespace

std::string checkContent(bool given) {
    const std::string& dir = Content::dir();
    std::error_code error;
    if (fs::is_directory(dir, error)) return "";
    const std::string what = given ? "--content " + dir : "the content folder " + dir;
    // A path that exists but is a file leaves error clear, and is reported as "no such folder"
    // too.
    const bool missing = !error || error == std::errc::no_such_file_or_directory;
    return what + ": " + (missing ? "no such folder" : error.message()) + (given ? "" : " (name one with --content DIR)");
}

std::string checkScene(const std::string& scene) {
    Status s = SceneManager::checkScene(scene);
    return s ? "" : s.message;
}

std::string checkOutput(const char* flag, const std::string& file) {
    const std::string what = std::string(flag) + " " + file + ": ";
    if (std::string e = checkFolderOf(what, file); !e.empty()) return e;
    // Tried now rather than found at the end of a long run. A file made for the try goes again; one
    // that was there is opened without being changed (and without waiting, should it be a FIFO).
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes success proof that the file is new, so only then may it be unlinked below.
    const bool made = fd >= 0;
    if (!made && errno == EEXIST) fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return what + "cannot be written (" + std::strerror(errno) + ")";
    ::close(fd);
    if (made) ::unlink(file.c_str());
    return "";
}

std::string checkStore(const std::string& file) {
    const std::string what = "--store " + file + ": ";
    if (std::string e = checkFolderOf(what, file); !e.empty()) return e;
    struct stat examined {};
    // ENOENT passes because a store need not exist yet.
    if (::stat(file.c_str(), &examined) != 0 && errno != ENOENT) return what + std::strerror(errno);
    return "";
}

}  // namespace stin::launch
