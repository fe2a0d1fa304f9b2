#pragma once
// The shipped content as it is, through links, but without one scene: neither its file nor its place in
// the build list, as in a game whose scene is not built yet. For as long as it lives, the content folder
// is that copy.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/Content.h"
#include "platform/scene/FieldJson.h"
#include "support/TempContent.h"

namespace stin::test {

class ContentWithout {
public:
    explicit ContentWithout(const std::string& missing) {
        namespace fs = std::filesystem;
        const fs::path shipped = m_shipped;
        fs::remove_all(m_copy.path("scenes"));
        fs::remove_all(m_copy.path("prefabs"));
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() == "scenes") continue;
            fs::create_directory_symlink(entry.path(), m_copy.path(entry.path().filename().string()));
        }
        fs::create_directories(m_copy.path("scenes"));
        for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
            if (entry.path().filename() != "build.json" && entry.path().stem() != missing)
                fs::create_symlink(entry.path(), m_copy.path("scenes/" + entry.path().filename().string()));
        Json list = Json::parse(std::ifstream(shipped / "scenes" / "build.json"));
        Json kept = Json::array();
        for (const Json& scene : list["scenes"])
            if (scene != missing) kept.push_back(scene);
        list["scenes"] = kept;
        m_copy.write("scenes/build.json", list.dump());
    }

private:
    std::string m_shipped = Content::dir();
    TempContent m_copy;
};

}  // namespace stin::test
