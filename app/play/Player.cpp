/*
 * Carries out script lines that PlayScript has already split into words: run() hands them to
 * execute(), which looks the first word up in a table of handlers and sends `expect` down a branch
 * of its own. Handlers check their words, resolve paths to live display objects, then drive the
 * stage, the app service or the recorded ads. Failure travels as an exception: a handler that
 * returns normally has succeeded, and run() turns a throw into a report and a count. Commands
 * share the pointer state held by the stage, so press, move and release depend on the lines before
 * them. The position in the list of opened links also carries over from line to line.
 */
#include "app/play/Player.h"

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/play/CommandError.h"
#include "app/play/HeadlessGame.h"
#include "app/play/ReadNumber.h"
#include "level/Level.h"
#include "runtime/Drawable.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"

namespace play {

namespace {

using Scope = PathResolver::Scope;

// The count includes the command word itself, so `tap PATH` needs n = 2. Handlers call this before
// they index into the words, which keeps w[1] and later ones in range.
void expectWords(const std::vector<Token>& w, size_t n, const char* usage) {
    if (w.size() != n) throw CommandError(std::string("usage: ") + usage);
}

// JSON form makes blanks, quotes and control characters in a value visible in a message: a"b is
// shown as "a\"b". Text that is not valid UTF-8 makes dump() throw, which run() reports like
// another failed command.
std::string quote(const std::string& s) {
    return nlohmann::json(s).dump();
}

// Goes through rt::Value so that numbers in messages read as the game's own text form of a number,
// not as std::to_string with its six decimals.
std::string number(double d) {
    return rt::Value(d).toText();
}

std::string pointText(rt::Point p) {
    return "(" + number(p.x) + ", " + number(p.y) + ")";
}

// The type of `v` picks the whole-number form of readNumber here and the floating one in
// parseNumber. `what` only names the argument in the message. Whether the word was quoted is not
// looked at.
int64_t parseWhole(const Token& t, const char* what) {
    int64_t v = 0;
    if (!readNumber(t.text, v))
        throw CommandError(std::string("expected a whole number for ") + what + ", got " +
                           quote(t.text));
    return v;
}

double parseNumber(const Token& t, const char* what) {
    double v = 0;
    if (!readNumber(t.text, v))
        throw CommandError(std::string("expected a number for ") + what + ", got " + quote(t.text));
    return v;
}

// Only these two exact spellings count; `True` or `1` is an error rather than false.
bool parseBool(const Token& t) {
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    throw CommandError("expected true or false, got " + quote(t.text));
}

// Only exactly 1 takes the singular: 0 gives "0 times", 1 gives "1 time".
std::string plural(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

rt::AdKind parseAdKind(const Token& t) {
    static const std::map<std::string, rt::AdKind> kinds = {
        {"banner", rt::AdKind::Banner},
        {"interstitial", rt::AdKind::Interstitial},
        {"rewarded", rt::AdKind::Rewarded}};
    auto it = kinds.find(t.text);
    if (it == kinds.end())
        throw CommandError("unknown ad kind " + quote(t.text) +
                           " (expected banner, interstitial or rewarded)");
    return it->second;
}

using AdOp = rt::RecordingAds::Op;
// One table serves both directions, parseAdOp from word to operation and adOpName back, so an
// operation added here is known to both. The list in parseAdOp's message is separate text and has
// to be extended by hand.
const std::map<std::string, AdOp>& adOps() {
    static const std::map<std::string, AdOp> ops = {{"setup", AdOp::Setup},
                                                    {"load", AdOp::Load},
                                                    {"show", AdOp::Show},
                                                    {"dispose", AdOp::Dispose},
                                                    {"position", AdOp::Position}};
    return ops;
}

std::string adOpName(AdOp op) {
    for (const auto& [name, o] : adOps())
        if (o == op) return name;
    // Reached only for an operation that has no entry in the table; it keeps the message
    // printable.
    return "?";
}

AdOp parseAdOp(const Token& t) {
    auto it = adOps().find(t.text);
    if (it == adOps().end())
        throw CommandError("unknown ad operation " + quote(t.text) +
                           " (expected setup, load, show, dispose or position)");
    return it->second;
}

}  // namespace

// The game and the stream are held by reference and must outlive the player.
Player::Player(HeadlessGame& game, std::ostream& out) : game_(game), inspector_(game), out_(out) {}

void Player::run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        // Worked out before the line runs, because a throw leaves no chance to do it afterwards. A
        // quoted "expect" does not count, in line with execute(), which refuses a quoted first
        // word.
        const bool isExpect =
            !line.tokens.empty() && !line.tokens[0].quoted && line.tokens[0].text == "expect";
        try {
            // passed_ grows only when execute() returns, so an expectation is counted once, as
            // passed or as failed. Other commands that succeed are not counted at all.
            execute(line);
            if (isExpect) ++passed_;
        } catch (const std::exception& e) {
            // Catching std::exception, not just CommandError, keeps the run going when a library
            // call throws, for example JSON or filesystem code.
            ++failed_;
            out_ << "line " << line.number << ": " << line.text << ": " << e.what() << std::endl;
        }
    }
}

