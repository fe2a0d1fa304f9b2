#pragma once
// Log lines that tests and the headless runner capture; everything is echoed to stderr unless muted.
#include <string>
#include <string_view>
#include <vector>

namespace stin::Log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
    long frame;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

const char* levelName(Level level);

// Collects every line written while it lives; captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return m_lines; }
    int count(Level level) const;
    bool contains(std::string_view fragment) const;
    void clear() { m_lines.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> m_lines;
};

// Echo to stderr (on by default); the runner and tests turn it off and read the capture instead.
void setEcho(bool on);

}  // namespace stin::Log
