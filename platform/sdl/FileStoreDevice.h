#pragma once

#include <optional>
#include <string>

#include "runtime/Services.h"

namespace sdlp {

// Saved records as files: record `name` lives in `<dir>/<name>.json`. Names must match
// [A-Za-z0-9_-]{1,64}; any other name is refused (so no outside text can change the path).
// Only regular files are read or removed, and nothing blocks: anything else standing at a
// record's path (a directory, a named pipe, a file that cannot be opened) is set aside as by
// quarantine(), with one line on standard error, and the record reads as none.
// write() is atomic: the bytes go to `<name>.json.tmp`, are flushed to the disk, and the file is
// renamed over the old one; the directory is then synced. A crash leaves the old record or the
// new one; a leftover .tmp is never read and the next write replaces it.
class FileStoreDevice : public rt::StoreDevice {
public:
    // Creates the directory when it is missing.
    explicit FileStoreDevice(std::string dir);

    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& bytes) override;
    void remove(const std::string& name) override;
    // Renames the record's file to `<name>.broken-<N>.json` (the first free N from 1) and
    // returns that file name; "" when there was nothing to keep or the rename failed.
    std::string quarantine(const std::string& name) override;

    const std::string& dir() const { return dir_; }
    std::string pathOf(const std::string& name) const { return dir_ + "/" + name + ".json"; }
    static bool validName(const std::string& name);

protected:
    // Called between the flushed temporary file and its rename; returning false ends the write
    // there, as a crash would (the temporary file stays). Tests use it.
    virtual bool beforeReplace(const std::string& tmpPath) {
        (void)tmpPath;
        return true;
    }

private:
    bool checkName(const std::string& name, const char* op) const;
    // Renames the record's path to the first free `<name>.broken-<N>.json`; "" and `err` set
    // when that failed, "" alone when nothing stands there.
    std::string keepAside(const std::string& name, std::string& err);
    // keepAside() with one line on standard error saying why and where it went.
    void setAside(const std::string& name, const std::string& why);
    void syncDir() const;

    std::string dir_;
};

}  // namespace sdlp
