/*
 * Makes a temporary folder with an empty scene list the content folder, and puts the previous one
 * back at the end. Instances may nest, but have to end in reverse order, since each restores the
 * folder it found.
 */
#pragma once
// A content folder of its own for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/scene/Content.h"
#include "platform/scene/Resources.h"

namespace stin::test {

class TempContent {
public:
    TempContent() : m_old(Content::dir()) {
        m_dir = std::filesystem::temp_directory_path() /
                ("stin-content-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_dir / "scenes");
        std::filesystem::create_directories(m_dir / "prefabs");
        write("scenes/build.json", R"({"scenes": []})");
        Content::setDir(m_dir.string());
        // Cleared after the switch, so that nothing loaded from the previous folder is served for
        // this one.
        Resources::clearCache();
    }
    ~TempContent() {
        Content::setDir(m_old);
        Resources::clearCache();
        std::filesystem::remove_all(m_dir);
    }
    // Creates missing parent folders and replaces an existing file. The stream is a temporary that
    // closes within its statement, so the text is written out before the path is returned.
    std::string write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = m_dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string path(const std::string& relative) const { return (m_dir / relative).string(); }

private:
    static inline int s_counter = 0;
    std::filesystem::path m_dir;
    std::string m_old;
};

}  // namespace stin::test
