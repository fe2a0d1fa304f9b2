/*
 * Hands each log line to the captures alive at that moment and, while echo is on, to stderr.
 * Captures enter a shared list when built and leave it when destroyed, so with nested ones each
 * stores its own copy.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Time.h"

namespace stin::Log {

namespace {
// The list is built on first use, so a capture made during program start-up finds it ready.
std::vector<Capture*>& captures() {
    static std::vector<Capture*> list;
    return list;
}
bool g_echo = true;
}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    // Reached only by a value outside the enumeration.
    return "info";
}

// The text is copied for each capture and printed by its length, so the view needs no terminating
// zero.
void write(Level level, std::string_view text) {
    for (Capture* c : captures()) c->m_lines.push_back({level, std::string(text), Time::frameCount});
    // Every line the program writes to the terminal starts with its name.
    if (g_echo) std::fprintf(stderr, "stin: %s: %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }
void setEcho(bool on) { g_echo = on; }

Capture::Capture() { captures().push_back(this); }
Capture::~Capture() { std::erase(captures(), this); }

int Capture::count(Level level) const {
    int n = 0;
    for (const Line& l : m_lines) n += l.level == level;
    return n;
}

bool Capture::contains(std::string_view fragment) const {
    for (const Line& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace stin::Log
