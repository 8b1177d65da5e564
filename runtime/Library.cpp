/*
 * Reads the clip library from JSON files into definitions of fonts, sounds, pictures and symbols,
 * and builds live objects from them. Loading checks each entry's own form and throws a
 * LibraryError, naming the file and where known the symbol, at the first problem. A symbol may
 * refer to something that a later file defines, so references are left open until validate, which
 * belongs after the last load. After that, create builds a clip from a symbol, and instantiate
 * builds one placed child, going back through create when the child is itself a clip.
 */
#include "runtime/Library.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "runtime/SoundData.h"

namespace rt {

using nlohmann::json;
namespace fs = std::filesystem;

std::shared_ptr<MovieClip> ClassRegistry::make(const std::string& name) const {
    // An unknown name gives nullptr; create asks has() first and throws its own error instead.
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

void ClassRegistry::add(const std::string& name, Factory f, VarsCheck check) {
    factories_[name] = std::move(f);
    // Registering a name again without a check removes the old one, which would otherwise judge
    // the vars of the new class.
    if (check)
        checks_[name] = std::move(check);
    else
        checks_.erase(name);
}

// nullptr means that no check is registered, which validate takes as nothing to test.
const ClassRegistry::VarsCheck* ClassRegistry::varsCheck(const std::string& name) const {
    auto it = checks_.find(name);
    return it == checks_.end() ? nullptr : &it->second;
}

PlacementKey Placement::keyAt(int frame) const {
    if (keys.empty()) return {};
    // Frames before the first key hold the first key, and frames from the last key on hold the
    // last.
    if (frame <= keys.front().frame) return keys.front();
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& a = keys[i];
        const auto& b = keys[i + 1];
        if (frame >= b.frame) continue;
        // Without motion a key's values hold until the frame of the next key.
        if (!motion) return a;
        // With x 0 at frame 1 and x 100 at frame 5, frame 2 gives t 0.25 and x 25. The divisor is
        // not zero for loaded keys, since loadText makes their frames rise strictly.
        double t = static_cast<double>(frame - a.frame) / static_cast<double>(b.frame - a.frame);
        auto mix = [t](double u, double v) { return u + (v - u) * t; };
        PlacementKey k;
        k.frame = frame;
        k.x = mix(a.x, b.x);
        k.y = mix(a.y, b.y);
        k.scaleX = mix(a.scaleX, b.scaleX);
        k.scaleY = mix(a.scaleY, b.scaleY);
        // Angles mix as plain numbers: from 170 to -170 the turn passes through 0, while 170 to
        // 190 takes the short way.
        k.rotation = mix(a.rotation, b.rotation);
        k.alpha = mix(a.alpha, b.alpha);
        return k;
    }
    return keys.back();
}

namespace {
// The blank required before the name keeps "width" from matching inside "stroke-width". Group 1 is
// the value, in either kind of quote.
std::regex attrPattern(const char* name) {
    return std::regex(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
}
}  // namespace

bool svgSize(const std::string& svg, double& w, double& h) {
    std::smatch m;
    static const std::regex root("<svg\\b[^>]*>", std::regex::icase);
    if (!std::regex_search(svg, m, root)) return false;
    // Only the root's opening tag is searched, so the widths of shapes inside the drawing do not
    // count.
    std::string tag = m.str();
    auto attr = [&](const char* name, std::string& out) {
        static const std::regex width = attrPattern("width"), height = attrPattern("height"),
                                viewBox = attrPattern("viewBox");
        // The pattern is chosen by first letter, and anything but w or h means viewBox, so a
        // further attribute would need a branch of its own.
        const std::regex& re = name[0] == 'w' ? width : name[0] == 'h' ? height : viewBox;
        std::smatch a;
        if (!std::regex_search(tag, a, re)) return false;
        out = a[1].str();
        return true;
    };
    std::string ws, hs, vb;
    auto num = [](const std::string& s, double& out) {
        try {
            size_t used = 0;
            out = std::stod(s, &used);
            // Whatever follows the number must be nothing or "px": "120" and "120px" pass, while
            // "50%" and "10mm" fail and leave the size to the viewBox.
            std::string rest = s.substr(used);
            return (rest.empty() || rest == "px") && out > 0;
        } catch (...) {
            // stod throws on text without a number, such as "auto", and on a number out of range;
            // both mean that no size is given.
            return false;
        }
    };
    // The width may already be written when the height turns out unusable. The viewBox then
    // overwrites both, and after a false result neither value should be used.
    if (attr("width", ws) && attr("height", hs) && num(ws, w) && num(hs, h)) return true;
    if (attr("viewBox", vb)) {
        std::replace(vb.begin(), vb.end(), ',', ' ');  // commas may separate the numbers
        std::istringstream in(vb);
        double x0, y0;
        std::string rest;
        // The last two of the four numbers are the size: "0 0 320 240" gives 320 by 240, and the
        // origin is read only to get past it.
        if (in >> x0 >> y0 >> w >> h && w > 0 && h > 0) return true;
    }
    return false;
}

namespace {

// The element or attribute name at `at`, advancing past it; "" when none stands there.
std::string xmlName(const std::string& s, size_t& at) {
    size_t from = at;
    auto nameChar = [](char ch) {
        // isalnum is undefined for negative values, which the bytes of non-ASCII text become where
        // char is signed; hence the cast.
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' ||
               ch == '.' || ch == ':';
    };
    while (at < s.size() && nameChar(s[at])) ++at;
    return s.substr(from, at - from);
}

void skipBlanks(const std::string& s, size_t& at) {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
}

}  // namespace

// One forward pass, with the names of the open elements on a stack. It checks nesting, closed
// tags, quoted attributes and a single root, and stops at the first problem with `why` filled in.
bool svgWellFormed(const std::string& svg, std::string& why) {
    std::vector<std::string> open;
    bool rootDone = false;
    size_t at = 0;
    // Captures `at` by reference, so the message gives the place the scan had reached; it returns
    // false so that a caller can return it directly.
    auto fail = [&](const std::string& what) {
        why = what + " at character " + std::to_string(at);
        return false;
    };
    while (at < svg.size()) {
        if (svg[at] != '<') {
            size_t next = svg.find('<', at);
            if (next == std::string::npos) next = svg.size();
            const bool blank = std::all_of(
                svg.begin() + static_cast<long>(at), svg.begin() + static_cast<long>(next),
                [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
            // Outside the root only blanks may stand between tags; inside an open element any text
            // is accepted.
            if (open.empty() && !blank)
                return fail(rootDone ? "text after the root element" : "text before the root");
            at = next;
            continue;
        }
        // Comments, declarations, processing instructions and character data.
        bool skipped = false;
        // The order matters. The bare declaration opener is also the beginning of a comment and of
        // character data, so if it came first it would end them at their first ">", even one in
        // the middle of a comment.
        for (auto [start, end] : {std::pair{"<!--", "-->"}, std::pair{"<![CDATA[", "]]>"},
                                  std::pair{"<?", "?>"}, std::pair{"<!", ">"}}) {
            if (svg.compare(at, std::strlen(start), start) != 0) continue;
            size_t close = svg.find(end, at + std::strlen(start));
            if (close == std::string::npos)
                return fail(std::string("a \"") + start + "\" without its \"" + end + "\"");
            at = close + std::strlen(end);
            skipped = true;
            break;
        }
        if (skipped) continue;
        if (svg.compare(at, 2, "</") == 0) {
            at += 2;
            std::string name = xmlName(svg, at);
            // An end tag may have blanks before its ">", but nothing else.
            skipBlanks(svg, at);
            if (at >= svg.size() || svg[at] != '>') return fail("an end tag cut short");
            if (open.empty() || open.back() != name)
                return fail("</" + name + "> closes " +
                            (open.empty() ? std::string("nothing") : "<" + open.back() + ">"));
            open.pop_back();
            ++at;
            // The stack is empty again, so the root has just closed; from here only blanks,
            // comments and the like may follow.
            if (open.empty()) rootDone = true;
        } else {
            ++at;
            std::string name = xmlName(svg, at);
            // Catches a bare "<" in text, as in "a < b", where a blank follows instead of a name.
            if (name.empty()) return fail("a \"<\" that starts no tag");
            if (open.empty() && rootDone) return fail("a second root element <" + name + ">");
            while (true) {
                skipBlanks(svg, at);
                if (at >= svg.size()) return fail("<" + name + "> cut short");
                // The only way out of the loop without an error, so after it `at` stands on ">" or
                // on the "/" of "/>".
                if (svg[at] == '>' || svg.compare(at, 2, "/>") == 0) break;
                std::string attr = xmlName(svg, at);
                // A "/" that is not followed by ">" also ends up here, since it cannot begin a
                // name.
                if (attr.empty()) return fail("<" + name + "> has a stray character");
                skipBlanks(svg, at);
                if (at >= svg.size() || svg[at] != '=')
                    return fail("attribute \"" + attr + "\" of <" + name + "> has no value");
                ++at;
                skipBlanks(svg, at);
                if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\''))
                    return fail("attribute \"" + attr + "\" of <" + name + "> is not quoted");
                // The value runs to the next quote of the same kind, so a ">" or the other kind of
                // quote inside it does not end the tag.
                size_t close = svg.find(svg[at], at + 1);
                if (close == std::string::npos)
                    return fail("attribute \"" + attr + "\" of <" + name + "> is cut short");
                at = close + 1;
            }
            // A self-closed element is not pushed, as no end tag will come for it; with nothing
            // open it is the whole root.
            if (svg[at] == '/') {
                at += 2;
                if (open.empty()) rootDone = true;
            } else {
                ++at;
                open.push_back(name);
            }
        }
    }
    // Tested before the missing root, because an unclosed root leaves both conditions true and
    // this message says more.
    if (!open.empty()) return fail("<" + open.back() + "> is never closed");
    if (!rootDone) return fail("no root element");
    return true;
}

namespace {

// Says where an error belongs. fail throws instead of returning, so the code after a failed check
// may rely on what was checked. With a symbol set, the message begins like: library/a.json, symbol
// "Menu": and then the reason.
struct Ctx {
    std::string file;
    std::string symbol;
    [[noreturn]] void fail(const std::string& why) const {
        std::string where = file;
        if (!symbol.empty()) where += ", symbol \"" + symbol + "\"";
        throw LibraryError(where + ": " + why);
    }
};

// Also checks that the value is an object, so callers need no test of their own. A misspelt key
// becomes an error here instead of silently leaving a default in force.
void onlyKeys(const Ctx& c, const json& obj, std::initializer_list<const char*> allowed,
              const std::string& what) {
    if (!obj.is_object()) c.fail(what + " must be an object");
    for (const auto& [k, v] : obj.items()) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
            c.fail(what + " has an unknown key \"" + k + "\"");
    }
}

double number(const Ctx& c, const json& obj, const char* key, double def) {
    // Only an absent key gives the default; a present null is refused as not a number. The test
    // must come before the lookup, since operator[] on a const object has no defined result for a
    // missing key.
    if (!obj.contains(key)) return def;
    if (!obj[key].is_number()) c.fail(std::string("\"") + key + "\" must be a number");
    return obj[key].get<double>();
}

bool boolean(const Ctx& c, const json& obj, const char* key, bool def) {
    if (!obj.contains(key)) return def;
    if (!obj[key].is_boolean()) c.fail(std::string("\"") + key + "\" must be true or false");
    return obj[key].get<bool>();
}

std::string text(const Ctx& c, const json& obj, const char* key, const std::string& def) {
    if (!obj.contains(key)) return def;
    // A number is not turned into text here: 12 without quotes is an error.
    if (!obj[key].is_string()) c.fail(std::string("\"") + key + "\" must be a text");
    return obj[key].get<std::string>();
}

uint32_t colour(const Ctx& c, const std::string& s) {
    static const std::regex re("#[0-9a-fA-F]{6}");
    if (!std::regex_match(s, re)) c.fail("colour \"" + s + "\" is not #rrggbb");
    // The pattern has already ensured six hex digits, so stoul can neither throw nor overflow:
    // "#ff8000" gives 0xff8000.
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// A value that a child's "vars" may give: what Value holds, nothing else.
bool storableVar(const json& v) {
    if (v.is_null() || v.is_boolean() || v.is_number() || v.is_string()) return true;
    if (!v.is_array()) return false;
    // Lists may be nested and may be empty, but an object at any depth is refused.
    return std::all_of(v.begin(), v.end(), [](const json& e) { return storableVar(e); });
}

// The "vars" object of a symbol or a child; `who` starts each error ("child \"pt1\": ").
std::map<std::string, Value> readVars(const Ctx& c, const json& vj, const std::string& who) {
    if (!vj.is_object()) c.fail(who + "\"vars\" must be an object");
    std::map<std::string, Value> vars;
    for (const auto& [key, value] : vj.items()) {
        if (!storableVar(value))
            c.fail(who + "var \"" + key +
                   "\" must be a number, a text, true, false, null or a list of them");
        vars[key] = Value::fromJson(value);
    }
    return vars;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened looks the same as an empty one, so callers have to treat empty
    // text as a failure. For a library file the JSON parser does so.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The picture's text with every {{name}} replaced by its parameter. Every placeholder needs a
// parameter and every parameter a placeholder, so a misspelt name is an error, not a default.
std::string fillParams(const Ctx& c, const std::string& what, const std::string& svg,
                       const json& params) {
    if (!params.is_object()) c.fail(what + ": \"params\" must be an object");
    std::set<std::string> used;
    std::string out;
    out.reserve(svg.size());
    size_t at = 0;
    while (true) {
        size_t open = svg.find("{{", at);
        if (open == std::string::npos) break;
        size_t close = svg.find("}}", open + 2);
        if (close == std::string::npos) c.fail(what + ": a \"{{\" without its \"}}\"");
        // The name is taken exactly as written, blanks included: a placeholder with a space on
        // each side needs a parameter whose name has those spaces.
        std::string name = svg.substr(open + 2, close - open - 2);
        if (!params.contains(name) || !params[name].is_string())
            c.fail(what + ": no text parameter \"" + name + "\"");
        out.append(svg, at, open - at);
        out += params[name].get<std::string>();
        used.insert(name);
        // Continues behind the placeholder in the source, not in the output, so braces inside a
        // parameter's value are not filled in again.
        at = close + 2;
    }
    out.append(svg, at, std::string::npos);
    // `used` is a set, so a parameter may fill several placeholders, but one that fills none is an
    // error.
    for (const auto& [k, v] : params.items())
        if (!used.count(k)) c.fail(what + ": the parameter \"" + k + "\" is not used");
    return out;
}

}  // namespace

void Library::loadDirectory(const std::string& dir) {
    root_ = dir;
    fs::path libDir = fs::path(dir) / "library";
    std::error_code ec;
    // The form with an error code does not throw, so a missing folder is reported as a
    // LibraryError with its path.
    if (!fs::is_directory(libDir, ec))
        throw LibraryError(libDir.string() + ": the clip library folder is missing");
    std::vector<fs::path> files;
    // Only files directly in the folder are read, not those in its subfolders.
    for (const auto& e : fs::directory_iterator(libDir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The iterator gives files in no fixed order. Sorting makes the load order repeatable, and
    // with it the first error reported and which definition of a repeated font, sound or picture
    // name wins.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string body = readFile(f);
        loadText("library/" + f.filename().string(), body, dir);
    }
}

void Library::loadText(const std::string& fileName, const std::string& body,
                       const std::string& baseDir) {
    // Only the first call without a root sets it. Sounds are looked up under root_ and pictures
    // under baseDir, which loadDirectory makes the same folder.
    if (root_.empty()) root_ = baseDir;
    Ctx c{fileName, ""};
    json doc;
    try {
        doc = json::parse(body);
    } catch (const json::parse_error& e) {
        // Turns the parser's exception into a LibraryError that names the file.
        c.fail(std::string("not valid JSON: ") + e.what());
    }
    onlyKeys(c, doc, {"fonts", "sounds", "pictures", "symbols"}, "the file");

    if (doc.contains("fonts")) {
        if (!doc["fonts"].is_object()) c.fail("\"fonts\" must be an object");
        for (const auto& [name, file] : doc["fonts"].items()) {
            if (!file.is_string()) c.fail("font \"" + name + "\" must name a file");
            // A later entry with the same name replaces the earlier one, as for sounds and
            // pictures; only symbols refuse a second definition.
            fonts_[name] = file.get<std::string>();
        }
    }
    if (doc.contains("sounds")) {
        if (!doc["sounds"].is_object()) c.fail("\"sounds\" must be an object");
        for (const auto& [name, file] : doc["sounds"].items()) {
            if (!file.is_string()) c.fail("sound \"" + name + "\" must name a file");
            SoundDef def{name, file.get<std::string>(), {}};
            fs::path path = fs::path(root_) / def.file;
            std::error_code ec;
            if (!fs::is_regular_file(path, ec))
                c.fail("sound \"" + name + "\": no file " + path.string());
            def.data = readFile(path);
            // An empty answer means that the data can be used; any other text is the reason it
            // cannot. The sound is stored only after this test.
            if (std::string why = soundDataProblem(def.data); !why.empty())
                c.fail("sound \"" + name + "\": " + path.string() + ": " + why);
            sounds_[name] = std::move(def);
        }
    }
    if (doc.contains("pictures")) {
        if (!doc["pictures"].is_object()) c.fail("\"pictures\" must be an object");
        for (const auto& [id, pj] : doc["pictures"].items()) {
            Ctx pc{fileName, ""};
            onlyKeys(pc, pj, {"file", "svg", "w", "h", "params"}, "picture \"" + id + "\"");
            PictureDef def;
            def.id = id;
            // Equal answers mean both keys or neither, and each of these is an error.
            if (pj.contains("file") == pj.contains("svg"))
                pc.fail("picture \"" + id + "\" needs exactly one of \"file\" and \"svg\"");
            if (pj.contains("file")) {
                std::string rel = text(pc, pj, "file", "");
                def.file = rel;
                std::error_code ec;
                if (!fs::is_regular_file(fs::path(baseDir) / rel, ec))
                    pc.fail("picture \"" + id + "\": the file " + rel + " does not exist");
                def.svg = readFile(fs::path(baseDir) / rel);
                if (def.svg.empty()) pc.fail("picture \"" + id + "\": cannot read " + rel);
                // Filling comes before the two checks below because a parameter may supply markup
                // or the size itself. Missing params count as an empty object, so a leftover
                // placeholder still fails.
                def.svg = fillParams(pc, "picture \"" + id + "\" (" + rel + ")", def.svg,
                                     pj.contains("params") ? pj["params"] : json::object());
                std::string why;
                if (!svgWellFormed(def.svg, why))
                    pc.fail("picture \"" + id + "\": " + rel + " is not well-formed: " + why);
                if (!svgSize(def.svg, def.width, def.height))
                    pc.fail("picture \"" + id + "\": " + rel + " gives no width and height");
            } else {
                if (pj.contains("params"))
                    pc.fail("picture \"" + id + "\": \"params\" are for pictures kept as files");
                def.width = number(pc, pj, "w", 0);
                def.height = number(pc, pj, "h", 0);
                // The default of 0 makes a missing size fail here as well.
                if (def.width <= 0 || def.height <= 0)
                    pc.fail("picture \"" + id + "\" needs a positive \"w\" and \"h\"");
                std::ostringstream s;
                // "svg" holds only the inside of the drawing, and this supplies the root around
                // it. With w 40 and h 20 the viewBox is "0 0 40 20", so one unit of the drawing is
                // one unit of the picture.
                s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << def.width
                  << "\" height=\"" << def.height << "\" viewBox=\"0 0 " << def.width << " "
                  << def.height << "\">" << text(pc, pj, "svg", "") << "</svg>";
                def.svg = s.str();
                std::string why;
                // The wrapped text is what is checked, so the character position in the message
                // also counts the root tag written above.
                if (!svgWellFormed(def.svg, why))
                    pc.fail("picture \"" + id + "\" is not well-formed: " + why);
            }
            pictures_[id] = std::move(def);
        }
    }
    // Files without symbols end here, so a new kind of section has to be read before this line.
    if (!doc.contains("symbols")) return;
    if (!doc["symbols"].is_object()) c.fail("\"symbols\" must be an object");
    for (const auto& [name, sj] : doc["symbols"].items()) {
        Ctx sc{fileName, name};
        // Covers symbols from earlier files too, since all files share one map.
        if (symbols_.count(name)) sc.fail("defined twice");
        onlyKeys(sc, sj, {"class", "frames", "labels", "vars", "children", "catchesPointer"},
                 "the symbol");
        Symbol sym;
        sym.name = name;
        sym.file = fileName;
        sym.className = text(sc, sj, "class", "");
        // The cast drops a fraction, so 2.7 becomes 2, and 0.5 becomes 0 and is refused below.
        sym.frames = static_cast<int>(number(sc, sj, "frames", 1));
        sym.catchesPointer = boolean(sc, sj, "catchesPointer", false);
        if (sym.frames < 1) sc.fail("\"frames\" must be 1 or more");
        if (sj.contains("vars")) sym.vars = readVars(sc, sj["vars"], "");
        if (sj.contains("labels")) {
            if (!sj["labels"].is_object()) sc.fail("\"labels\" must be an object");
            for (const auto& [label, f] : sj["labels"].items()) {
                // Frames count from 1, so a label on frame 0 is refused, as is one past the
                // symbol's last frame.
                if (!f.is_number_integer() || f.get<int>() < 1 || f.get<int>() > sym.frames)
                    sc.fail("label \"" + label + "\" is not on a frame of the symbol");
                sym.labels[label] = f.get<int>();
            }
        }
        if (sj.contains("children")) {
            if (!sj["children"].is_array()) sc.fail("\"children\" must be a list");
            int index = 0;
            for (const auto& cj : sj["children"]) {
                onlyKeys(sc, cj,
                         {"name", "symbol",       "picture",       "text",     "frames", "x",
                          "y",    "scaleX",       "scaleY",        "rotation", "alpha",  "visible",
                          "mask", "mouseEnabled", "mouseChildren", "keys",     "motion", "w",
                          "h",    "size",         "color",         "align",    "bold",   "font",
                          "vars"},
                         "a child");
                Placement p;
                p.index = index++;
                p.name = text(sc, cj, "name", "");
                // Each test adds 0 or 1, so anything but a sum of 1 means that no kind was given
                // or several were.
                int kinds = cj.contains("symbol") + cj.contains("picture") + cj.contains("text");
                if (kinds != 1)
                    sc.fail("child \"" + p.name +
                            "\" needs exactly one of \"symbol\", \"picture\" and \"text\"");
                if (cj.contains("symbol")) {
                    p.kind = Placement::Kind::Clip;
                    p.symbol = text(sc, cj, "symbol", "");
                } else if (cj.contains("picture")) {
                    p.kind = Placement::Kind::Picture;
                    p.picture = text(sc, cj, "picture", "");
                    // A width or height left at 0 is filled in by instantiate from the picture's
                    // own size.
                    p.rect = {0, 0, number(sc, cj, "w", 0), number(sc, cj, "h", 0)};
                } else {
                    p.kind = Placement::Kind::Text;
                    p.text = text(sc, cj, "text", "");
                    p.rect = {0, 0, number(sc, cj, "w", 100), number(sc, cj, "h", 30)};
                    p.style.font = text(sc, cj, "font", "sans");
                    p.style.size = static_cast<int>(number(sc, cj, "size", 20));
                    p.style.color = colour(sc, text(sc, cj, "color", "#000000"));
                    std::string al = text(sc, cj, "align", "left");
                    if (al == "left")
                        p.style.align = TextStyle::Align::Left;
                    else if (al == "center")
                        p.style.align = TextStyle::Align::Centre;
                    else if (al == "right")
                        p.style.align = TextStyle::Align::Right;
                    else
                        sc.fail("align \"" + al + "\" is not left, center or right");
                    p.style.bold = boolean(sc, cj, "bold", false);
                }
                // The key list above serves all three kinds of child, so the size keys have to be
                // refused for clips separately.
                if (p.kind != Placement::Kind::Picture && p.kind != Placement::Kind::Text &&
                    (cj.contains("w") || cj.contains("h")))
                    sc.fail("child \"" + p.name + "\": \"w\" and \"h\" are for pictures and texts");
                // Without "frames" the child is there for the symbol's whole length.
                p.from = 1;
                p.to = sym.frames;
                if (cj.contains("frames")) {
                    const auto& fr = cj["frames"];
                    if (!fr.is_array() || fr.size() != 2 || !fr[0].is_number_integer() ||
                        !fr[1].is_number_integer())
                        sc.fail("child \"" + p.name + "\": \"frames\" must be [from, to]");
                    p.from = fr[0].get<int>();
                    p.to = fr[1].get<int>();
                    if (p.from < 1 || p.to > sym.frames || p.from > p.to)
                        sc.fail("child \"" + p.name + "\": frames [" + std::to_string(p.from) +
                                ", " + std::to_string(p.to) + "] lie outside the symbol's " +
                                std::to_string(sym.frames) + " frames");
                }
                // The values written directly on the child, taken as a key at its first frame.
                PlacementKey base;
                base.frame = p.from;
                base.x = number(sc, cj, "x", 0);
                base.y = number(sc, cj, "y", 0);
                base.scaleX = number(sc, cj, "scaleX", 1);
                base.scaleY = number(sc, cj, "scaleY", 1);
                base.rotation = number(sc, cj, "rotation", 0);
                base.alpha = number(sc, cj, "alpha", 1);
                p.keys.push_back(base);
                if (cj.contains("keys")) {
                    if (!cj["keys"].is_array()) sc.fail("\"keys\" must be a list");
                    // With a list of keys the base is no longer a key itself; it only supplies
                    // what the first key leaves out.
                    p.keys.clear();
                    PlacementKey prev = base;
                    for (const auto& kj : cj["keys"]) {
                        onlyKeys(sc, kj,
                                 {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha"},
                                 "a key");
                        // Each key carries on from the one before. With a base x of 10, a key that
                        // sets y 5 and then a key that sets x 30 give (10, 5) and (30, 5).
                        PlacementKey k = prev;
                        // A missing frame becomes 0, which lies below any child's first frame and
                        // is refused next.
                        k.frame = static_cast<int>(number(sc, kj, "frame", 0));
                        // The strict rise is what keeps keyAt from dividing by zero between two
                        // keys.
                        if (k.frame < p.from || k.frame > p.to ||
                            (!p.keys.empty() && k.frame <= p.keys.back().frame))
                            sc.fail("child \"" + p.name + "\": key frames must rise within " +
                                    "the child's frames");
                        k.x = number(sc, kj, "x", prev.x);
                        k.y = number(sc, kj, "y", prev.y);
                        k.scaleX = number(sc, kj, "scaleX", prev.scaleX);
                        k.scaleY = number(sc, kj, "scaleY", prev.scaleY);
                        k.rotation = number(sc, kj, "rotation", prev.rotation);
                        k.alpha = number(sc, kj, "alpha", prev.alpha);
                        p.keys.push_back(k);
                        prev = k;
                    }
                    // An empty list falls back to the base, because instantiate reads the first
                    // key without asking whether there is one.
                    if (p.keys.empty()) p.keys.push_back(base);
                }
                p.motion = boolean(sc, cj, "motion", false);
                p.visible = boolean(sc, cj, "visible", true);
                p.mask = boolean(sc, cj, "mask", false);
                p.mouseEnabled = boolean(sc, cj, "mouseEnabled", true);
                p.mouseChildren = boolean(sc, cj, "mouseChildren", true);
                if (cj.contains("vars"))
                    p.vars = readVars(sc, cj["vars"], "child \"" + p.name + "\": ");
                sym.placements.push_back(std::move(p));
            }
        }
        // Stored only once all of it has passed. If a later symbol of the file throws, those
        // stored before it remain in the library.
        symbols_[name] = std::move(sym);
    }
}

void Library::validate(const ClassRegistry* classes) const {
    for (const auto& [name, sym] : symbols_) {
        Ctx c{sym.file, name};
        // With no registry given, the tests for script classes and their vars are left out, while
        // references and cycles are still checked.
        if (!sym.className.empty() && classes && !classes->has(sym.className))
            c.fail("script class \"" + sym.className + "\" is not known to the game");
        for (const auto& p : sym.placements) {
            // Ends in fail, so it does not return; the first unresolved reference stops the
            // validation.
            auto nowhere = [&](const char* what, const std::string& ref) {
                c.fail("child \"" + p.name + "\" names the " + what + " \"" + ref +
                       "\", which no library file defines");
            };
            if (p.kind == Placement::Kind::Clip && !symbols_.count(p.symbol))
                nowhere("symbol", p.symbol);
            if (p.kind == Placement::Kind::Picture && !pictures_.count(p.picture))
                nowhere("picture", p.picture);
            // This includes the default: a text that names no font needs "sans" to be defined by a
            // library file.
            if (p.kind == Placement::Kind::Text && !fonts_.count(p.style.font))
                nowhere("font", p.style.font);
        }
    }
    // Every reference resolves: the children's vars, by their classes' checks.
    for (const auto& [name, sym] : symbols_) {
        Ctx c{sym.file, name};
        for (const auto& p : sym.placements) {
            if (p.kind != Placement::Kind::Clip || !classes) continue;
            // at() cannot throw here, because the loop above has already found every symbol that a
            // clip child names. That is why the vars are checked in a second loop.
            const Symbol& childSym = symbols_.at(p.symbol);
            const ClassRegistry::VarsCheck* check = classes->varsCheck(childSym.className);
            if (!check) continue;
            std::string why = (*check)(PlacedChild{*this, sym, p, childSym});
            // A check returns the reason for refusing, or empty text when the vars are acceptable.
            if (!why.empty()) c.fail("child \"" + p.name + "\": " + why);
        }
        // A symbol's own vars are whole by themselves, checked as if it stood in its own file.
        if (sym.vars.empty() || !classes) continue;
        if (const ClassRegistry::VarsCheck* check = classes->varsCheck(sym.className)) {
            // An empty placement with no vars of its own; the symbol stands as both parent and
            // child, so the check sees only the symbol's vars.
            const Placement bare;
            std::string why = (*check)(PlacedChild{*this, sym, bare, sym});
            if (!why.empty()) c.fail(why);
        }
    }
    // No symbol may contain itself, however deep.
    std::map<std::string, int> state;  // 1 visiting, 2 done
    // Walks depth first, and a symbol in state 1 is still on the current path. If A holds B and B
    // holds A, the visit to A goes on to B, which finds A in state 1 and fails with B as the
    // symbol and A as the way through.
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        for (const auto& p : symbols_.at(n).placements) {
            if (p.kind != Placement::Kind::Clip) continue;
            if (state[p.symbol] == 1)
                Ctx{symbols_.at(n).file, n}.fail("contains itself through \"" + p.symbol + "\"");
            // operator[] gives 0 for a name not met before. A symbol in state 2 is skipped, so one
            // used in many places is walked once.
            if (state[p.symbol] == 0) visit(p.symbol);
        }
        state[n] = 2;
    };
    // Starts from every symbol, since some may not be reachable from the others.
    for (const auto& [name, sym] : symbols_)
        if (state[name] == 0) visit(name);
}

const Symbol* Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

// nullptr for an unknown id; instantiate then keeps the size given in the placement.
const PictureDef* Library::picture(const std::string& id) const {
    auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second;
}

const SoundDef* Library::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::shared_ptr<MovieClip> Library::create(const std::string& symbolName) const {
    const Symbol* sym = symbol(symbolName);
    if (!sym) throw LibraryError("no symbol \"" + symbolName + "\" in the clip library");
    std::shared_ptr<MovieClip> mc;
    if (!sym->className.empty()) {
        // Asking has() first gives an error that names the file and symbol, where make would only
        // return nullptr.
        if (!classes_ || !classes_->has(sym->className))
            throw LibraryError(sym->file + ", symbol \"" + symbolName + "\": script class \"" +
                               sym->className + "\" is not known to the game");
        mc = classes_->make(sym->className);
    } else {
        mc = std::make_shared<MovieClip>();
    }
    // Only switches the flag on, so a symbol without it leaves alone what the script class may
    // have set for itself.
    if (sym->catchesPointer) mc->setCatchesPointer(true);
    // The vars are in place before the symbol is attached, and they replace values that the
    // class's own constructor stored under the same names.
    for (const auto& [key, value] : sym->vars) mc->var(key) = value;
    mc->attachSymbol(this, sym);
    return mc;
}

ObjPtr Library::instantiate(const Placement& p) const {
    ObjPtr obj;
    switch (p.kind) {
        case Placement::Kind::Clip: {
            auto mc = create(p.symbol);
            // Marks only clips that come from a placement; one made by calling create directly is
            // left unmarked.
            mc->markTimelineChild();
            obj = mc;
            break;
        }
        case Placement::Kind::Picture: {
            Rect r = p.rect;
            // Width and height are filled in separately and not in proportion: a placement 50 wide
            // without a height, for a picture of 200 by 100, becomes 50 by 100.
            if (const PictureDef* def = picture(p.picture)) {
                if (r.w <= 0) r.w = def->width;
                if (r.h <= 0) r.h = def->height;
            }
            obj = std::make_shared<Picture>(p.picture, r);
            break;
        }
        case Placement::Kind::Text:
            obj = std::make_shared<TextField>(p.rect, p.style, p.text);
            break;
    }
    obj->setName(p.name);
    // The object starts at its first key, whichever frame is showing. front() needs at least one
    // key, which loadText ensures for each placement it stores.
    const PlacementKey& k = p.keys.front();
    obj->setPos(k.x, k.y);
    obj->setScaleX(k.scaleX);
    obj->setScaleY(k.scaleY);
    obj->setRotation(k.rotation);
    obj->setAlpha(k.alpha);
    obj->setVisible(p.visible);
    obj->setIsMask(p.mask);
    obj->setMouseEnabled(p.mouseEnabled);
    obj->setMouseChildren(p.mouseChildren);
    // Runs after create has set the symbol's own vars, so a var given on the placement wins over
    // one of the same name in the symbol.
    for (const auto& [key, value] : p.vars) obj->var(key) = value;
    return obj;
}

}  // namespace rt
