#include "platform/scene/JsonFile.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/RegularFile.h"

namespace stin {

namespace {

// Builds the document in the one pass over the text, and stops at the first value nested too deep or
// number out of range knowing the JSON path of it, which the parser alone does not tell.
class Reader final : public nlohmann::json_sax<Json> {
public:
    explicit Reader(Json& root) : m_root(root) {}

    std::string error;      // empty while all is well
    std::size_t byte = 0;   // where a syntax error was found

    bool null() override { return value(nullptr); }
    bool boolean(bool b) override { return value(b); }
    bool number_integer(number_integer_t n) override { return value(n); }
    bool number_unsigned(number_unsigned_t n) override { return value(n); }
    bool number_float(number_float_t n, const string_t&) override { return value(n); }
    bool string(string_t& s) override { return value(std::move(s)); }
    bool binary(binary_t& b) override { return value(Json::binary(std::move(b))); }
    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        m_stack.back().key = k;
        m_element = &(*m_stack.back().node)[k];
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
        // The open array or object. An array grows only while it is the innermost one open, so the
        // pointers to elements of arrays further out stay good.
        Json* node = nullptr;
    };

    static std::string detail(const std::string& what) {
        std::size_t dash = what.find(" - ");
        if (dash != std::string::npos) return what.substr(dash + 3);
        std::size_t bracket = what.find("] ");
        return bracket == std::string::npos ? what : what.substr(bracket + 2);
    }

    // Where the next value goes: the root, the end of the open array, or the open object's last key.
    Json* place(Json v) {
        if (m_stack.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Level& top = m_stack.back();
        if (!top.array) {
            *m_element = std::move(v);
            return m_element;
        }
        top.node->push_back(std::move(v));
        return &top.node->back();
    }
    bool value(Json v) {
        place(std::move(v));
        count();
        return true;
    }
    void count() {
        if (!m_stack.empty() && m_stack.back().array) ++m_stack.back().next;
    }
    bool open(bool array) {
        if (static_cast<int>(m_stack.size()) >= kMaxJsonDepth) {
            error = path() + ": arrays and objects nest more than " + std::to_string(kMaxJsonDepth) + " levels deep";
            return false;
        }
        Json* node = place(array ? Json::array() : Json::object());
        m_stack.push_back({array, 0, {}, node});
        return true;
    }
    bool close() {
        m_stack.pop_back();
        count();
        return true;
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

    Json& m_root;
    Json* m_element = nullptr;  // the value of the open object's last key
    std::vector<Level> m_stack;
};

}  // namespace

Status readJsonText(const std::string& path, std::string& text) {
    const FileRead r = readRegularFile(path, kMaxJsonFileBytes, text);
    switch (r.fault) {
        case FileRead::Fault::None: return Status::success();
        case FileRead::Fault::NotRegular: return Status::fail(path + ": not a regular file");
        case FileRead::Fault::TooLarge:
            return Status::fail(path + ": larger than the " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB a file may hold");
        case FileRead::Fault::Missing:
        case FileRead::Fault::Unreadable: break;
    }
    return Status::fail(path + ": cannot be read (" + r.reason + ")");
}

Status readJsonFile(const std::string& path, Json& out) {
    out = Json();
    std::string text;
    if (Status s = readJsonText(path, text); !s) return s;
    return parseJsonText(text, path, out);
}

Status parseJsonText(const std::string& text, const std::string& path, Json& out) {
    out = Json();
    Reader reader(out);
    if (!Json::sax_parse(text, &reader) || !reader.error.empty()) {
        out = Json();
        if (reader.error.empty()) return Status::fail(path + ": not valid JSON");
        if (reader.byte == 0) return Status::fail(path + ": " + reader.error);
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < reader.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return Status::fail(path + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                            reader.error);
    }
    return Status::success();
}

}  // namespace stin
