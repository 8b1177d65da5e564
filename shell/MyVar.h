#pragma once

namespace shell {

// The shell's state for the app's run.
struct MyVar {
    static inline int ntmc = 0;                // the chosen level's number
    static inline bool monopen = false;        // a game is open in the hosted level
    static inline bool monVal = false;         // the offline popup has halted play
    static inline bool onLoaderStart = false;  // the title page has been reached
};

}  // namespace shell