void Player::execute(const ScriptLine& line) {
    const Words& w = line.tokens;
    // The value of `expect field` is the raw rest of the line, read as JSON: the words past
    // the third need not split.
    const bool rawRest = w.size() >= 3 && w[0].text == "expect" && w[1].text == "field";
    // With `expect field a.b "x\n"` the splitter stops at the escape \n, which it does not know,
    // but has kept the three words before it. expectField then reads the rest as JSON, where \n is
    // valid. If the fault lies in the third word itself, only two words were kept and the split
    // error is reported.
    if (!line.error.empty() && !rawRest) throw CommandError(line.error);
    if (w.empty() || w[0].quoted) throw CommandError("no command");
    using Handler = void (Player::*)(const Words&);
    // Handlers in the table share one signature and get only the words. `expect` stays outside it
    // because expectField also needs the raw text of the line.
    static const std::map<std::string, Handler> commands = {
        {"tap", &Player::tap},         {"tapxy", &Player::tapxy},
        {"press", &Player::press},     {"pressxy", &Player::pressxy},
        {"release", &Player::release}, {"move", &Player::move},
        {"movexy", &Player::movexy},   {"scrollto", &Player::scrollto},
        {"select", &Player::select},   {"take", &Player::take},
        {"wait", &Player::wait},       {"idle", &Player::idle},
        {"key", &Player::key},         {"app", &Player::appState},
        {"network", &Player::network}, {"ad", &Player::ad},
        {"print", &Player::print},     {"screenshot", &Player::screenshot},
    };
    if (w[0].text == "expect") return expect(line);
    auto it = commands.find(w[0].text);
    if (it == commands.end()) throw CommandError("unknown command " + quote(w[0].text));
    (this->*(it->second))(w);
}

// Built anew for each lookup from the shell and level of that moment, so no resolver is kept
// across frames in which the game may change its level.
PathResolver Player::paths() const {
    return PathResolver(game_.shell(), game_.level());
}

// Turns a failed lookup into a CommandError with the resolver's reason, so callers need no null
// check. The reference does not own the object: a caller that runs frames and uses it afterwards
// must hold a shared pointer, as select() does.
rt::DisplayObject& Player::findOne(const std::string& path, Scope scope) const {
    std::string why;
    rt::DisplayObject* o = paths().findOne(path, scope, why);
    if (!o) throw CommandError(why);
    return *o;
}

// --- pointer ---

void Player::checkOnStage(rt::Point p) const {
    rt::Stage& st = game_.stage();
    rt::Rect area{0, 0, static_cast<double>(st.width()), static_cast<double>(st.height())};
    if (!area.contains(p)) throw CommandError("the point " + pointText(p) + " is off the stage");
}

