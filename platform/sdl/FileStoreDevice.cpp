/*
 * Keeps each record in its own file and turns every failure into a return value or a line on
 * standard error. The public operations check the name before they build a path from it. Reading
 * and removing hand whatever they cannot treat as a record to setAside(), which shares keepAside()
 * with quarantine(), so doubtful data is renamed rather than deleted. Changes to the directory are
 * followed by syncDir(), so that they too reach the disk.
 */
#include "platform/sdl/FileStoreDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sdlp {

namespace fs = std::filesystem;

FileStoreDevice::FileStoreDevice(std::string dir) : dir_(std::move(dir)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    // An empty directory would make pathOf() give "/name.json", in the root of the file system.
    if (dir_.empty()) dir_ = ".";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Only reported: the object stays usable, and later writes fail with their own message.
    if (ec) {
        std::fprintf(stderr, "store: cannot create '%s' (%s)\n", dir_.c_str(),
                     ec.message().c_str());
    }
}

// Without '/' and '.' a name such as "../x" cannot leave the directory, and no record can have the
// name of a ".tmp" or ".broken-1" file.
bool FileStoreDevice::validName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                  (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!ok) return false;
    }
    return true;
}

bool FileStoreDevice::checkName(const std::string& name, const char* op) const {
    if (validName(name)) return true;
    // The name may be any outside text: show it escaped and cut, on one line.
    std::string shown;
    // Unsigned, so that a byte above 0x7f prints as two hex digits and fits `esc`. A line feed
    // becomes \x0a; the backslash is escaped too, so that text which already holds "\x0a" reads
    // differently.
    for (unsigned char ch : name.substr(0, 80)) {
        if (ch >= 0x20 && ch < 0x7f && ch != '\\') {
            shown += static_cast<char>(ch);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", ch);
            shown += esc;
        }
    }
    if (name.size() > 80) shown += "...";
    std::fprintf(stderr,
                 "store: refused to %s a record named '%s' (names are [A-Za-z0-9_-]{1,64})\n", op,
                 shown.c_str());
    return false;
}

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::optional<std::string> FileStoreDevice::read(const std::string& name) {
    if (!checkName(name, "read")) return std::nullopt;
    std::string path = pathOf(name);
    // Without blocking: a named pipe would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // No such file is the ordinary case of a record not saved yet, so nothing is reported.
        // Other errors move the file away, or the next write() would replace it.
        if (errno == ENOENT) return std::nullopt;
        setAside(name, std::string("cannot be opened (") + std::strerror(errno) + ")");
        return std::nullopt;
    }
    // The type is asked of the open descriptor, not of the path, so it belongs to the very file
    // that is read below.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setAside(name, std::string("is ") + kindOf(st.st_mode));
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    ssize_t n;
    // An interrupted read (EINTR) is tried again; 0 ends the file, and any other error leaves the
    // loop with n below 0.
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out.append(buf, static_cast<size_t>(n));
    // Taken before close(), which may change errno.
    int err = n < 0 ? errno : 0;
    ::close(fd);
    // A file that opens but fails part way is kept for a look like the others, so the next
    // save does not write over what may still be on it.
    if (err) {
        setAside(name, std::string("cannot be read (") + std::strerror(err) + ")");
        return std::nullopt;
    }
    return out;
}

void FileStoreDevice::setAside(const std::string& name, const std::string& why) {
    std::string path = pathOf(name);
    std::string err;
    std::string kept = keepAside(name, err);
    if (kept.empty()) {
        std::fprintf(stderr,
                     "store: '%s' %s and could not be set aside (%s); it is left as it is\n",
                     path.c_str(), why.c_str(), err.c_str());
    } else {
        std::fprintf(stderr, "store: '%s' %s; set aside as '%s', the game starts without it\n",
                     path.c_str(), why.c_str(), kept.c_str());
    }
}

bool FileStoreDevice::write(const std::string& name, const std::string& bytes) {
    if (!checkName(name, "write")) return false;
    std::string path = pathOf(name);
    std::string tmp = path + ".tmp";
    // A leftover temporary file is never read; whatever stands there (a named pipe too) goes,
    // and the new one is made afresh, so opening it never blocks.
    ::unlink(tmp.c_str());
    // O_EXCL insists on a new file: if something still stands there, such as a directory that
    // unlink() cannot remove, the save fails and the old record is untouched.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "store: cannot save '%s': cannot create '%s' (%s)\n", path.c_str(),
                     tmp.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // One call may take fewer bytes than asked: of 10000 bytes it may write 4096, and the next
        // round goes on from there.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The bytes must be on the disk before the rename; otherwise a power cut could leave the new
    // name on an empty or partial file.
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    // close() stands first so that it runs even after a failed write; its own error also fails the
    // save.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "store: cannot save '%s': cannot write '%s' (%s)\n", path.c_str(),
                     tmp.c_str(), std::strerror(err ? err : errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!beforeReplace(tmp)) return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "store: cannot save '%s': cannot replace it (%s)\n", path.c_str(),
                     std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the rename itself last through a power cut; the fsync above covered only the file's
    // contents.
    syncDir();
    return true;
}

void FileStoreDevice::remove(const std::string& name) {
    if (!checkName(name, "remove")) return;
    std::string path = pathOf(name);
    struct stat st {};
    // lstat() does not follow links, so a link in the record's place is judged and deleted itself,
    // and its target stays.
    if (::lstat(path.c_str(), &st) != 0) {
        // A record that is already gone counts as removed, without a message.
        if (errno != ENOENT)
            std::fprintf(stderr, "store: cannot remove '%s' (%s)\n", path.c_str(),
                         std::strerror(errno));
        return;
    }
    // Only a record file (or a link standing in its place) is deleted; anything else that took
    // the record's name is kept.
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        setAside(name, std::string("is ") + kindOf(st.st_mode));
        return;
    }
    if (::unlink(path.c_str()) != 0) {
        std::fprintf(stderr, "store: cannot remove '%s' (%s)\n", path.c_str(),
                     std::strerror(errno));
        return;
    }
    syncDir();
}

std::string FileStoreDevice::quarantine(const std::string& name) {
    if (!checkName(name, "quarantine")) return "";
    std::string err;
    std::string kept = keepAside(name, err);
    // Both strings empty means there was nothing to keep, which is no error.
    if (kept.empty() && !err.empty())
        std::fprintf(stderr, "store: cannot keep '%s' (%s)\n", pathOf(name).c_str(), err.c_str());
    return kept;
}

std::string FileStoreDevice::keepAside(const std::string& name, std::string& err) {
    std::string path = pathOf(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "";
    for (int n = 1; n < 100000; ++n) {
        std::string kept = name + ".broken-" + std::to_string(n) + ".json";
        std::string keptPath = dir_ + "/" + kept;
        // rename() would replace an existing file, so a number is used only when lstat() says that
        // nothing has that name. With .broken-1 and .broken-2 present the file becomes .broken-3;
        // a name that cannot be examined is passed over as well.
        if (::lstat(keptPath.c_str(), &st) == 0 || errno != ENOENT) continue;
        if (std::rename(path.c_str(), keptPath.c_str()) != 0) {
            err = std::string("as '") + kept + "': " + std::strerror(errno);
            return "";
        }
        syncDir();
        return kept;
    }
    err = "no free name";
    return "";
}

// Best effort: by now the change has been made, so a failure here is not passed on.
void FileStoreDevice::syncDir() const {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace sdlp
