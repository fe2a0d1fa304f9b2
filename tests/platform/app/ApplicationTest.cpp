#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace stin {
namespace {

TEST(Application, only_plain_http_and_https_links_are_opened) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://example.org/page?x=1", true}, {"HTTP://example.org", true},  {"http://", false},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false}, {"https://a.org/ b", false},
        {"https://a.org/\n--flag", false},      {"-https://a.org", false},      {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.safe, Application::isSafeURL(c.url)) << c.url;

    Application::setHeadless(true);
    Log::Capture log;
    EXPECT_TRUE(Application::openURL("https://example.org"));
    EXPECT_TRUE(log.contains("open https://example.org")) << "headless runs log the link instead of opening it";
    EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
    EXPECT_EQ(1, log.count(Log::Level::Error));
}

}  // namespace
}  // namespace stin
