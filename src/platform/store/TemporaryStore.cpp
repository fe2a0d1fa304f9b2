#include "platform/store/TemporaryStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace stin {

TemporaryStore::TemporaryStore() {
    // TMPDIR naming no folder is a fault of the environment, told in the line below, not a crash.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = (base / "stin-run-XXXXXX").string();
    if (!error && mkdtemp(pattern.data())) m_dir = pattern;
    else Log::error("cannot make a temporary folder for the progress store (" +
                    (error ? error.message() : std::string(std::strerror(errno))) + "); progress stays in memory");
}

TemporaryStore::~TemporaryStore() {
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
}

std::string TemporaryStore::path() const {
    return m_dir.empty() ? std::string() : (m_dir / "progress.sqlite").string();
}

}  // namespace stin
