#pragma once
#include <string>

namespace stin {

// An expected failure as a value: ok, or a message that names the file and the fault. Dropping one
// unread is a lost error, so the compiler says so.
struct [[nodiscard]] Status {
    bool ok = true;
    std::string message;
    static Status success() { return {}; }
    static Status fail(std::string m) { return {false, std::move(m)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace stin
