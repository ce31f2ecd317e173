/*
 * Captures the hidden window's last frame as RGBA pixels, measures them and saves them as PNG. A
 * test opens the window first, steps the world with presentation, then reads, because the read
 * takes what was last presented.
 */
#include "support/Screenshot.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>

#include "platform/window/Window.h"

namespace gn::test {

size_t Picture::Colours() const {
    // Alpha is left out of the key, so pixels differing only in alpha count once. An empty picture
    // gives 0.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < rgba.size(); i += 4 * 5) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
}

float Picture::Brightness(int x, int y) const {
    // Rows are stored bottom up: with height 720, y = 0 reads row 719.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
}

bool OpenHiddenWindow(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    return Window::Open(options);
}

void StepPresented(HeadlessWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step();
        Window::Present();
        Window::PollEvents();
    }
}

Picture ReadPicture() {
    Picture p;
    EXPECT_TRUE(Window::ReadPixels(p.rgba, p.width, p.height));
    return p;
}

void WritePicture(const Picture& p, const std::string& name) {
    if (p.rgba.empty()) return;
    auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    stbi_write_png((dir / (name + ".png")).c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);
}

Picture Screenshot(const std::string& name) {
    Picture p = ReadPicture();
    WritePicture(p, name);
    return p;
}

}  // namespace gn::test
