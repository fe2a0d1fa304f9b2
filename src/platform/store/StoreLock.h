#pragma once
// One game per progress store. Two would each play with their own copy of the values in memory and
// write over each other's progress (gold spent in one comes back from the other), so the second one
// to start refuses. The lock is an flock on PATH.lock, held while the game runs; the system lets go
// of it when the process ends, however it ends.
#include <string>

#include "platform/core/Status.h"

namespace stin {

class StoreLock {
public:
    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Fails, naming the process that holds it, when another game has the store. Where the lock file
    // cannot be made (a folder we cannot write) the store cannot be written either, and no lock is
    // needed.
    Status acquire(const std::string& storePath);

private:
    int m_fd = -1;
};

}  // namespace stin
