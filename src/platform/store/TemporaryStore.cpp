#include "platform/store/TemporaryStore.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace stin {

TemporaryStore::TemporaryStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stin-run-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_dir = pattern;
    else Log::error("cannot make a temporary folder for the progress store; progress stays in memory");
}

TemporaryStore::~TemporaryStore() {
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
}

std::string TemporaryStore::path() const {
    return m_dir.empty() ? std::string() : (m_dir / "progress.sqlite").string();
}

}  // namespace stin
