// For the windowed tests that leave pictures for a person to look at: opening the hidden
// window, stepping a world with each frame presented, reading the last frame and writing
// it to build/artifacts/<name>.png.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/HeadlessWorld.h"

namespace gn::test {

struct Picture {
    std::vector<uint8_t> rgba;  // bottom row first, as the window gives it
    int width = 0, height = 0;
    // How many colours it holds (every 5th pixel): a blank or one-colour frame has few.
    size_t Colours() const;
    // 0..1, with y counted from the top.
    float Brightness(int x, int y) const;
};

// Opens the hidden window the pictures are drawn in; false when it cannot be opened.
bool OpenHiddenWindow(int width = 1280, int height = 720);
// Steps the world n frames, presenting each one to the open window.
void StepPresented(HeadlessWorld& w, int n);
// Reads the window's last presented frame. A failed read is a test failure, and the
// picture comes back empty.
Picture ReadPicture();
// Writes a picture as artifacts/<name>.png beside the game's binary.
void WritePicture(const Picture& picture, const std::string& name);
// Reads the last presented frame and writes it as artifacts/<name>.png.
Picture Screenshot(const std::string& name);

}  // namespace gn::test
