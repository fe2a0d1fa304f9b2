/*
 * Checks the integer arrays that PlayerPrefsX keeps as text in the store. Good values must survive
 * writing and reading without a log line, a missing key reads as empty in silence, and a damaged
 * one reads as empty with a single error.
 */
#include "progression/PlayerPrefsX.h"

#include <climits>
#include <functional>

#include "StoreFixture.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace stin {
namespace {

using PlayerPrefsXTest = test::WithStore;

TEST_F(PlayerPrefsXTest, stores_the_base64_of_the_tagged_little_endian_block_and_reads_it_back) {
    struct Case {
        std::vector<int> values;
        const char* text;
    } cases[] = {
        {{}, "AQ=="},
        {{1, 0}, "AQEAAAAAAAAA"},
        {{258}, "AQIBAAA="},
        {{-1, INT_MIN, INT_MAX}, "Af////8AAACA////fw=="},
        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "AQEAAAAAAAAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
    };
    Log::Capture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(PlayerPrefsX::SetIntArray("pole", c.values));
        EXPECT_EQ(Prefs::getString("pole"), c.text);
        EXPECT_EQ(PlayerPrefsX::GetIntArray("pole"), c.values);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsXTest, a_missing_key_reads_empty_without_complaint) {
    Log::Capture log;
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("bowsPole").empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsXTest, a_broken_value_reads_empty_with_one_error_line) {
    struct Case {
        const char* name;
        std::function<void()> store;
        const char* error;
    } cases[] = {
        {"six bytes", [] { Prefs::setString("pole", "AQIDBAUG"); }, "Corrupt preference file for pole"},
        {"no bytes", [] { Prefs::setString("pole", ""); }, "Corrupt preference file for pole"},
        {"not Base64", [] { Prefs::setString("pole", "AQ=!"); }, "Corrupt preference file for pole"},
        {"an integer", [] { Prefs::setInt("pole", 5); }, "Corrupt preference file for pole"},
        {"tag 2", [] { Prefs::setString("pole", "AgEAAAA="); }, "pole is not a Int32 array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is stored before the capture begins, so the one line counted below comes from
        // reading.
        c.store();
        Log::Capture log;
        EXPECT_TRUE(PlayerPrefsX::GetIntArray("pole").empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
        EXPECT_EQ(log.lines()[0].text, c.error);
    }
}

}  // namespace
}  // namespace stin
