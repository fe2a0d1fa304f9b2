/*
 * Opens a path, checks that it is a regular file within the limit, then reads it into out. The
 * checks ask the open descriptor, not the path, so they concern the very file that is read.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace stin {

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    FileRead r;
    // Not blocking at open: a FIFO without a writer would wait here for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that something other than a folder stands on the way, so the file cannot
        // exist either.
        r.fault = errno == ENOENT || errno == ENOTDIR ? FileRead::Fault::Missing : FileRead::Fault::Unreadable;
        r.reason = std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        r.fault = FileRead::Fault::Unreadable;
        r.reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.fault = FileRead::Fault::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.fault = FileRead::Fault::TooLarge;
    }
    // The faults found by the checks share this exit, which closes the descriptor and leaves out
    // empty.
    if (!r) {
        ::close(fd);
        return r;
    }
    // The size is fixed here, so a file that grows during the read cannot push the result past
    // maxBytes.
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Bytes read before the error stay in out, so callers must test the result before
            // using them.
            r.fault = FileRead::Fault::Unreadable;
            r.reason = std::strerror(errno);
            break;
        }
        if (n == 0) break;  // it shrank while we read
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    ::close(fd);
    return r;
}

}  // namespace stin
