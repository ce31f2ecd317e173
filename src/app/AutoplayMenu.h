// The bot's step in the main menu: after a short look around, as a person would, it
// presses the new-arena-game button, through the same taps a person's finger makes.
#pragma once

namespace gn {
class Button;
}

namespace gn::app {

// The button to tap this frame, or null. framesInMenu counts the frames spent in the
// menu; it is reset when the menu is left.
Button* AutoplayMenuButton(int& framesInMenu);

}  // namespace gn::app
