// Every `stin` a test starts keeps its cache in a folder of this test program's own, never in the
// cache of the user who runs the tests ($XDG_CACHE_HOME is inherited by the programs it starts).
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
