/*
 * Sets up the game on SDL's drivers with recording services and an off-screen surface, and draws
 * to that surface only when a screenshot is asked for. The host is built first, because sound,
 * pixels and the drawer all need its library; teardown runs the other way round.
 */
#include "app/play/HeadlessGame.h"

#include <cstdlib>
#include <stdexcept>

#include "level/Level.h"
#include "shell/Ads.h"

namespace play {

HeadlessGame::DummyDrivers::DummyDrivers() {
    // The last argument 0 keeps a value that is already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

HeadlessGame::HeadlessGame(const std::string& storeDir, uint32_t seed)
    : system_(false), store_(storeDir) {
    app::PlatformServices services{&sound_, &store_, &app_, &ads_, &pixels_};
    host_ = std::make_unique<app::GameHost>(app::GameHost::defaultAssetsDir(), services, seed);
    // GameHost owns the library, which exists only now.
    sound_.attach(host_->library());
    pixels_.attach(host_->library());

    const int w = app::GameHost::kStageWidth, h = app::GameHost::kStageHeight;
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) throw std::runtime_error(std::string("no drawing surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    drawer_ = std::make_unique<sdlp::SdlRenderer>(renderer_.get(), host_->library(), w, h);
    drawer_->sharePixels(&pixels_);
}

HeadlessGame::~HeadlessGame() {
    // The drawer was built on the host's library and the sound service is attached to it, so both
    // are dealt with before the host goes.
    drawer_.reset();
    sound_.stopAll();
    host_.reset();
}

level::Level* HeadlessGame::level() const {
    shell::Ads* sh = shell();
    level::Level* lvl = sh ? sh->currentSWF() : nullptr;
    // A level the shell still names but that has no stage counts as none.
    return lvl && lvl->stage() ? lvl : nullptr;
}

bool HeadlessGame::screenshot(const std::string& pngPath) {
    drawer_->clear(0, 0, 0);
    // Taken before drawing, so that problems from earlier shots do not fail this one.
    const size_t problems = drawer_->problemsReported();
    stage().drawList(items_);
    drawer_->draw(items_);
    // Something that could not be drawn fails the shot: it has told why on standard error.
    bool ok = drawer_->problemsReported() == problems;
    // The call stands left of && so that the PNG is still written when something could not be
    // drawn.
    ok = drawer_->screenshot(pngPath) && ok;
    drawer_->present();
    return ok;
}

}  // namespace play
