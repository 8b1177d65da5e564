#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Drawable.h"
#include "runtime/MovieClip.h"

namespace rt {

struct PlacementKey {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// One child placed on a symbol's timeline.
struct Placement {
    enum class Kind { Clip, Picture, Text };
    Kind kind = Kind::Clip;
    int index = 0;  // position in the symbol's list: later placements stand above
    std::string name;
    std::string symbol;   // Clip
    std::string picture;  // Picture
    Rect rect;            // Picture: drawn rectangle; Text: the box
    TextStyle style;      // Text
    std::string text;     // Text
    int from = 1, to = 1;
    std::vector<PlacementKey> keys;  // at least one; motion between keys when `motion`
    bool motion = false;
    bool visible = true;
    bool mask = false;
    bool mouseEnabled = true;
    bool mouseChildren = true;
    // Dynamic fields the created object starts with (DisplayObject::var), set before its
    // first frame script runs.
    std::map<std::string, Value> vars;

    bool onFrame(int f) const { return f >= from && f <= to; }
    bool animated() const { return keys.size() > 1; }
    PlacementKey keyAt(int frame) const;
};

struct Symbol {
    std::string name;
    std::string className;  // script class bound through the registry; "" for none
    std::string file;       // the library file it came from
    int frames = 1;
    std::map<std::string, int> labels;
    // Dynamic fields every instance starts with; a placement's own vars are set after them.
    std::map<std::string, Value> vars;
    std::vector<Placement> placements;
    bool catchesPointer = false;  // its clips take the pointer for their children
};

struct PictureDef {
    std::string id;
    std::string file;  // as its library file names it; empty for a fragment written inline
    std::string svg;   // a whole SVG document
    double width = 0;
    double height = 0;
};

struct SoundDef {
    std::string name;
    std::string file;  // relative to the asset root
    std::string data;  // the file's bytes, read with the library
};

class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Library;

// A child placed in a symbol, as a script class's vars check sees it.
struct PlacedChild {
    const Library& library;
    const Symbol& owner;  // the symbol the child is placed in
    const Placement& child;
    const Symbol& symbol;  // the child's own symbol
};

// Binds script class names to the C++ classes that implement them, and to the check of the
// instance values (`vars`) that placed children of their symbols start with.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;
    // "" when the child's vars suit the class, else why not.
    using VarsCheck = std::function<std::string(const PlacedChild&)>;
    template <class T>
    void add(const std::string& name, VarsCheck check = {}) {
        add(
            name, [] { return std::make_shared<T>(); }, std::move(check));
    }
    void add(const std::string& name, Factory f, VarsCheck check = {});
    bool has(const std::string& name) const { return factories_.count(name) > 0; }
    std::shared_ptr<MovieClip> make(const std::string& name) const;
    // The class's vars check, nullptr when it has none (any vars do).
    const VarsCheck* varsCheck(const std::string& name) const;

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, VarsCheck> checks_;
};

// The clip library: symbols, pictures, sounds and fonts, read from JSON files.
class Library {
public:
    // Reads every *.json file of `dir` (sorted by name) and checks references between them.
    // Throws LibraryError naming the file and the symbol.
    void loadDirectory(const std::string& dir);
    // Adds one file's content given as text (used by tests).
    void loadText(const std::string& fileName, const std::string& text, const std::string& baseDir);
    // Every reference (symbols, pictures, script classes) resolves and every placed child's
    // vars pass its class's check; throws LibraryError.
    void validate(const ClassRegistry* classes) const;

    const Symbol* symbol(const std::string& name) const;
    const PictureDef* picture(const std::string& id) const;
    const SoundDef* sound(const std::string& name) const;
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }
    const std::map<std::string, PictureDef>& pictures() const { return pictures_; }
    const std::map<std::string, SoundDef>& sounds() const { return sounds_; }
    const std::map<std::string, std::string>& fonts() const { return fonts_; }
    const std::string& root() const { return root_; }

    void setClasses(const ClassRegistry* classes) { classes_ = classes; }
    // A new instance of the symbol, its script class attached, standing on frame 1 with its
    // first-frame children; its first-frame script runs when it joins the stage.
    std::shared_ptr<MovieClip> create(const std::string& symbolName) const;
    template <class T>
    std::shared_ptr<T> createAs(const std::string& symbolName) const {
        return std::dynamic_pointer_cast<T>(create(symbolName));
    }
    // A new object for a placement (used by clips when they build a frame).
    ObjPtr instantiate(const Placement& p) const;

private:
    std::string root_;
    const ClassRegistry* classes_ = nullptr;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, PictureDef> pictures_;
    std::map<std::string, SoundDef> sounds_;
    std::map<std::string, std::string> fonts_;
};

// Width and height of an SVG document from its root element (width/height, else viewBox).
bool svgSize(const std::string& svg, double& w, double& h);
// Whether an SVG document is well-formed XML as far as a picture needs: one root element,
// every element closed in order, attribute values quoted, nothing but comments and blanks
// after the root. On false, `why` says what is wrong and where.
bool svgWellFormed(const std::string& svg, std::string& why);

}  // namespace rt