// Throws instead of returning a made-up point when the object has no visible area or its centre is
// off the stage. The point is right only for the current frame, so it has to be taken again after
// the clock has moved.
rt::Point Player::aimAt(const rt::DisplayObject& o) const {
    rt::Rect r = o.visibleStageBounds();
    if (r.empty()) throw CommandError("nothing of it is visible (empty visible bounds)");
    // The visible bounds lie within every enclosing mask already, and so does their centre.
    rt::Point p = r.centre();
    checkOnStage(p);
    return p;
}

void Player::checkReleased() const {
    if (game_.stage().pointerIsDown())
        throw CommandError("the pointer is pressed (release it first)");
}

void Player::checkPressed() const {
    if (!game_.stage().pointerIsDown())
        throw CommandError("the pointer is not pressed (press first)");
}

// The frame between down and up lets the game run with the pointer pressed, and the second one
// lets it react to the release. A tap therefore moves the clock by two frames and leaves the
// pointer released.
void Player::tapAt(rt::Point p) {
    checkReleased();
    rt::Stage& st = game_.stage();
    st.pointerDown(p);
    st.advanceFrame();
    st.pointerUp(p);
    st.advanceFrame();
}

void Player::tapObject(const rt::DisplayObject& o) {
    tapAt(aimAt(o));
}

void Player::tap(const Words& w) {
    expectWords(w, 2, "tap PATH");
    tapObject(findOne(w[1].text, Scope::Shown));
}

// Reads words 1 and 2 without a size check; callers run expectWords first.
rt::Point Player::stagePoint(const Words& w) const {
    rt::Point p{parseNumber(w[1], "X"), parseNumber(w[2], "Y")};
    checkOnStage(p);
    return p;
}

void Player::tapxy(const Words& w) {
    expectWords(w, 3, "tapxy X Y");
    tapAt(stagePoint(w));
}

// Leaves the pointer down after one frame, so that later move commands can drag. Callers must have
// checked that it is released.
void Player::pressAt(rt::Point p) {
    rt::Stage& st = game_.stage();
    st.pointerDown(p);
    st.advanceFrame();
}

void Player::press(const Words& w) {
    expectWords(w, 2, "press PATH");
    checkReleased();
    pressAt(aimAt(findOne(w[1].text, Scope::Shown)));
}

void Player::pressxy(const Words& w) {
    expectWords(w, 3, "pressxy X Y");
    checkReleased();
    pressAt(stagePoint(w));
}

void Player::release(const Words& w) {
    expectWords(w, 1, "release");
    checkPressed();
    rt::Stage& st = game_.stage();
    // The release happens where the pointer is now, so a drag ends at the point of the last press
    // or move.
    st.pointerUp(st.pointer());
    st.advanceFrame();
}

// Does not check that the pointer is down; move() and movexy() do that first.
void Player::moveTo(rt::Point p) {
    rt::Stage& st = game_.stage();
    st.pointerMove(p);
    st.advanceFrame();
}

void Player::move(const Words& w) {
    expectWords(w, 2, "move PATH");
    checkPressed();
    moveTo(aimAt(findOne(w[1].text, Scope::Shown)));
}

void Player::movexy(const Words& w) {
    expectWords(w, 3, "movexy X Y");
    checkPressed();
    moveTo(stagePoint(w));
}

