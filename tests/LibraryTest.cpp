/*
 * Checks the library that reads symbols, pictures and sounds from JSON and builds clips from them.
 * Texts are loaded first, validate() then checks the whole, and create() makes a clip by symbol
 * name. One test drives the game's own assets through this path with the real script classes,
 * putting each symbol on a stage and stepping through its frames. The others feed in small texts,
 * mostly faulty ones, and look at the error message, or call the SVG helpers for size and
 * well-formedness directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/GameHost.h"
#include "runtime/Drawable.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "shell/GameClasses.h"

namespace {

// Services for scripts that reach for them. They live for the whole run: the level stores of
// the app's run keep the record they opened.
rt::Services& testServices() {
    // The order matters: the store is made from the device, and the services take the addresses of
    // the objects above them. Local statics are destroyed in reverse order, so the services go
    // before what they point to.
    static rt::RecordingSound sound;
    static rt::MemoryStoreDevice device;
    static rt::LocalStore store(device);
    static rt::FakeApp app;
    static rt::NullAds ads;
    static rt::Services s{&sound, &store, &app, &ads, nullptr};
    return s;
}

// Whether the placement's object stands among the clip's children.
bool placedChildShown(const rt::MovieClip& mc, const rt::Placement& p) {
    for (const auto& c : mc.children()) {
        // Several children may bear the same name. One with the right name but the wrong kind or
        // symbol doesn't settle the answer: the break below only leaves the switch, and the search
        // goes on with the next child.
        if (c->name() != p.name) continue;
        switch (p.kind) {
            case rt::Placement::Kind::Clip:
                if (auto* sub = dynamic_cast<rt::MovieClip*>(c.get());
                    sub && sub->symbolName() == p.symbol)
                    return true;
                break;
            case rt::Placement::Kind::Picture:
                if (auto* pic = dynamic_cast<rt::Picture*>(c.get());
                    pic && pic->pictureId() == p.picture)
                    return true;
                break;
            case rt::Placement::Kind::Text:
                // For a text, the kind of the child is enough; its wording isn't compared.
                if (dynamic_cast<rt::TextField*>(c.get())) return true;
                break;
        }
    }
    return false;
}

// Builds each symbol by itself, so that a fault shows under the symbol's own name and not
// somewhere inside a larger clip.
TEST(LibraryTest, EverySymbolOfTheGameBuildsOnEveryFrame) {
    rt::ClassRegistry classes;
    // The classes have to be registered before validate(), which refuses a symbol whose class the
    // registry doesn't know.
    shell::registerGameClasses(classes);
    rt::Library lib;
    ASSERT_NO_THROW(lib.loadDirectory(app::GameHost::defaultAssetsDir()));
    ASSERT_NO_THROW(lib.validate(&classes));
    lib.setClasses(&classes);
    // With no symbols the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(lib.symbols().empty());

    for (const auto& [name, sym] : lib.symbols()) {
        SCOPED_TRACE(name);
        // A new stage for each symbol keeps whatever one clip's script leaves behind from reaching
        // the next.
        auto stage = std::make_shared<rt::Stage>(800, 480, 30);
        stage->setLibrary(&lib);
        // Library and services are in place before the clip joins the stage, so a script that
        // reaches for them finds them.
        stage->setServices(testServices());
        std::shared_ptr<rt::MovieClip> mc;
        ASSERT_NO_THROW(mc = lib.create(name));
        ASSERT_NE(mc, nullptr);
        EXPECT_EQ(mc->totalFrames(), sym.frames);
        stage->addChild(mc);
        for (int f = 1; f <= sym.frames; ++f) {
            // Frames count from 1, so the loop runs up to and including the symbol's frame count.
            mc->gotoAndStop(f);
            // A script class may move on or change its children; a plain clip shows its
            // timeline as it stands.
            if (!sym.className.empty() || mc->currentFrame() != f) continue;
            for (const auto& p : sym.placements) {
                // Children are looked up by name, so a placement without one can't be checked. One
                // whose span leaves out this frame isn't expected to be there.
                if (p.name.empty() || !p.onFrame(f)) continue;
                EXPECT_TRUE(placedChildShown(*mc, p)) << "frame " << f << ": " << p.name;
            }
        }
        // Gives the clip one and a half seconds of running time after its last frame was set, so
        // that what its script does over time is exercised too.
        stage->advanceMs(1500);
        // The local pointer still owns the clip here, so it stays alive while it is being taken
        // off the stage.
        stage->removeChild(mc.get());
    }
}

// Each case loads one or more small texts and expects an error that tells the author of an asset
// file where to look.
TEST(LibraryTest, LoaderErrorsNameTheFileAndTheSymbol) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        // Pairs of file name and JSON text, loaded in this order. The name is only a label for
        // messages, but the order counts: a symbol defined twice is blamed on b.json, the later
        // file.
        Files files;
        std::vector<std::string> mentions;  // the message holds each
    };
    // Faults range from broken JSON to links between files. In the longer circle, Room holds
    // Shelf, Shelf holds Tray and Tray holds Room again; the error names Tray in b.json, the link
    // that closes the circle, and Room as the symbol it leads back to. A reference to nothing must
    // name both the child and the symbol it asks for, even if other files loaded well.
    const Case cases[] = {
        {"broken JSON", {{"a.json", R"({"symbols": {"Room": {)"}}, {"a.json", "not valid JSON"}},
        {"unknown key",
         {{"a.json", R"({"symbols": {"Room": {"frame": 2}}})"}},
         {"a.json", "\"Room\"", "\"frame\""}},
        {"unknown symbol",
         {{"a.json",
           R"({"symbols": {"Room": {"children": [{"name": "door", "symbol": "Door"}]}}})"}},
         {"a.json", "\"Room\"", "\"door\"", "\"Door\"", "no library file defines"}},
        {"symbol of a file that is missing",
         {{"a.json",
           R"({"symbols": {"Room": {"children": [{"name": "shelf", "symbol": "Shelf"}]}}})"},
          {"b.json", R"({"symbols": {"Tray": {}}})"}},
         {"a.json", "\"Room\"", "\"shelf\"", "\"Shelf\"", "no library file defines"}},
        {"picture and text",
         {{"a.json", R"({"pictures": {"p": {"w": 1, "h": 1, "svg": ""}},
             "symbols": {"Room": {"children": [{"name": "sign", "picture": "p", "text": "Hi"}]}}})"}},
         {"a.json", "\"Room\"", "\"sign\"", "exactly one"}},
        {"neither symbol, picture nor text",
         {{"a.json", R"({"symbols": {"Room": {"children": [{"name": "sign", "x": 4}]}}})"}},
         {"a.json", "\"Room\"", "\"sign\"", "exactly one"}},
        {"contains itself",
         {{"a.json", R"({"symbols": {"Box": {"children": [{"symbol": "Box"}]}}})"}},
         {"a.json", "\"Box\"", "contains itself"}},
        {"contains itself through another file",
         {{"a.json", R"({"symbols": {"Room": {"children": [{"symbol": "Shelf"}]}}})"},
          {"b.json",
           R"({"symbols": {"Shelf": {"children": [{"symbol": "Tray"}]},
                           "Tray": {"children": [{"symbol": "Room"}]}}})"}},
         {"b.json", "\"Tray\"", "contains itself", "\"Room\""}},
        {"span outside the frames",
         {{"a.json",
           R"({"symbols": {"Room": {"frames": 2, "children": [{"name": "door", "symbol": "Room2", "frames": [1, 3]}]},
                           "Room2": {}}})"}},
         {"a.json", "\"Room\"", "\"door\"", "[1, 3]"}},
        {"label outside the frames",
         {{"a.json", R"({"symbols": {"Room": {"frames": 2, "labels": {"end": 3}}}})"}},
         {"a.json", "\"Room\"", "\"end\""}},
        {"missing picture",
         {{"a.json",
           R"({"symbols": {"Room": {"children": [{"name": "bg", "picture": "nope"}]}}})"}},
         {"a.json", "\"Room\"", "\"nope\"", "no library file defines"}},
        {"missing script class",
         {{"a.json", R"({"symbols": {"Room": {"class": "Nope"}}})"}},
         {"a.json", "\"Room\"", "\"Nope\""}},
        {"input flag that is not true or false",
         {{"a.json", R"({"symbols": {"Dialog": {"catchesPointer": 1}}})"}},
         {"a.json", "\"Dialog\"", "\"catchesPointer\""}},
        {"symbol defined twice",
         {{"a.json", R"({"symbols": {"Room": {}}})"}, {"b.json", R"({"symbols": {"Room": {}}})"}},
         {"b.json", "\"Room\"", "twice"}},
        {"inline picture without a size",
         {{"a.json", R"({"pictures": {"dot": {"svg": "<circle r='3'/>"}}})"}},
         {"a.json", "\"dot\""}},
        {"picture file missing",
         {{"a.json", R"({"pictures": {"dot": {"file": "pictures/missing.svg"}}})"}},
         {"a.json", "\"dot\"", "pictures/missing.svg", "does not exist"}},
        {"picture file cut short",
         {{"a.json", R"({"pictures": {"dot": {"file": "pictures/cut_short.svg"}}})"}},
         {"a.json", "\"dot\"", "pictures/cut_short.svg", "not well-formed", "<g> is never closed"}},
        {"picture with unbalanced tags",
         {{"a.json",
           R"({"pictures": {"dot": {"w": 4, "h": 4, "svg": "<g><rect/></circle></g>"}}})"}},
         {"a.json", "\"dot\"", "not well-formed", "</circle> closes <g>"}},
        {"picture with an unquoted attribute",
         {{"a.json", R"({"pictures": {"dot": {"w": 4, "h": 4, "svg": "<rect width=4/>"}}})"}},
         {"a.json", "\"dot\"", "not well-formed", "\"width\" of <rect> is not quoted"}},
        {"picture with something after its root",
         {{"a.json", R"({"pictures": {"dot": {"w": 4, "h": 4, "svg": "</svg><svg>"}}})"}},
         {"a.json", "\"dot\"", "not well-formed", "a second root element <svg>"}},
        {"picture file without a size",
         {{"a.json", R"({"pictures": {"dot": {"file": "pictures/nosize.svg"}}})"}},
         {"a.json", "\"dot\"", "pictures/nosize.svg"}},
        {"picture parameter missing",
         {{"a.json", R"({"pictures": {"t": {"file": "pictures/tinted.svg",
                                          "params": {"fill": "#ff0000"}}}})"}},
         {"a.json", "\"t\"", "pictures/tinted.svg", "\"line\""}},
        {"picture parameter not used",
         {{"a.json", R"({"pictures": {"t": {"file": "pictures/tinted.svg",
             "params": {"fill": "#ff0000", "line": "#000000", "fil": "#00ff00"}}}})"}},
         {"a.json", "\"t\"", "\"fil\"", "not used"}},
        {"sound file missing",
         {{"a.json", R"({"sounds": {"Click": "sounds/missing.wav"}})"}},
         {"a.json", "\"Click\"", "sounds/missing.wav", "no file"}},
        {"sound data shorter than its header says",
         {{"a.json", R"({"sounds": {"Click": "sounds/cut_short.wav"}})"}},
         {"a.json", "\"Click\"", "sounds/cut_short.wav", "announces 100 bytes", "cut short"}},
        {"parameters on an inline picture",
         {{"a.json", R"({"pictures": {"dot": {"w": 1, "h": 1, "svg": "", "params": {}}}})"}},
         {"a.json", "\"dot\"", "\"params\""}},
    };
    // An empty registry makes any class name unknown, as the case with "Nope" needs. The other
    // cases name no class, so it doesn't affect them.
    const rt::ClassRegistry noClasses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library for each case, since many of them define "Room" and a second definition is
        // an error in itself.
        rt::Library lib;
        std::string message;
        try {
            // Paths such as pictures/cut_short.svg are looked up under the test data folder given
            // as the last argument.
            for (const auto& [file, text] : c.files) lib.loadText(file, text, ESCAPE_TEST_DATA);
            // Comes after all the texts are loaded, because a child may use a symbol that a later
            // file defines. Both calls share one try block, so a case needn't say which of them
            // refuses.
            lib.validate(&noClasses);
        } catch (const rt::LibraryError& e) {
            message = e.what();
        }
        // An empty message means that nothing was thrown. Being fatal, this ends the whole test at
        // the first case that was wrongly accepted.
        ASSERT_NE(message, "") << "no error";
        for (const std::string& m : c.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << "\"" << m << "\" not in: " << message;
    }
}

TEST(LibraryTest, PictureFileParametersFillItsPlaceholders) {
    rt::Library lib;
    // The file is a template: each name under "params" fills the placeholder of that name, written
    // in double braces. The loader cases above show that the names have to match on both sides,
    // with none missing and none left over.
    lib.loadText("a.json", R"({"pictures": {"red": {"file": "pictures/tinted.svg",
        "params": {"fill": "#ff0000", "line": "#101010"}}}})",
                 ESCAPE_TEST_DATA);
    const rt::PictureDef* red = lib.picture("red");
    ASSERT_NE(red, nullptr);
    EXPECT_NE(red->svg.find(R"(fill="#ff0000" stroke="#101010")"), std::string::npos) << red->svg;
    // Any opening braces left over would mean a placeholder that was not filled.
    EXPECT_EQ(red->svg.find("{{"), std::string::npos);
    // The JSON gives no size, so the width comes from the SVG file itself.
    EXPECT_EQ(red->width, 20);
}

TEST(LibraryTest, PictureSizeComesFromTheRootElement) {
    struct Case {
        // Often no more than an opening tag, since the size is read from the root element alone.
        const char* svg;
        bool ok;
        double w, h;
    };
    // Plain numbers and px lengths on the root count as its size, in either order and with either
    // kind of quotes, and stroke-width isn't mistaken for width. If they are absent or
    // percentages, the last two numbers of the viewBox serve: "0 0 64 32" gives 64 by 32, with
    // commas as well as blanks. A width of zero, no size at all, or a root other than svg is
    // refused.
    const Case cases[] = {
        {R"(<svg width="40" height="20">)", true, 40, 20},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width='40px' height='20px'>)", true, 40, 20},
        {R"(<?xml version="1.0"?><!-- x --><svg
              width="8"
              height="9">)",
         true, 8, 9},
        {R"(<svg stroke-width="3" height="9" width="4">)", true, 4, 9},
        {R"(<svg viewBox="0 0 64 32">)", true, 64, 32},
        {R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", true, 64, 32},
        {R"(<svg viewBox="0,0,64,32">)", true, 64, 32},
        {R"(<svg>)", false, 0, 0},
        {R"(<svg width="0" height="5">)", false, 0, 0},
        {R"(<rect width="5" height="5"/>)", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        double w = 0, h = 0;
        ASSERT_EQ(rt::svgSize(c.svg, w, h), c.ok);
        // For a refused picture the zeros in the table only fill the columns; what became of w and
        // h isn't checked.
        if (!c.ok) continue;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

// The reasons matter as much as the verdict, because the loader's message for a faulty picture
// carries them, as in "</circle> closes <g>" above.
TEST(LibraryTest, PictureWellFormednessKeepsToOneClosedRoot) {
    struct Case {
        const char* svg;
        const char* why;  // "" when well-formed
    };
    // Signs that look like markup must not count inside a comment, a quoted value or CDATA, and
    // blanks or comments may follow the root. A closing tag is held against the innermost open
    // element, so in <svg><g></svg> the complaint is about <g>. Empty input fails too, as it has
    // no root.
    const Case cases[] = {
        {R"(<?xml version="1.0"?><!-- a > b --><svg a="x>y" b='1'><g/><![CDATA[<]]></svg> )", ""},
        {"<svg><g></g></svg><!-- trailing comment -->\n", ""},
        {"<svg><g></svg>", "</svg> closes <g>"},
        {"<svg></svg>x", "text after the root element"},
        {"<svg></svg><g/>", "a second root element <g>"},
        {"<svg><g a=\"1></g></svg>", "attribute \"a\" of <g> is cut short"},
        {"<svg><!-- open", "a \"<!--\" without its \"-->\""},
        {"<svg><g", "<g> cut short"},
        {"", "no root element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        std::string why;
        // An empty reason in the table stands for a well-formed picture, so its first character
        // being zero is the result expected.
        EXPECT_EQ(rt::svgWellFormed(c.svg, why), *c.why == 0);
        // Only as many characters as the table gives are compared, so an expected reason may be
        // just the start of the full one. For a well-formed picture that is no characters, and the
        // check always holds.
        EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why);
    }
}

}  // namespace
