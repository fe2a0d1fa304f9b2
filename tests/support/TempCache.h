#pragma once
// The disk cache in a fresh temporary folder for one test, and off again afterwards.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/DiskCache.h"
#include "platform/store/TempDir.h"

namespace stin::test {

class TempCache {
public:
    TempCache() { DiskCache::setDir(m_dir.path().string()); }
    ~TempCache() { DiskCache::setDir({}); }
    TempCache(const TempCache&) = delete;
    TempCache& operator=(const TempCache&) = delete;

    const std::filesystem::path& path() const { return m_dir.path(); }
    std::string file(std::string_view entry) const { return DiskCache::fileOf(entry); }
    // A file written again gets a new inode (it is renamed over the old one); 0 when there is none.
    static ino_t inode(const std::string& file) {
        struct stat st {};
        return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }

private:
    TempDir m_dir;
};

}  // namespace stin::test