// Taps the strip's arrows until the target lies wholly within the mask's height, measuring again
// after each tap. It steers by measured positions, not by a known step size, and gives up when a
// tap brings no progress. If the target is already in view, it returns without running a frame.
void Player::scrollIntoView(const rt::DisplayObject& target) {
    level::Level* lvl = game_.level();
    if (!lvl) throw CommandError("no level is hosted");
    rt::DisplayObject* strip = lvl->child("pannals");
    if (!strip || !strip->shown()) throw CommandError("the level shows no inventory strip");
    rt::DisplayObject* content = strip->child("content");
    rt::DisplayObject* mask = nullptr;
    // There is no break, so if several children are masks the last one is used.
    for (const auto& c : strip->children())
        if (c->isMask()) mask = c.get();
    if (!content || !mask) throw CommandError("the inventory strip lacks its content or mask");
    if (!content->contains(&target)) throw CommandError("it is not in the inventory strip");
    // The taps run the game, which may take any of these away.
    auto keepTarget = target.shared_from_this();
    // The shared pointers keep the objects alive even if the game removes them, so the stage()
    // tests in the loop can tell that they are gone. `content` is not kept because the loop does
    // not use it.
    auto keepStrip = strip->shared_from_this();
    auto keepMask = mask->shared_from_this();
    // The limit is tested after the in-view test, so the result of the 50th tap still counts
    // before the loop gives up.
    for (int taps = 0;; ++taps) {
        if (!target.stage() || !mask->stage()) throw CommandError("it left the display list");
        // Both bounds are taken with the same argument, so they can be compared directly. They are
        // read again on each pass because the strip has moved.
        rt::Rect area = mask->bounds(nullptr);
        rt::Rect b = target.bounds(nullptr);
        if (b.empty()) throw CommandError("its bounds are empty");
        // The arrows shift the strip up and down only, so a target wholly to the left or right
        // could not be brought in. Merely touching an edge counts as beside.
        if (b.right() <= area.x || b.x >= area.right())
            throw CommandError("it lies beside the strip's visible area");
        // With an area from y = 100 to 400, a target from 380 to 430 is not yet in view; moved up
        // by 50 it spans 330 to 380 and the loop ends.
        if (b.y >= area.y && b.bottom() <= area.bottom()) return;
        if (b.h > area.h) throw CommandError("it is taller than the strip's visible area");
        if (taps == kMaxScrollTaps)
            throw CommandError("still out of view after " + std::to_string(taps) + " taps");
        // Up_Arr brings what lies below the area up, Down_Arr what lies above down.
        const bool below = b.bottom() > area.bottom();
        // A target that fits the area's height cannot stick out at both ends, so one test of its
        // lower edge is enough to choose the arrow.
        const std::string arrowName = below ? "Up_Arr" : "Down_Arr";
        rt::DisplayObject* arrow = strip->child(arrowName);
        if (!arrow || !arrow->shown()) throw CommandError("the arrow " + arrowName + " is hidden");
        const double before = b.y;
        tapObject(*arrow);
        // Waits for the movement started by the tap to end; a position read in the middle of it
        // would be misleading for the checks below.
        runIdle();
        if (!target.stage()) throw CommandError("it left the display list");
        const double after = target.bounds(nullptr).y;
        // An unchanged position means further taps would most likely be wasted, so this stops at
        // once instead of using up the limit.
        if (after == before) throw CommandError(arrowName + " did not move the strip");
        // For a target below the area y has to shrink: from 380 to 330 is progress, from 380 to
        // 430 is an error.
        if (below ? after > before : after < before)
            throw CommandError(arrowName + " moved the strip the wrong way");
    }
}

void Player::scrollto(const Words& w) {
    expectWords(w, 2, "scrollto PATH");
    scrollIntoView(findOne(w[1].text, Scope::Shown));
}

void Player::select(const Words& w) {
    expectWords(w, 2, "select N");
    int64_t n = parseWhole(w[1], "N");
    // `select 7` looks for level.pannals.content.md7.
    rt::DisplayObject& icon = findOne("level.pannals.content.md" + std::to_string(n), Scope::Shown);
    // Scrolling runs the game, which may drop the icon; this keeps the reference usable for the
    // check and the tap that follow.
    auto keep = icon.shared_from_this();
    scrollIntoView(icon);
    if (!icon.shown()) throw CommandError("the icon is no longer visible");
    tapObject(icon);
}

