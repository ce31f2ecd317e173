// The windowing library is opened when the game first needs it (a window, controllers,
// an input event), not when the program starts: a headless run never loads it, nor the
// forty-odd display, sound-server and codec libraries it brings along.
#pragma once
#include <string>

namespace gn::SdlLibrary {

// Opens the library once; false with the loader's reason when it cannot be found.
bool Load(std::string* error = nullptr);
bool IsLoaded();

}  // namespace gn::SdlLibrary
