// The built-in bot for demos, soak runs and benchmarks. It plays through the input a
// person uses: touches on the movement and shooting sticks, taps on the HUD's buttons.
// Started in the main menu, it first taps the new-arena-game button.
// With a gun it keeps away from zombies and out of corners and aims at the nearest zombie;
// with a blade it walks up to the nearest one and swings when it is within reach, giving
// ground when several are close or the hearts are low. It starts the next wave when one
// has ended, plants a bomb when a crowd or the boss is close on its heels, and at game over gives up to the menu (or ends a
// headless run).
#pragma once
#include "app/App.h"

namespace gn::app {

void StartAutoplayer(const Options& options);

}  // namespace gn::app
