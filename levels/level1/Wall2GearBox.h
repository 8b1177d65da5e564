#pragma once

#include "rooms/SequenceLock.h"

namespace level1 {

// The gear box of wall 2: frame 1 the shut box (`rc` opens it), frame 2 the gear `gc`, which
// turns through four stages once item 11 is taken, each stage kept in `openArr` (17, 7, 8, 9);
// frame 3 its lock, nine buttons that open it while both clues of the inspection pages have
// been seen and item 10 is in its slot; frames 4 to 34 the box opening onto the passage `mc2`.
class Wall2GearBox : public rooms::SequenceLock {
public:
    void constructed() override;

    // The tap on the gear.
    void turnGear();

protected:
    void onSolved() override;

private:
    void gearLook();
};

}  // namespace level1
