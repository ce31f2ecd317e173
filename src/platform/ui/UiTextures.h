// The texture cache behind Sprite: PNG files under assets/ui/ ("icons/heart" ->
// assets/ui/icons/heart.png), decoded once per process with stb_image into RGBA pixels.
// With a window (a RenderDevice) they become GL textures on first draw; headless runs use
// stand-in texture ids, so draw lists are built the same way. An uploader set here
// replaces the GL upload.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gn {

struct UiTexture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
    void* textureId = nullptr;  // ImTextureID once uploaded (or a stand-in when headless)
    bool onGpu = false;
};

class UiTextures {
public:
    using Uploader = std::function<void*(const UiTexture&)>;
    // Null and sets the error when the file is missing or not a readable image.
    static const UiTexture* Load(const std::string& name, std::string* error = nullptr);
    // The window code's upload function (returns an ImTextureID, e.g. a GL texture name).
    static void SetUploader(Uploader uploader);
    // The texture's id for draw commands, uploading it on first use when an uploader is set.
    static void* TextureId(const UiTexture& texture);
    static std::string PathOf(const std::string& name);
    // The window's GL context went: its textures with it, so each is uploaded again on
    // its next draw (the decoded pixels stay).
    static void ForgetUploads();
};

}  // namespace gn
