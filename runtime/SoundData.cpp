/*
 * Walks the chunks of a RIFF WAVE file from byte 12 and returns the first problem met, or an empty
 * string on reaching sound data that follows its format.
 */
#include "runtime/SoundData.h"

#include <cstdint>

namespace rt {

namespace {
uint32_t le32(const std::string& b, size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from sign-extending into the higher
    // bits.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
}  // namespace

std::string soundDataProblem(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) {
        return bytes.empty() ? "the file is empty" : "";
    }
    if (bytes.compare(8, 4, "WAVE") != 0) return "";
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint64_t size = le32(bytes, at + 4);
        // Summed in 64 bits, so a huge announced size cannot wrap round and pass the check below.
        uint64_t end = at + 8 + size;
        std::string id = bytes.substr(at, 4);
        if (end > bytes.size()) {
            return "its \"" + id + "\" chunk announces " + std::to_string(size) +
                   " bytes but the file holds " + std::to_string(bytes.size() - at - 8) +
                   " (cut short)";
        }
        if (id == "fmt ") format = true;
        if (id == "data") return format ? "" : "its sound data comes before its format";
        // A 5-byte chunk at 12 ends at 25, so the next header is read at 26.
        at = static_cast<size_t>(end + (size & 1));  // chunks are padded to even sizes
    }
    return "it has no sound data";
}

}  // namespace rt
