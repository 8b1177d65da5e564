#pragma once

namespace sdlp {

// Starts SDL (video, events, audio), SDL_image, SDL_ttf and SDL_mixer, and stops them again in
// reverse order. Video is required (the constructor throws std::runtime_error without it);
// audio is optional: without a device the game runs silent. With `audio` false no audio device
// is opened at all.
class SdlSystem {
public:
    explicit SdlSystem(bool audio = true);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool audioOpen() const { return audioOpen_; }
    bool fontsReady() const { return ttf_; }

private:
    bool audioSubsystem_ = false;
    bool audioOpen_ = false;
    bool img_ = false;
    bool ttf_ = false;
};

}  // namespace sdlp
