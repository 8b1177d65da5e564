/*
 * Assembles the game in the constructor and starts it in boot(). Level descriptions, classes and
 * library are loaded and checked first; then the stage is built and given pointers to the library
 * and the services. The stage reaches the library and the store through these plain pointers, so
 * both must outlive its use of them.
 */
#include "app/common/GameHost.h"

#include "level/LevelData.h"
#include "shell/Ads.h"
#include "shell/GameClasses.h"

namespace app {

GameHost::GameHost(const std::string& assetsDir, PlatformServices services, uint32_t seed) {
    // The level descriptions first: they name the level classes.
    level::LevelData::loadDirectory(level::LevelData::defaultDirectory());
    shell::registerGameClasses(classes_);
    library_.loadDirectory(assetsDir);
    library_.validate(&classes_);
    library_.setClasses(&classes_);
    store_ = std::make_unique<rt::LocalStore>(*services.storeDevice);
    stage_ = std::make_shared<rt::Stage>(kStageWidth, kStageHeight, kFps);
    stage_->setLibrary(&library_);
    rt::Services s;
    s.sound = services.sound;
    s.store = store_.get();
    s.app = services.app;
    s.ads = services.ads;
    s.pixels = services.pixels;
    stage_->setServices(s);
    stage_->seed(seed);
}

GameHost::~GameHost() {
    // Take the tree down while the services it may call still exist.
    if (stage_)
        while (stage_->numChildren() > 0) stage_->removeChild(stage_->childAt(0));
}

void GameHost::boot() {
    auto main = library_.createAs<shell::Ads>("Main");
    if (!main) throw rt::LibraryError("the symbol \"Main\" is not bound to the shell's class");
    // Only a plain pointer is kept: `main` ends with this function, so shell_ does not keep the
    // timeline alive.
    shell_ = main.get();
    stage_->addChild(main);
}

std::string GameHost::defaultAssetsDir() {
#ifdef ESCAPE_ASSETS_DIR
    return ESCAPE_ASSETS_DIR;
#else
    return "assets";
#endif
}

}  // namespace app
