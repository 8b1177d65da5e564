#pragma once

#include "rooms/SequenceLock.h"

namespace level1 {

// The cabinet of wall 3: a close-up that is its own ten-button lock. Frame 1 is its idle look,
// frame 2 the zoom with the lock's cover `rc`, frame 3 the buttons with the lock's own
// `Down_btn`, frame 4 the doors swinging open, frame 5 the opened cabinet (its inner views
// follow on frames 6 and 7, reached by their own links). A solved cabinet opens on frame 5.
//
// Instance values: those of SequenceLock (`then` is the opened cabinet, 5). Input stays off
// from the solving tap until the doors have opened.
class Cabinet : public rooms::SequenceLock {
public:
    void constructed() override;

protected:
    int closedFrame() const override { return 2; }
    int partsFrame() const override { return 3; }
    void afterDelay() override;

private:
    void openDoors();
};

}  // namespace level1