// Walks the whole tree below the level with an explicit stack and taps only if exactly one object
// matches. None or several is an error, so the script never depends on the order of the walk.
void Player::take(const Words& w) {
    expectWords(w, 2, "take N");
    const rt::Value item(static_cast<double>(parseWhole(w[1], "N")));
    level::Level* lvl = game_.level();
    if (!lvl) throw CommandError("no level is hosted");
    std::vector<rt::DisplayObject*> found;
    std::vector<rt::DisplayObject*> todo{lvl};
    while (!todo.empty()) {
        rt::DisplayObject* o = todo.back();
        todo.pop_back();
        // Children are queued before the object is tested, so those of an object that is skipped
        // are still looked at.
        for (const auto& c : o->children()) todo.push_back(c.get());
        if (o == lvl || !o->shown()) continue;
        rt::Value id = o->getVar("takeItem");
        rt::Value armed = o->getVar("armed");
        // The types are checked as well as the values: an `armed` that holds the number 1, or is
        // not set, does not count as armed.
        if (id.isNumber() && id == item && armed.isBool() && armed.toBool()) found.push_back(o);
    }
    if (found.size() != 1)
        throw CommandError((found.empty() ? std::string("no") : std::to_string(found.size())) +
                           " visible armed pick-up" + (found.size() > 1 ? "s take" : " takes") +
                           " item " + w[1].text);
    tapObject(*found[0]);
}

// --- clock ---

void Player::wait(const Words& w) {
    expectWords(w, 2, "wait MS");
    int64_t ms = parseWhole(w[1], "MS");
    // Zero passes both checks; the upper limit of 86,400,000 ms is itself allowed.
    if (ms < 0) throw CommandError("cannot wait a negative time");
    if (ms > kMaxWaitMs)
        throw CommandError("cannot wait more than " + std::to_string(kMaxWaitMs) + " ms");
    game_.stage().advanceMs(ms);
}

void Player::idle(const Words& w) {
    expectWords(w, 1, "idle");
    runIdle();
}

// Gathers all reasons rather than stopping at the first, since runIdle() puts them in its message.
// A shell or level that is not there gives no reason, so the game can be idle without a level.
std::string Player::busy() {
    std::string why;
    auto add = [&](const std::string& s) { why += (why.empty() ? "" : ", ") + s; };
    shell::Ads* sh = game_.shell();
    if (sh && !sh->inputOn()) add("the shell's input is off");
    if (level::Level* lvl = game_.level(); lvl && !lvl->inputOn()) add("the level's input is off");
    rt::Stage& st = game_.stage();
    if (int n = st.tweens().count(); n > 0) add(plural(n, "tween runs", "tweens run"));
    if (st.timers().timeoutPending()) add("a timeout is pending");
    return why;
}

// Asks for two quiet frames in a row: one busy frame sets the count back to 0, so a short gap
// between two actions does not pass for idle. A frame is run before the first check, so even a
// game at rest advances by two frames. The limit of 60 s is measured on the stage's clock, not in
// real time.
void Player::runIdle() {
    rt::Stage& st = game_.stage();
    const int64_t start = st.nowUs();
    int quiet = 0;
    std::string why;
    while (quiet < 2) {
        if (st.nowUs() - start >= kIdleLimitUs)
            throw CommandError("not idle after " + std::to_string(kIdleLimitUs / 1000000) +
                               " s: " + why);
        st.advanceFrame();
        why = busy();
        quiet = why.empty() ? quiet + 1 : 0;
    }
}

// --- app events ---

void Player::key(const Words& w) {
    expectWords(w, 2, "key back|menu|search|other");
    static const std::map<std::string, rt::Key> keys = {{"back", rt::Key::Back},
                                                        {"menu", rt::Key::Menu},
                                                        {"search", rt::Key::Search},
                                                        {"other", rt::Key::Other}};
    auto it = keys.find(w[1].text);
    if (it == keys.end())
        throw CommandError("unknown key " + quote(w[1].text) +
                           " (expected back, menu, search or other)");
    // Only dispatches the event and runs no frame; a script that needs the effects of later frames
    // has to follow with wait or idle.
    game_.stage().dispatchApp(rt::EventType::KeyDown, it->second);
}

