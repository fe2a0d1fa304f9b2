#pragma once
#include <string>
#include <string_view>

namespace stin::Application {

void quit();
bool headless();
void setHeadless(bool on);

// Opens an outside link in the user's browser. Only http and https links are opened, and the opener is
// started directly, never through a shell. Headless runs log the link instead. False if refused.
bool openURL(std::string_view url);
bool isSafeURL(std::string_view url);

// Values of content/settings.json by dotted key ("links.facebook"); "" when missing.
std::string setting(std::string_view key);

}  // namespace stin::Application
