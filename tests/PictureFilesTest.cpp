#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/GameHost.h"
#include "runtime/Library.h"

namespace {

// The picture rasterised as the renderer does it (SDL_image at the picture's own size), as
// ARGB pixels; empty when SDL_image cannot read it.
std::string rasterise(const rt::PictureDef& def, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(def.svg.data(), static_cast<int>(def.svg.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    std::string pixels;
    if (s->w == w && s->h == h) {
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        for (int y = 0; y < h; ++y)
            pixels.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                          static_cast<size_t>(w) * 4);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return pixels;
}

bool drawsSomething(const std::string& argb) {
    for (size_t i = 3; i < argb.size(); i += 4)
        if (argb[i] != 0) return true;
    return false;
}

// Every picture of the game is a file of its own, renders at its size and puts pixels down; every
// item of each level
// has a picture of its own, unlike any other item's of either level; each level's symbols
// show only that level's items.
TEST(PictureFilesTest, EveryPictureRendersAndEveryItemLooksItsOwn) {
    rt::Library lib;
    ASSERT_NO_THROW(lib.loadDirectory(app::GameHost::defaultAssetsDir()));
    const std::regex itemId("l([12])_item_([0-9]+)");
    const int itemCount[] = {0, 58, 32};
    std::map<std::string, std::string> itemByLook;
    std::map<int, int> itemsOfLevel;
    for (const auto& [id, def] : lib.pictures()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(def.file.empty()) << "written inline in the library, not kept as a file";
        const int w = static_cast<int>(std::ceil(def.width));
        const int h = static_cast<int>(std::ceil(def.height));
        const std::string pixels = rasterise(def, w, h);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4) << IMG_GetError();
        EXPECT_TRUE(drawsSomething(pixels)) << "draws nothing";

        std::smatch m;
        if (!std::regex_match(id, m, itemId)) continue;
        const int level = std::stoi(m[1]), n = std::stoi(m[2]);
        EXPECT_TRUE(n >= 1 && n <= itemCount[level]) << "no such item";
        EXPECT_EQ(w, 60);
        EXPECT_EQ(h, 60);
        ++itemsOfLevel[level];
        auto [at, fresh] = itemByLook.emplace(pixels, id);
        EXPECT_TRUE(fresh) << "looks the same as " << at->second;
    }
    EXPECT_EQ(itemsOfLevel[1], itemCount[1]);
    EXPECT_EQ(itemsOfLevel[2], itemCount[2]);

    for (const auto& [name, sym] : lib.symbols()) {
        if (name.size() < 2 || name[0] != 'L' || (name[1] != '1' && name[1] != '2')) continue;
        for (const rt::Placement& p : sym.placements) {
            std::smatch m;
            if (std::regex_match(p.picture, m, itemId)) {
                EXPECT_EQ(m.str(1)[0], name[1]) << name << " shows " << p.picture;
            }
        }
    }
}

// A look shown in several places comes from one file (with params where it differs), so no two
// picture files hold the same bytes.
TEST(PictureFilesTest, NoPictureFileIsACopyOfAnother) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(app::GameHost::defaultAssetsDir()) / "pictures";
    std::map<std::string, std::string> fileByBytes;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string name = fs::relative(f, root).generic_string();
        auto [at, fresh] = fileByBytes.emplace(bytes.str(), name);
        EXPECT_TRUE(fresh) << name << " is a copy of " << at->second;
    }
}

// The dashed strokes of an SVG document drawn along a curve: a circle, an ellipse, a rect with
// rounded corners, a path with a curve or arc command. The rasteriser strokes the last, partial
// dash of a curve from points it has not prepared, so such a dash differs from run to run.
std::vector<std::string> dashesOnCurves(const std::string& svg) {
    static const std::regex element(R"(<(rect|circle|ellipse|path)\b[^>]*>)");
    static const std::regex dashed(R"(stroke-dasharray\s*[=:]\s*["']?\s*([^"';>\s][^"';>]*))");
    static const std::regex rounded(R"(\br[xy]\s*=\s*["']\s*([0-9.]+))");
    static const std::regex curveCommand(R"(\bd\s*=\s*["'][^"']*[CcSsQqTtAa])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str(0), kind = it->str(1);
        std::smatch m;
        if (!std::regex_search(tag, m, dashed) || m.str(1).rfind("none", 0) == 0) continue;
        bool curved = kind == "circle" || kind == "ellipse";
        if (kind == "rect")
            for (auto r = std::sregex_iterator(tag.begin(), tag.end(), rounded);
                 r != std::sregex_iterator(); ++r)
                curved = curved || std::stod(r->str(1)) > 0;
        if (kind == "path") curved = std::regex_search(tag, curveCommand);
        if (curved) found.push_back(tag);
    }
    return found;
}

TEST(PictureFilesTest, DashesOnCurvesAreFound) {
    struct Case {
        const char* svg;
        bool refused;
    };
    const Case cases[] = {
        {R"(<rect x="1" y="1" width="9" height="9" stroke-dasharray="3 2"/>)", false},
        {R"(<rect x="1" y="1" width="9" height="9" rx="0" stroke-dasharray="3 2"/>)", false},
        {R"(<rect x="1" y="1" width="9" height="9" rx="2" stroke-dasharray="3 2"/>)", true},
        {R"(<rect ry='2' width='9' height='9' stroke-dasharray='3 2'/>)", true},
        {R"(<rect rx="2" width="9" height="9" stroke="#000"/>)", false},
        {R"(<circle cx="5" cy="5" r="4" stroke-dasharray="3 2"/>)", true},
        {R"(<ellipse cx="5" cy="5" rx="4" ry="2" style="stroke-dasharray: 3 2"/>)", true},
        {R"(<circle cx="5" cy="5" r="4" stroke-dasharray="none"/>)", false},
        {R"(<path d="M0 26 H52 V6 L3,4 Z" stroke-dasharray="5 4"/>)", false},
        {R"(<path d="M0 26 A26 26 0 0 0 26 0" stroke-dasharray="5 4"/>)", true},
        {R"(<path d="M138,36 C130,54 170,54 162,36" stroke-dasharray="6 4"/>)", true},
        {R"(<path d="M1 1 q4 4 8 0" stroke-dasharray="6 4"/>)", true},
        {R"(<path d="M0 26 A26 26 0 0 0 26 0" stroke="#000"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        EXPECT_EQ(!dashesOnCurves(c.svg).empty(), c.refused);
    }
}

// Dashed outlines go on straight edges only, in every picture as the game reads it (its file
// with the picture's params filled in).
TEST(PictureFilesTest, NoPictureHasADashedCurve) {
    rt::Library lib;
    ASSERT_NO_THROW(lib.loadDirectory(app::GameHost::defaultAssetsDir()));
    ASSERT_FALSE(lib.pictures().empty());
    for (const auto& [id, def] : lib.pictures())
        for (const std::string& tag : dashesOnCurves(def.svg))
            ADD_FAILURE() << def.file << " (picture " << id << ") has a dashed curve: " << tag;
}

}  // namespace
