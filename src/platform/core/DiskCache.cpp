/*
 * Keeps computed data in files, one per name, and hands it back only under the key it was stored
 * with. Writing puts a header of magic, format, key, size and checksum before the payload, in a
 * temporary file that is then renamed over the entry. Reading checks the header against the
 * contents and returns false on a mismatch, so that the data is made again. An empty folder name,
 * the state before setDir, turns the cache off.
 */
#include "platform/core/DiskCache.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/core/ByteStream.h"
#include "platform/core/Hash64.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UserFolders.h"

namespace stin::DiskCache {

namespace fs = std::filesystem;

namespace {

// The file's own layout; what an entry holds is versioned by its key.
constexpr char kMagic[8] = {'S', 'T', 'I', 'N', 'C', 'A', 'C', 'H'};
constexpr std::uint32_t kFormat = 1;
// 8 + 4 + 8 + 8 + 8 = 36 bytes: the fields are written one by one, so there is no padding. The
// order in write and read has to stay the same.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 + 8 + 8 + 8;
// Nothing the game keeps comes near; a file past it is not one of ours.
constexpr std::uint64_t kMaxPayloadBytes = 1ull << 30;

std::string& folder() {
    static std::string d;
    return d;
}

std::string safeName(std::string_view name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ? c : '_';
    // Cutting also makes the result differ from the name, so long names with the same first 80
    // characters are told apart by the hash. "a/b" becomes "a_b-" and eight hex digits.
    if (out.size() > 80) out.resize(80);
    // Names that lost characters keep apart by a hash of what they were.
    if (out != name) {
        char tail[20];
        std::snprintf(tail, sizeof tail, "-%08llx", static_cast<unsigned long long>(Hash64().add(name).value() & 0xffffffffu));
        out += tail;
    }
    return out;
}


// What writers of this entry that were killed in the middle left behind.
void removeLeftovers(const std::string& dir, const std::string& prefix) {
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, error)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // Parsing stops at the dash before the counter: ".tmp-1234-0" gives 1234.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 sends nothing and only tests for the process. ESRCH alone means it is gone; a
        // live process of another user fails with EPERM, and its file is kept.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove(e.path(), error);
    }
}

void sayOnce(const std::string& dir, const std::string& why) {
    // One warning per folder for the whole run, since each failing write comes here.
    static std::set<std::string> said;
    if (said.insert(dir).second)
        Log::warning("Cache folder " + quote(dir) + " cannot be written (" + why + "); what is worked out at load is not kept");
}

}  // namespace

const std::string& dir() { return folder(); }
void setDir(std::string dir) { folder() = std::move(dir); }
std::string defaultDir() { return UserFolders::of("XDG_CACHE_HOME", ".cache"); }

std::string fileOf(std::string_view name) { return (fs::path(folder()) / (safeName(name) + ".cache")).string(); }

bool read(std::string_view name, std::uint64_t key, std::string_view what, std::vector<unsigned char>& payload) {
    payload.clear();
    if (folder().empty()) return false;
    const std::string file = fileOf(name);
    std::string bytes, why;
    const FileRead r = readRegularFile(file, kHeaderBytes + kMaxPayloadBytes, bytes);
    if (r.fault == FileRead::Fault::Unreadable) why = "cannot be read: " + r.reason;
    else if (r.fault == FileRead::Fault::NotRegular || r.fault == FileRead::Fault::TooLarge) why = "not a cache file";
    // A fault not named above leaves the reason empty, and the read ends in false without a
    // warning.
    if (r) {
        ByteReader in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        char magic[sizeof kMagic];
        std::uint32_t format = 0;
        std::uint64_t storedKey = 0, size = 0, hash = 0;
        // The reader remembers a failure, so one ok() after all the reads covers them. It is
        // tested first because a short file can leave magic unset.
        in.bytes(magic, sizeof magic);
        in.get(format);
        in.get(storedKey);
        in.get(size);
        in.get(hash);
        if (!in.ok() || std::memcmp(magic, kMagic, sizeof magic) != 0) {
            why = "not a cache file";
        } else if (format != kFormat || storedKey != key) {
            Log::info(std::string(what) + ": the cached copy in " + quote(file) + " is out of date; made again");
            return false;
        } else if (size != bytes.size() - kHeaderBytes) {
            why = "cut short";
        } else if (Hash64().add(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes).value() != hash) {
            why = "its contents do not match their checksum";
        } else {
            payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes), bytes.end());
            return true;
        }
    }
    if (!why.empty()) Log::warning(std::string(what) + ": the cached copy in " + quote(file) + " is damaged (" + why + "); made again");
    return false;
}

void write(std::string_view name, std::uint64_t key, const std::vector<unsigned char>& payload) {
    const std::string dir = folder();
    if (dir.empty()) return;
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) return sayOnce(dir, error.message());
    ByteWriter header;
    header.bytes(kMagic, sizeof kMagic);
    header.put(kFormat);
    header.put(key);
    header.put(static_cast<std::uint64_t>(payload.size()));
    header.put(Hash64().add(payload.data(), payload.size()).value());
    // Beside the entry, so the rename stays within one file system; named by process so that two games
    // writing the same entry each write their own. Not synced: a file a power loss leaves damaged fails
    // its checksum and is made again.
    static unsigned counter = 0;
    const std::string file = fileOf(name);
    removeLeftovers(dir, fs::path(file).filename().string() + ".tmp-");
    const std::string temporary = file + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return sayOnce(dir, std::strerror(errno));
    bool ok = true;
    for (const std::vector<unsigned char>* part : {&header.data(), &payload}) {
        std::size_t done = 0;
        // A write may take only part of the data, so the loop goes on from what is done; an
        // interrupted call is tried again.
        while (ok && done < part->size()) {
            const ssize_t n = ::write(fd, part->data() + done, part->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok = false;
            else done += static_cast<std::size_t>(n);
        }
    }
    // Kept before close, which can overwrite errno.
    const std::string why = ok ? "" : std::strerror(errno);
    // close stands first in the condition, so the descriptor is released even after a failed
    // write, and its own error counts too.
    ok = ::close(fd) == 0 && ok;
    // The rename replaces the entry in one step: a reader finds the old file or the new one, not a
    // half-written one.
    if (ok && std::rename(temporary.c_str(), file.c_str()) == 0) return;
    // Taken before unlink can change errno; an empty reason so far means that close or rename
    // failed.
    const std::string reason = why.empty() ? std::strerror(errno) : why;
    ::unlink(temporary.c_str());
    sayOnce(dir, reason);
}

}  // namespace stin::DiskCache
