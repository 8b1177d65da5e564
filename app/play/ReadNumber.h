#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace play {

// Reads the whole of `text` as one number of type T: no blanks, nothing after it. False, with
// `out` left as it was, when the text is not such a number or the number does not fit.
template <class T>
bool readNumber(const std::string& text, T& out) {
    T v{};
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return false;
    out = v;
    return true;
}

}  // namespace play
