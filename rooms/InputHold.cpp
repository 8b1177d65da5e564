/*
 * Pairs switching a level's input off with switching it on again, holding the level weakly so that
 * one already destroyed is simply skipped.
 */
#include "rooms/InputHold.h"

#include "level/Level.h"

namespace rooms {

void InputHold::hold(const rt::DisplayObject& clip) {
    level::Level* lvl = level::levelOf(clip);
    if (!lvl) return;
    lvl->DisabledFunc();
    level_ = lvl->weak_from_this();
    held_ = true;
}

void InputHold::release() {
    if (!held_) return;
    held_ = false;
    if (auto lvl = std::dynamic_pointer_cast<level::Level>(level_.lock())) lvl->EnabledFunc();
    level_.reset();
}

}  // namespace rooms
