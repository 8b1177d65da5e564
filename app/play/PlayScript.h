#pragma once

#include <cctype>
#include <istream>
#include <string>
#include <vector>

namespace play {

// One word of a script line. Quoted words ("...", with \" and \\ inside) keep their text without
// the quotes; `begin` and `end` delimit the word in the line, so a command can also read the raw
// rest of its line (the JSON value of `expect field`).
struct Token {
    std::string text;
    bool quoted = false;
    size_t begin = 0;
    size_t end = 0;
};

// A line that holds a command: its 1-based number, its text (trimmed) and its words. `error`
// is set when the line cannot be split into words (an unterminated quote, a bad escape); the
// words before the fault are kept.
struct ScriptLine {
    int number = 0;
    std::string text;
    std::vector<Token> tokens;
    std::string error;
};

// Splits a play script into command lines. Blank lines and lines whose first non-blank
// character is '#' hold no command and are left out.
class PlayScript {
public:
    static std::vector<ScriptLine> read(std::istream& in) {
        std::vector<ScriptLine> out;
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            std::string text = trim(raw);
            if (text.empty() || text[0] == '#') continue;
            ScriptLine line;
            line.number = number;
            line.text = text;
            line.error = split(text, line.tokens);
            out.push_back(std::move(line));
        }
        return out;
    }

    // Fills `out` with the words of `text`; returns why it could not, "" when it could.
    static std::string split(const std::string& text, std::vector<Token>& out) {
        out.clear();
        size_t i = 0;
        const size_t n = text.size();
        while (i < n) {
            if (isBlank(text[i])) {
                ++i;
                continue;
            }
            Token t;
            t.begin = i;
            if (text[i] == '"') {
                t.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\') {
                        if (i >= n) break;
                        char e = text[i++];
                        if (e != '"' && e != '\\')
                            return std::string("unknown escape \\") + e + " in a quoted word";
                        c = e;
                    }
                    t.text += c;
                }
                if (!closed) return "unterminated quote";
                if (i < n && !isBlank(text[i])) return "a quoted word must end at a blank";
            } else {
                while (i < n && !isBlank(text[i])) t.text += text[i++];
            }
            t.end = i;
            out.push_back(std::move(t));
        }
        return "";
    }

    static std::string trim(const std::string& s) {
        size_t b = 0, e = s.size();
        while (b < e && isBlank(s[b])) ++b;
        while (e > b && isBlank(s[e - 1])) --e;
        return s.substr(b, e - b);
    }

private:
    static bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
};

}  // namespace play
