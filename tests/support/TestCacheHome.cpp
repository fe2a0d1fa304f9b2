// Every `stin` a test starts keeps its cache and reads its player settings in folders of this test
// program's own, never in those of the user who runs the tests ($XDG_CACHE_HOME and $XDG_CONFIG_HOME
// are inherited by the programs it starts).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TestCacheHome final : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "stin-cache-XXXXXX").string();
        if (!mkdtemp(pattern.data())) FAIL() << "cannot make a temporary cache folder";
        m_dir = pattern;
        setenv("XDG_CACHE_HOME", m_dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }

private:
    std::string m_dir;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new TestCacheHome);

}  // namespace