void Player::appState(const Words& w) {
    expectWords(w, 2, "app background|foreground");
    if (w[1].text == "background")
        game_.stage().dispatchApp(rt::EventType::Deactivate);
    else if (w[1].text == "foreground")
        game_.stage().dispatchApp(rt::EventType::Activate);
    else
        throw CommandError("expected background or foreground, got " + quote(w[1].text));
}

void Player::network(const Words& w) {
    expectWords(w, 2, "network off|on");
    if (w[1].text != "on" && w[1].text != "off")
        throw CommandError("expected on or off, got " + quote(w[1].text));
    // The state is set before the event goes out, so a listener that asks for the network
    // interfaces while handling it gets the new answer.
    game_.app().setOnline(w[1].text == "on");
    game_.stage().dispatchApp(rt::EventType::NetworkChange);
}

void Player::ad(const Words& w) {
    const char* usage = "ad banner|interstitial|rewarded EVENT (ad banner size W H)";
    if (w.size() < 3) throw CommandError(std::string("usage: ") + usage);
    static const std::map<std::string, rt::AdEventType> events = {
        {"closed", rt::AdEventType::Closed},        {"failed", rt::AdEventType::Failed},
        {"loaded", rt::AdEventType::Loaded},        {"opened", rt::AdEventType::Opened},
        {"leftapp", rt::AdEventType::LeftApp},      {"size", rt::AdEventType::BannerSize},
        {"started", rt::AdEventType::VideoStarted}, {"ended", rt::AdEventType::VideoEnded},
        {"reward", rt::AdEventType::Reward}};
    rt::AdEvent e;
    e.kind = parseAdKind(w[1]);
    auto it = events.find(w[2].text);
    if (it == events.end())
        throw CommandError("unknown ad event " + quote(w[2].text) +
                           " (expected closed, failed, loaded, opened, leftapp, size, started, "
                           "ended or reward)");
    e.type = it->second;
    // `size` is the one event with arguments, so the word count can be checked only once the event
    // is known: five words here, three for the others.
    if (e.type == rt::AdEventType::BannerSize) {
        expectWords(w, 5, "ad KIND size W H");
        e.width = parseNumber(w[3], "W");
        e.height = parseNumber(w[4], "H");
    } else {
        expectWords(w, 3, usage);
    }
    // Nothing here compares the event with what the game asked for earlier; the order of ad events
    // is up to the script.
    game_.ads().deliver(e);
}

// --- state ---

void Player::expect(const ScriptLine& line) {
    const Words& w = line.tokens;
    if (w.size() < 2) throw CommandError("usage: expect PATH PROPERTY VALUE");
    const std::string& what = w[1].text;
    // These words are tested before paths, so an object whose whole path is `ad` or `app` cannot
    // be named in this position.
    if (what == "field") return expectField(line);
    if (what == "ad") return expectAd(w);
    if (what == "opened") return expectOpened(w);
    if (what == "app") return expectApp(w);
    if (what == "exists") {
        expectWords(w, 3, "expect exists PATH");
        findOne(w[2].text, Scope::All);
        return;
    }
    if (what == "reachable") {
        expectWords(w, 3, "expect reachable PATH");
        expectReachable(findOne(w[2].text, Scope::Shown));
        return;
    }
    if (what == "missing") {
        expectWords(w, 3, "expect missing PATH");
        // Counts matches directly because findOne() throws when it finds nothing, which is the
        // success case here. Scope::All is the same scope that `exists` uses.
        size_t n = paths().find(w[2].text, Scope::All).size();
        if (n > 0)
            throw CommandError(plural(static_cast<int64_t>(n), "object matches", "objects match"));
        return;
    }
    expectObject(w);
}

