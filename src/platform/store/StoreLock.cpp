/*
 * Takes an flock on a file beside the store without ever waiting for it, and keeps the descriptor
 * open for the life of the object, since closing it gives the lock up. The text in the file only
 * words the refusal.
 */
#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace stin {

StoreLock::~StoreLock() {
    if (m_fd >= 0) ::close(m_fd);
}

Status StoreLock::acquire(const std::string& storePath) {
    const std::string file = storePath + ".lock";
    std::error_code ignored;
    if (auto parent = std::filesystem::path(file).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ignored);
    // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, which would
    // hold the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Status::success();
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t n = pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        return Status::fail(storePath + ": in use by another Stin" +
                            (holder.empty() ? std::string() : " (process " + holder + ")") +
                            "; one game at a time keeps its progress in a store");
    }
    // The number is only for the message of a second game; the lock holds without it.
    const std::string pid = std::to_string(getpid()) + "\n";
    // Truncated only once the lock is held, so a refused game leaves the holder's number intact,
    // and a shorter number leaves no old digits behind.
    const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;
    m_fd = fd;
    return Status::success();
}

}  // namespace stin
