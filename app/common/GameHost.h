#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"

namespace shell {
class Ads;
}

namespace app {

// The services a platform hands to the game.
struct PlatformServices {
    rt::SoundService* sound = nullptr;
    rt::StoreDevice* storeDevice = nullptr;
    rt::AppService* app = nullptr;
    rt::AdService* ads = nullptr;
    rt::PixelSource* pixels = nullptr;
};

// The game on a stage: the clip library read from the assets folder, the levels' descriptions
// read, the script classes bound, the services wired. The same code runs in the desktop game and in
// the headless player.
class GameHost {
public:
    static constexpr int kStageWidth = 800;
    static constexpr int kStageHeight = 480;
    static constexpr int kFps = 30;

    // Throws rt::LibraryError when the library or a level description cannot be read.
    GameHost(const std::string& assetsDir, PlatformServices services, uint32_t seed = 1);
    ~GameHost();

    // Creates the main timeline on the stage; its frame 1 (boot) runs at once.
    void boot();

    rt::Stage& stage() { return *stage_; }
    const rt::Library& library() const { return library_; }
    rt::LocalStore& store() { return *store_; }
    shell::Ads* shell() const { return shell_; }

    static std::string defaultAssetsDir();

private:
    rt::ClassRegistry classes_;
    rt::Library library_;
    std::unique_ptr<rt::LocalStore> store_;
    std::shared_ptr<rt::Stage> stage_;
    shell::Ads* shell_ = nullptr;
};

}  // namespace app
