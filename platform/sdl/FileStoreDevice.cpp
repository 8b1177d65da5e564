#include "platform/sdl/FileStoreDevice.h"

#include <fcntl.h>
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
    if (dir_.empty()) dir_ = ".";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        std::fprintf(stderr, "store: cannot create '%s' (%s)\n", dir_.c_str(),
                     ec.message().c_str());
    }
}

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

std::optional<std::string> FileStoreDevice::read(const std::string& name) {
    if (!checkName(name, "read")) return std::nullopt;
    std::string path = pathOf(name);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "store: cannot open '%s' (%s)\n", path.c_str(),
                         std::strerror(errno));
        }
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        std::fprintf(stderr, "store: cannot read '%s'\n", path.c_str());
        return std::nullopt;
    }
    return out;
}

bool FileStoreDevice::write(const std::string& name, const std::string& bytes) {
    if (!checkName(name, "write")) return false;
    std::string path = pathOf(name);
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "store: cannot create '%s' (%s)\n", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(fileno(f)) == 0;
    int err = ok ? 0 : errno;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "store: cannot write '%s' (%s)\n", tmp.c_str(),
                     std::strerror(err ? err : errno));
        std::remove(tmp.c_str());
        return false;
    }
    if (!beforeReplace(tmp)) return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "store: cannot replace '%s' (%s)\n", path.c_str(),
                     std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    syncDir();
    return true;
}

void FileStoreDevice::remove(const std::string& name) {
    if (!checkName(name, "remove")) return;
    std::string path = pathOf(name);
    if (std::remove(path.c_str()) != 0) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "store: cannot remove '%s' (%s)\n", path.c_str(),
                         std::strerror(errno));
        }
        return;
    }
    syncDir();
}

std::string FileStoreDevice::quarantine(const std::string& name) {
    if (!checkName(name, "quarantine")) return "";
    std::string path = pathOf(name);
    std::error_code ec;
    if (!fs::exists(path, ec)) return "";
    for (int n = 1; n < 100000; ++n) {
        std::string kept = name + ".broken-" + std::to_string(n) + ".json";
        std::string keptPath = dir_ + "/" + kept;
        if (fs::exists(keptPath, ec) || ec) continue;
        if (std::rename(path.c_str(), keptPath.c_str()) != 0) {
            std::fprintf(stderr, "store: cannot keep '%s' as '%s' (%s)\n", path.c_str(),
                         kept.c_str(), std::strerror(errno));
            return "";
        }
        syncDir();
        return kept;
    }
    std::fprintf(stderr, "store: no free name to keep '%s'\n", path.c_str());
    return "";
}

void FileStoreDevice::syncDir() const {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace sdlp