void Player::expectAd(const Words& w) {
    const char* usage =
        "expect ad KIND last OP | expect ad KIND OP COUNT | expect ad banner at X Y";
    if (w.size() < 4) throw CommandError(std::string("usage: ") + usage);
    const rt::AdKind kind = parseAdKind(w[2]);
    const rt::RecordingAds& ads = game_.ads();
    const rt::RecordingAds::Log& log = ads.log(kind);
    if (w[3].text == "last") {
        expectWords(w, 5, usage);
        const AdOp want = parseAdOp(w[4]);
        // `last` is empty until something has been asked, and then differs from any wanted
        // operation; the message says "nothing" in that case.
        if (log.last != want)
            throw CommandError("the last asked is " + (log.last ? adOpName(*log.last) : "nothing") +
                               ", expected " + w[4].text);
        return;
    }
    if (w[3].text == "at") {
        expectWords(w, 6, usage);
        if (kind != rt::AdKind::Banner) throw CommandError("only the banner has a place");
        const double x = parseNumber(w[4], "X"), y = parseNumber(w[5], "Y");
        // Without this check, the coordinates held before any placement could satisfy the
        // expectation by chance.
        if (log.count(AdOp::Position) == 0) throw CommandError("the banner was never placed");
        if (ads.bannerX != x || ads.bannerY != y)
            throw CommandError("the banner is at (" + number(ads.bannerX) + ", " +
                               number(ads.bannerY) + "), expected " + pointText({x, y}));
        return;
    }
    expectWords(w, 5, usage);
    const AdOp op = parseAdOp(w[3]);
    const int64_t want = parseWhole(w[4], "COUNT");
    const int got = log.count(op);
    if (got != want)
        throw CommandError(w[3].text + " was asked " + plural(got, "time", "times") +
                           ", expected " + std::to_string(want));
}

// Checks links in the order they were opened, with linksExpected_ as the index of the next one.
// After links A and B, `expect opened A` moves the index to 1, and `none` then fails and names B.
void Player::expectOpened(const Words& w) {
    expectWords(w, 3, "expect opened URL|none");
    const std::vector<std::string>& urls = game_.app().openedUrls();
    // Only the bare word has this meaning; a quoted "none" is compared as a link. This branch
    // leaves the index where it is.
    if (!w[2].quoted && w[2].text == "none") {
        if (linksExpected_ < urls.size())
            throw CommandError("the game opened " + quote(urls[linksExpected_]));
        return;
    }
    if (linksExpected_ >= urls.size()) throw CommandError("no link opened");
    // The index moves on even if the comparison fails, so one wrong link fails one line and the
    // next expectation looks at the next link.
    const std::string& got = urls[linksExpected_++];
    if (got != w[2].text)
        throw CommandError("the game opened " + quote(got) + ", expected " + quote(w[2].text));
}

void Player::expectApp(const Words& w) {
    expectWords(w, 3, "expect app ended|running");
    // The count only grows, so once the game has ended the app, `running` fails for the rest of
    // the script.
    const int ends = game_.app().ends();
    if (w[2].text == "ended") {
        if (ends == 0) throw CommandError("the app was not ended");
    } else if (w[2].text == "running") {
        if (ends > 0) throw CommandError("the app was ended");
    } else {
        throw CommandError("expected ended or running, got " + quote(w[2].text));
    }
}

void Player::expectObject(const Words& w) {
    expectWords(w, 4, "expect PATH frame|label|visible|text|x|y VALUE");
    rt::DisplayObject& o = findOne(w[1].text, Scope::All);
    const std::string& prop = w[2].text;
    const Token& want = w[3];
    // The cast happens only when called, so `frame` and `label` require a clip while the other
    // properties work on other objects too.
    auto clip = [&]() -> rt::MovieClip& {
        auto* mc = dynamic_cast<rt::MovieClip*>(&o);
        if (!mc) throw CommandError("it is not a clip");
        return *mc;
    };
    if (prop == "frame") {
        int64_t n = parseWhole(want, "the frame");
        int f = clip().currentFrame();
        if (f != n)
            throw CommandError("frame is " + std::to_string(f) + ", expected " + std::to_string(n));
    } else if (prop == "label") {
        std::string l = clip().currentLabel();
        if (l != want.text)
            throw CommandError("label is " + quote(l) + ", expected " + quote(want.text));
    } else if (prop == "visible") {
        bool v = parseBool(want);
        if (o.visible() != v)
            throw CommandError(std::string("visible is ") + (o.visible() ? "true" : "false") +
                               ", expected " + want.text);
    } else if (prop == "text") {
        auto* txt = dynamic_cast<rt::TextField*>(&o);
        if (!txt) throw CommandError("it is not a text field");
        if (txt->text() != want.text)
            throw CommandError("text is " + quote(txt->text()) + ", expected " + quote(want.text));
    } else if (prop == "x" || prop == "y") {
        const double v = parseNumber(want, "the position");
        const double got = prop == "x" ? o.x() : o.y();
        // The comparison is exact, without tolerance: a position computed as 0.1 + 0.2 does not
        // equal an expected 0.3.
        if (got != v) throw CommandError(prop + " is " + number(got) + ", expected " + want.text);
    } else {
        throw CommandError("unknown property " + quote(prop) +
                           " (expected frame, label, visible, text, x or y)");
    }
}

