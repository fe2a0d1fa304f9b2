#include "platform/scene/Content.h"

#include <cstdlib>

namespace stin::Content {

namespace {
std::string& current() {
    static std::string d = [] {
        const char* env = std::getenv("STIN_CONTENT");
        return std::string(env && *env ? env : STIN_DEFAULT_CONTENT_DIR);
    }();
    return d;
}
}  // namespace

const std::string& dir() { return current(); }
void setDir(std::string d) { current() = std::move(d); }
std::string path(const std::string& relative) { return current() + "/" + relative; }

}  // namespace stin::Content
