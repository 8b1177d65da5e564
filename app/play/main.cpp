// escape-play: the game without a window, on its virtual clock, driven by a play script.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/play/HeadlessGame.h"
#include "app/play/PlayScript.h"
#include "app/play/Player.h"
#include "app/play/ReadNumber.h"

namespace {

// Printed after each command-line complaint, so it carries its own line break.
constexpr const char* kUsage =
    "usage: escape-play [--store DIR] [--seed N] [--shots DIR] [SCRIPT]\n";

struct Options {
    std::string store;  // "" for a fresh temporary folder
    uint32_t seed = 1;
    std::string shots;                  // "" for the working directory
    std::optional<std::string> script;  // standard input when none
};

// Fills `opt`; prints why and returns false on a bad command line.
bool parseArgs(int argc, char* argv[], Options& opt) {
    // Each option takes the argument after it as its value, whatever that looks like: "--store
    // --seed" names a folder "--seed". An option given twice keeps its last value, while a second
    // script name is refused.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--store" || a == "--seed" || a == "--shots") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "escape-play: %s needs a value\n%s", a.c_str(), kUsage);
                return false;
            }
            std::string v = argv[++i];
            if (a == "--store") {
                opt.store = v;
                continue;
            }
            if (a == "--shots") {
                opt.shots = v;
                continue;
            }
            // Parsing straight into the unsigned 32-bit seed makes the type the range check:
            // "4294967295" is taken, while "4294967296", "-1" and "7x" are refused and leave the
            // seed as it was.
            if (!play::readNumber(v, opt.seed)) {
                std::fprintf(stderr, "escape-play: --seed needs a number from 0 to %u\n%s",
                             UINT32_MAX, kUsage);
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // Only arguments of two characters or more count as options here, so a lone "-" goes
            // on to be taken as a script name.
            std::fprintf(stderr, "escape-play: unknown option %s\n%s", a.c_str(), kUsage);
            return false;
        } else if (opt.script) {
            std::fprintf(stderr, "escape-play: one script at most\n%s", kUsage);
            return false;
        } else {
            opt.script = a;
        }
    }
    return true;
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "escape-play-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs a writable,
        // zero-terminated copy of the template. If it fails the constructor throws, the destructor
        // never runs and nothing is removed.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::system_error(errno, std::generic_category(), tmpl);
        path_ = buf.data();
    }
    ~TempDir() {
        // With an error code to fill, a folder that cannot be removed is passed over instead of
        // throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // The object owns its folder; a copy's destructor would remove the folder while the other
    // object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Gives the process's exit code: 0 when nothing failed, 1 when the player counted a failure, 2
// when the script cannot be opened. The whole script is read before a temporary folder is made or
// the game boots.
int run(const Options& opt) {
    std::vector<play::ScriptLine> lines;
    if (opt.script) {
        std::ifstream in(*opt.script);
        if (!in) {
            std::fprintf(stderr, "escape-play: cannot read %s\n", opt.script->c_str());
            return 2;
        }
        lines = play::PlayScript::read(in);
    } else {
        lines = play::PlayScript::read(std::cin);
    }

    // Declared outside the game's block so that the folder outlives the game that stores into it.
    // `storeDir` is a reference into `temp` or `opt`, and both last until the function returns.
    std::optional<TempDir> temp;
    if (opt.store.empty()) temp.emplace();
    const std::string& storeDir = temp ? temp->path() : opt.store;

    int passed = 0, failed = 0;
    int64_t playedMs = 0;
    {
        // The block ends the player and the game before the summary is printed; what the summary
        // needs is copied out first.
        play::HeadlessGame game(storeDir, opt.seed);
        game.boot();
        play::Player player(game, std::cout);
        player.setShotsDir(opt.shots);
        player.run(lines);
        passed = player.passed();
        failed = player.failed();
        playedMs = game.stage().nowMs();
    }
    // Tenths are cut off, not rounded: 12345 ms gives 12, then 123 % 10 = 3, so "12.3 s". The
    // frame benchmarks find the time by the words " failed in " on this last line, so the wording
    // must stay in step with them.
    std::cout << passed << " passed, " << failed << " failed in " << playedMs / 1000 << "."
              << playedMs / 100 % 10 << " s of game time" << std::endl;
    return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) return 2;
    // Catching here also guarantees that the stack unwinds, so a temporary folder is removed when
    // the game throws.
    try {
        return run(opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "escape-play: %s\n", e.what());
        return 2;
    }
}
