// Saved-record files that cannot be read as a record: each is refused with one line on standard
// error, kept beside the store under a new name, and the level starts without it; nothing blocks.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "GameWorld.h"
#include "app/common/GameHost.h"
#include "platform/sdl/FileStoreDevice.h"
#include "runtime/TestServices.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

namespace fs = std::filesystem;

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

fs::file_type typeOf(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type();
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("escape-records-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(RecordFileTest, BadRecordFilesAreSetAsideAndReportedOnce) {
    const std::string record = dir_.string() + "/tovrilka22.json";
    const std::string deep = R"({"format": "escape-record", "version": 1, "data": {"a": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        fs::file_type kept;
        bool readableByRoot;
    };
    const Case cases[] = {
        {"nested thousands of levels deep", [&](const std::string& p) { put(p, deep); },
         fs::file_type::regular, false},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo, false},
        {"a directory",
         [](const std::string& p) {
             fs::create_directory(p);
             put(fs::path(p) / "inside", "kept too");
         },
         fs::file_type::directory, false},
        {"a file without read permission",
         [&](const std::string& p) {
             put(p, "{}");
             fs::permissions(p, fs::perms::none);
         },
         fs::file_type::regular, true},
        // A link to a regular file whose read fails for every user, root too: reading a
        // process's own memory at address 0 ends in an I/O error.
        {"a file whose read fails",
         [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
         fs::file_type::symlink, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readableByRoot && ::geteuid() == 0) continue;  // root reads it all the same
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_NO_FATAL_FAILURE(c.make(record));

        sdlp::FileStoreDevice device(dir_.string());
        rt::RecordingSound sound;
        rt::FakeApp app;
        rt::NullAds ads;
        gametest::resetShellState();
        app::GameHost host(app::GameHost::defaultAssetsDir(),
                           app::PlatformServices{&sound, &device, &app, &ads, nullptr});
        host.boot();
        shell::Ads& shell = *host.shell();
        shell.gotoAndStop(4);
        shell::MyVar::ntmc = 1;
        ::testing::internal::CaptureStderr();
        shell.LoadCompleteFun();
        const std::string err = ::testing::internal::GetCapturedStderr();
        host.stage().advanceMs(150);
        level::Level* lvl = shell.currentSWF();
        ASSERT_NE(lvl, nullptr);

        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("tovrilka22"), std::string::npos) << err;
        EXPECT_EQ(lvl->clip("loadbtn")->currentFrame(), 2);  // nothing to continue
        EXPECT_EQ(typeOf(record), fs::file_type::not_found);
        const fs::path kept = dir_ / "tovrilka22.broken-1.json";
        EXPECT_EQ(typeOf(kept), c.kept);

        // A new game clears the record and saves a new one; what was set aside stays.
        gametest::tap(host.stage(), *lvl->child("play_btn"));
        lvl->saveFun();
        EXPECT_EQ(typeOf(record), fs::file_type::regular);
        EXPECT_EQ(typeOf(kept), c.kept);
    }
}

}  // namespace
