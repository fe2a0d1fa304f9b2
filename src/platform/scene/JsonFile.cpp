#include "platform/scene/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace stin {

namespace {

// A first pass over the text that builds nothing: it stops at the first value nested too deep or
// number out of range and knows the JSON path of it, which the parser alone does not tell.
class Checker final : public nlohmann::json_sax<Json> {
public:
    std::string error;      // empty while all is well
    std::size_t byte = 0;   // where a syntax error was found

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        m_stack.back().key = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        if (e.id == 406) {
            // "number overflow parsing '1e400'": the number is the value the path leads to.
            error = path() + ": " + detail(what) + " (the largest is about 1.8e308)";
        } else {
            byte = position;
            error = detail(what);
        }
        return false;
    }

private:
    struct Level {
        bool array;
        std::size_t next = 0;  // the index of the array's next element
        std::string key;
    };

    static std::string detail(const std::string& what) {
        std::size_t dash = what.find(" - ");
        if (dash != std::string::npos) return what.substr(dash + 3);
        std::size_t bracket = what.find("] ");
        return bracket == std::string::npos ? what : what.substr(bracket + 2);
    }

    bool value() {
        if (!m_stack.empty() && m_stack.back().array) ++m_stack.back().next;
        return true;
    }
    bool open(bool array) {
        if (static_cast<int>(m_stack.size()) >= kMaxJsonDepth) {
            error = path() + ": arrays and objects nest more than " + std::to_string(kMaxJsonDepth) + " levels deep";
            return false;
        }
        m_stack.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        m_stack.pop_back();
        return value();
    }
    // The path of the value being read: an array counts an element once it has been read whole.
    std::string path() const {
        std::string out;
        for (const Level& l : m_stack) {
            out += '/';
            out += l.array ? std::to_string(l.next) : jsonPointerToken(l.key);
        }
        return out.empty() ? "/" : out;
    }

    std::vector<Level> m_stack;
};

Status readText(const std::string& path, std::string& text) {
    // Not blocking at open: a FIFO without a writer would wait here for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Status::fail(path + ": cannot be read (" + std::strerror(errno) + ")");
    struct stat st {};
    Status s;
    if (fstat(fd, &st) != 0) s = Status::fail(path + ": cannot be read (" + std::strerror(errno) + ")");
    else if (!S_ISREG(st.st_mode)) s = Status::fail(path + ": not a regular file");
    else if (static_cast<unsigned long long>(st.st_size) > kMaxJsonFileBytes)
        s = Status::fail(path + ": larger than the " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB a file may hold");
    if (!s) {
        ::close(fd);
        return s;
    }
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            s = Status::fail(path + ": cannot be read (" + std::strerror(errno) + ")");
            break;
        }
        if (n == 0) break;  // it shrank while we read; parse what is there
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    ::close(fd);
    return s;
}

}  // namespace

Status readJsonFile(const std::string& path, Json& out) {
    out = Json();
    std::string text;
    if (Status s = readText(path, text); !s) return s;
    Checker check;
    if (!Json::sax_parse(text, &check) || !check.error.empty()) {
        if (check.error.empty()) return Status::fail(path + ": not valid JSON");
        if (check.byte == 0) return Status::fail(path + ": " + check.error);
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < check.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return Status::fail(path + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                            check.error);
    }
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) return Status::fail(path + ": not valid JSON");
    return Status::success();
}

}  // namespace stin
