/*
 * Feeds hand-built byte strings to rt::soundDataProblem and checks the reason it returns, which is
 * empty for data it accepts. The builders can make a data chunk hold fewer bytes than it
 * announces.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/SoundData.h"

namespace {

// Low byte first, as RIFF stores its sizes: 100 becomes 64 00 00 00 in hex.
std::string le32(uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
}

// A RIFF WAVE file whose data chunk announces `announced` bytes and holds `held`.
std::string wav(uint32_t announced, uint32_t held) {
    std::string fmt = "fmt " + le32(16) + std::string(16, '\1');
    std::string data = "data" + le32(announced) + std::string(held, '\0');
    // The RIFF size counts the bytes really held, so wav(100, 60) gives 4 + 24 + 68 = 96 and only
    // the data chunk's own length is overstated.
    return "RIFF" + le32(static_cast<uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

TEST(SoundData, WholeFilesPassAndCutOnesSayWhy) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // a part of the reason, "" for none
    };
    const Case cases[] = {
        {"whole", wav(100, 100), ""},
        {"cut short", wav(100, 60), "cut short"},
        {"empty", "", "empty"},
        {"no data chunk", "RIFF" + le32(4) + "WAVE", "no sound data"},
        {"not a RIFF file", "OggS and the rest", ""},
    };
    for (const Case& c : cases) {
        std::string why = rt::soundDataProblem(c.bytes);
        // An empty reason needs its own equality check, because find("") succeeds in every string.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(why, "") << c.what;
        } else {
            EXPECT_NE(why.find(c.problem), std::string::npos) << c.what << ": " << why;
        }
    }
}

}  // namespace
