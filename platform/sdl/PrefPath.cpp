/*
 * Asks SDL for the save folder, copies the answer before freeing SDL's string, and falls back to a
 * relative folder with a message when there is none.
 */
#include "platform/sdl/PrefPath.h"

#include <SDL.h>

#include <cstdio>

namespace sdlp {

std::string defaultStoreDir() {
    char* p = SDL_GetPrefPath("escape-studio", "escape");
    if (!p) {
        std::fprintf(stderr, "store: no per-user folder (%s); saving in ./saves\n", SDL_GetError());
        return "./saves";
    }
    std::string dir(p);
    SDL_free(p);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

}  // namespace sdlp
