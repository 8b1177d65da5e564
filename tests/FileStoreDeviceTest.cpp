/*
 * Runs the file-backed store device against real directories and checks both what its calls return
 * and what they leave on disk. The fixture hands each test an unused path without creating it, so
 * constructing a device has to make the folder before anything else can be put there. Reads and
 * writes go through the device, while two small helpers reach the same files directly to compare
 * bytes or plant leftovers. A record named save lives in save.json and is written by way of
 * save.json.tmp; the interruption tests rest on the old file staying the record until the rename.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/FileStoreDevice.h"
#include "runtime/LocalStore.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards.
class FileStoreDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared by all tests of the process. Together with the process id it keeps repeated runs
        // of one test, and test processes running side by side, in different folders.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("escape-store-" + std::to_string(::getpid()) + "-" +
                                            info->name() + "-" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left. The folder is not created
        // again here; that is left to the device.
        fs::remove_all(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup does not fail a test
        // that passed.
        fs::remove_all(dir_, ec);
    }

    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // so a comparison with expected contents also fails when the file is missing.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Does not create the parent folder: callers construct a device or create the directory first.
    static void put(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path dir_;
};

TEST_F(FileStoreDeviceTest, CreatesItsDirectory) {
    // Neither "a" nor its parent exists yet, so the constructor has to create the whole chain and
    // not just the last folder.
    sdlp::FileStoreDevice dev((dir_ / "a" / "b").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b"));
    EXPECT_TRUE(dev.write("save", "{}"));
    EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "save.json"));
}

TEST_F(FileStoreDeviceTest, RoundTrip) {
    sdlp::FileStoreDevice dev(dir_.string());
    EXPECT_FALSE(dev.read("level1").has_value());
    // The newline and the NUL in the middle catch a text-mode or C-string path: the latter would
    // stop at the closing brace and lose "tail". The NUL is appended as a char because a literal
    // converted to a string would end there.
    const std::string bytes = std::string("{\"a\":1,\n\"b\":\"x\"}") + '\0' + "tail";
    ASSERT_TRUE(dev.write("level1", bytes));
    auto back = dev.read("level1");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bytes);
    EXPECT_EQ(slurp(dir_ / "level1.json"), bytes);
    EXPECT_FALSE(fs::exists(dir_ / "level1.json.tmp"));

    // Six bytes over a record of 21: anything left of the longer one would show up in the next
    // read.
    ASSERT_TRUE(dev.write("level1", "second"));
    EXPECT_EQ(dev.read("level1").value_or(""), "second");

    // Another device on the same folder sees the same record.
    sdlp::FileStoreDevice again(dir_.string());
    EXPECT_EQ(again.read("level1").value_or(""), "second");

    dev.remove("level1");
    EXPECT_FALSE(dev.read("level1").has_value());
    EXPECT_FALSE(fs::exists(dir_ / "level1.json"));
    dev.remove("level1");  // removing nothing is fine
}

TEST_F(FileStoreDeviceTest, EmptyRecord) {
    sdlp::FileStoreDevice dev(dir_.string());
    // An empty record is still a record: the read must give an empty string, not the "no value"
    // that a missing file gives.
    ASSERT_TRUE(dev.write("e", ""));
    auto back = dev.read("e");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, "");
}

TEST_F(FileStoreDeviceTest, InterruptedWriteLeavesTheOldRecord) {
    sdlp::FileStoreDevice dev(dir_.string());
    ASSERT_TRUE(dev.write("save", "old record"));
    // A write that died before its rename leaves a partial temporary file behind.
    put(dir_ / "save.json.tmp", "new rec");
    EXPECT_EQ(dev.read("save").value_or(""), "old record");
    // The next write replaces the leftover and the record.
    ASSERT_TRUE(dev.write("save", "newer record"));
    EXPECT_EQ(dev.read("save").value_or(""), "newer record");
    EXPECT_FALSE(fs::exists(dir_ / "save.json.tmp"));
}

// A device whose writes can stop, as a crash would, once the new bytes are on the disk but
// before they replace the record.
class CrashingDevice : public sdlp::FileStoreDevice {
public:
    using FileStoreDevice::FileStoreDevice;
    // Set between two flushes, so that one device first saves normally and then stops.
    bool crash = false;
    // The path last passed to the hook, which shows where the new bytes were written.
    std::string tmpSeen;

protected:
    // Returning false makes the write stop short of the rename and report failure, which reaches
    // the caller as a false flush().
    bool beforeReplace(const std::string& tmpPath) override {
        tmpSeen = tmpPath;
        return !crash;
    }
};

TEST_F(FileStoreDeviceTest, FlushInterruptedBeforeTheRenameLeavesTheOldRecord) {
    CrashingDevice dev(dir_.string());
    {
        // The block ends this store before the folder is opened again below, so the second store
        // has to load the record from disk.
        rt::LocalStore store(dev);
        rt::SharedRecord& rec = store.open("save");
        rec.set("score", rt::Value(10));
        ASSERT_TRUE(rec.flush());
        const std::string before = slurp(dir_ / "save.json");

        rec.set("score", rt::Value(99));
        rec.set("extra", rt::Value("x"));
        dev.crash = true;
        EXPECT_FALSE(rec.flush());
        // The new bytes went to the temporary file only.
        EXPECT_EQ(slurp(dir_ / "save.json"), before);
        EXPECT_EQ(dev.tmpSeen, (dir_ / "save.json.tmp").string());
        // Finding 99 here shows that the new bytes were written before the stop; a flush that
        // failed earlier would also have left save.json unchanged.
        EXPECT_NE(slurp(dir_ / "save.json.tmp").find("99"), std::string::npos);
    }
    // The next run reads the old record.
    sdlp::FileStoreDevice fresh(dir_.string());
    rt::LocalStore store(fresh);
    rt::SharedRecord& rec = store.open("save");
    // The old record has to parse as well as exist. Score 10 without "extra" then shows that
    // neither of the two later changes got through.
    EXPECT_EQ(rec.loadError(), "");
    EXPECT_EQ(rec.get("score"), rt::Value(10));
    EXPECT_FALSE(rec.has("extra"));
}

TEST_F(FileStoreDeviceTest, LeftoverTmpWithoutRecordReadsAsNone) {
    sdlp::FileStoreDevice dev(dir_.string());
    // Only the temporary file exists, as after a first save that never finished; it must not be
    // taken for the record.
    put(dir_ / "fresh.json.tmp", "half");
    EXPECT_FALSE(dev.read("fresh").has_value());
}

TEST_F(FileStoreDeviceTest, RefusesNamesThatLeaveTheFolder) {
    // The store sits one level down, so "../outside" names a real file planted beside it and an
    // escape would still stay inside the test's own folder.
    sdlp::FileStoreDevice dev((dir_ / "store").string());
    put(dir_ / "outside.json", "outside");
    // Besides paths, the list has a dot, a space, non-ASCII bytes, the empty name and one
    // character over the limit of 64. The last entry passes its length of 3, since the string
    // would otherwise end at the NUL and become the valid name "a".
    const std::vector<std::string> bads = {"../outside",
                                           "..",
                                           "a/b",
                                           "/etc/passwd",
                                           "sub/../x",
                                           "",
                                           "a.b",
                                           "a b",
                                           "\xc3\xa9t\xc3\xa9",
                                           std::string(65, 'a'),
                                           std::string("a\0b", 3)};
    for (const std::string& bad : bads) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sdlp::FileStoreDevice::validName(bad));
        EXPECT_FALSE(dev.write(bad, "x"));
        EXPECT_FALSE(dev.read(bad).has_value());
        // Returns nothing to check; the planted file and the empty store folder after the loop
        // show that it touched nothing.
        dev.remove(bad);
        EXPECT_EQ(dev.quarantine(bad), "");
    }
    EXPECT_EQ(slurp(dir_ / "outside.json"), "outside");
    EXPECT_TRUE(fs::is_empty(dir_ / "store"));
    EXPECT_TRUE(sdlp::FileStoreDevice::validName(std::string(64, 'z')));
    EXPECT_TRUE(sdlp::FileStoreDevice::validName("Level_2-save"));
}

// What stands at the temporary file's or the record's path: a save over it either goes through
// or says so in one line and leaves the old record as it was; none blocks.
TEST_F(FileStoreDeviceTest, SaveOverWhatIsNotAFile) {
    struct Case {
        const char* name;
        const char* at;  // the path taken, in the store folder
        bool fifo;       // a named pipe there, else a directory holding a file
        // Whether the write is expected to succeed; this also decides how many lines it may print.
        bool saved;
    };
    const Case cases[] = {
        {"a pipe as the temporary file", "save.json.tmp", true, true},
        {"a directory as the temporary file", "save.json.tmp", false, false},
        {"a directory as the record", "save.json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves a pipe's replacement or a directory at these names, so each one
        // starts from nothing.
        fs::remove_all(dir_);
        sdlp::FileStoreDevice dev(dir_.string());
        const fs::path at = dir_ / c.at;
        // With a directory in the record's place there can be no old record, so the directory's
        // contents are checked instead.
        const bool overRecord = at == dir_ / "save.json";
        if (!overRecord) {
            ASSERT_TRUE(dev.write("save", "old record"));
        }
        if (c.fifo) {
            // Opening a pipe for writing normally waits for a reader, and there is none here: a
            // write that simply opened this path would hang the test.
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        } else {
            fs::create_directory(at);
            // A directory with something in it cannot be removed or replaced by a plain rename, so
            // the write has to deal with the failure.
            put(at / "inside", "x");
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(dev.write("save", "new record"), c.saved);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.saved ? 0 : 1) << err;
        if (overRecord) {
            EXPECT_EQ(slurp(at / "inside"), "x");
        } else {
            EXPECT_EQ(slurp(dir_ / "save.json"), c.saved ? "new record" : "old record");
        }
    }
}

// Clearing a record deletes a record file only; a directory that took its name is kept aside.
TEST_F(FileStoreDeviceTest, RemoveKeepsWhatIsNotAFile) {
    sdlp::FileStoreDevice dev(dir_.string());
    fs::create_directory(dir_ / "save.json");
    ::testing::internal::CaptureStderr();
    // The directory gets the same kind of name that quarantine gives, and the move is reported in
    // one line.
    dev.remove("save");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(dir_ / "save.json"));
    EXPECT_TRUE(fs::is_directory(dir_ / "save.broken-1.json"));
}

TEST_F(FileStoreDeviceTest, QuarantineKeepsTheBytesUnderANewName) {
    sdlp::FileStoreDevice dev(dir_.string());
    // Quarantine renames the record, so its bytes stay readable under the returned name while the
    // record itself reads as missing.
    ASSERT_TRUE(dev.write("save", "garbage 1"));
    EXPECT_EQ(dev.quarantine("save"), "save.broken-1.json");
    EXPECT_FALSE(dev.read("save").has_value());
    EXPECT_EQ(slurp(dir_ / "save.broken-1.json"), "garbage 1");

    // Number 1 is taken by now, so the second record gets 2 and the first one's bytes stay as they
    // were.
    ASSERT_TRUE(dev.write("save", "garbage 2"));
    EXPECT_EQ(dev.quarantine("save"), "save.broken-2.json");
    EXPECT_EQ(slurp(dir_ / "save.broken-1.json"), "garbage 1");
    EXPECT_EQ(slurp(dir_ / "save.broken-2.json"), "garbage 2");

    // The first free number is taken.
    fs::remove(dir_ / "save.broken-1.json");
    // With 1 free and 2 still there the result is 1: the search starts from the bottom and does
    // not go one past the highest number.
    ASSERT_TRUE(dev.write("save", "garbage 3"));
    EXPECT_EQ(dev.quarantine("save"), "save.broken-1.json");
    EXPECT_EQ(slurp(dir_ / "save.broken-1.json"), "garbage 3");

    // Nothing to keep.
    EXPECT_EQ(dev.quarantine("save"), "");
}

}  // namespace