// Uses the same point as a tap would and asks the stage who would take a press there, without
// pressing or running a frame.
void Player::expectReachable(const rt::DisplayObject& o) {
    const rt::Point p = aimAt(o);
    const rt::DisplayObject* taker = game_.stage().targetAt(p);
    // An object that takes no press itself is reached through its nearest ancestor that does.
    const rt::DisplayObject* via = o.takesPointer() ? nullptr : o.parent();
    while (via && !via->takesPointer()) via = via->parent();
    // A taker inside the object counts, such as a button within the named clip. An object that
    // takes presses itself leaves `via` null, and since `taker` is tested first, null never
    // matches null.
    if (taker && (o.contains(taker) || taker == via)) return;
    throw CommandError("a press at " + pointText(p) + " reaches " +
                       (taker ? paths().pathOf(*taker) : std::string("nothing")));
}

void Player::expectField(const ScriptLine& line) {
    const Words& w = line.tokens;
    const char* usage = "usage: expect field OWNER.FIELD VALUE";
    if (w.size() < 3) throw CommandError(usage);
    // Word positions refer to the trimmed line text, so `end` can be used on it directly. In
    // `expect field store.x 5` the third word ends at 20, and the rest " 5" is trimmed to "5".
    const std::string raw = PlayScript::trim(line.text.substr(w[2].end));
    if (raw.empty()) throw CommandError(usage);
    rt::Value want;
    try {
        want = rt::Value::fromJson(nlohmann::json::parse(raw));
    } catch (const std::exception&) {
        // Covers both text that is not JSON and JSON that rt::Value does not take.
        throw CommandError("the value " + raw + " is not a JSON value the game can hold");
    }
    rt::Value got = inspector_.field(w[2].text);
    // An unset wanted value is matched through isUnset() on both sides instead of relying on how
    // == treats unset values.
    bool same = want.isUnset() ? got.isUnset() : got == want;
    if (!same) throw CommandError(w[2].text + " is " + got.debug() + ", expected " + raw);
}

void Player::print(const Words& w) {
    expectWords(w, 2, "print PATH|store|level|shell|record");
    // Owner names win over paths, so an object path that equals one of them prints the owner's
    // state. Other words must resolve within Scope::Shown.
    nlohmann::json j = Inspector::isOwner(w[1].text)
                           ? inspector_.dump(w[1].text)
                           : inspector_.describe(findOne(w[1].text, Scope::Shown));
    out_ << j.dump() << std::endl;
}

void Player::screenshot(const Words& w) {
    expectWords(w, 2, "screenshot FILE.png");
    std::filesystem::path file = w[1].text;
    // An absolute name is used as given and leaves the folder untouched.
    if (!shotsDir_.empty() && file.is_relative()) {
        std::error_code ec;
        // The error code overload does not throw; if the folder cannot be made, the write below
        // fails and reports the full file name.
        std::filesystem::create_directories(shotsDir_, ec);
        file = std::filesystem::path(shotsDir_) / file;
    }
    if (!game_.screenshot(file.string()))
        throw CommandError("cannot write " + quote(file.string()) + " (see the message above)");
}

}  // namespace play
