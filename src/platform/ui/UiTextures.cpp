/*
 * Decodes each named PNG once, keeps its pixels for the life of the process and hands out an id
 * for draw commands on request. Load fills a process-wide map keyed by sprite name; TextureId
 * later turns an entry into a GL texture, an uploader's result or a made-up number, and remembers
 * it in that entry. ForgetUploads clears the ids but leaves the pixels, so the next TextureId call
 * makes new ones. The shared store has no lock, so calls must not overlap across threads.
 */
#include "platform/ui/UiTextures.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <memory>
#include <unordered_map>

#include "platform/Files.h"
#include "platform/render/RenderDevice.h"

namespace gn {

namespace {

struct TextureStore {
    // No entry is ever erased, so a pointer returned by Load stays valid until the store itself is
    // destroyed.
    std::unordered_map<std::string, std::unique_ptr<UiTexture>> byName;
    UiTextures::Uploader uploader;
    // Starts above zero because TextureId reads a null id as "none yet"; the first two ids are
    // 0x100 and 0x101.
    uintptr_t nextStandIn = 0x100;
};

TextureStore& Store() {
    static TextureStore store;
    return store;
}

// A GL texture for the ImGui OpenGL3 backend, whose texture ids are GL texture names.
void* UploadToGl(const UiTexture& t) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    return reinterpret_cast<void*>(static_cast<uintptr_t>(name));
}

}  // namespace

std::string UiTextures::PathOf(const std::string& name) {
    return Files::Join(Files::AssetsPath(), "ui/" + name + ".png");
}

const UiTexture* UiTextures::Load(const std::string& name, std::string* error) {
    auto& store = Store();
    auto it = store.byName.find(name);
    if (it != store.byName.end()) return it->second.get();
    // Checked before the name becomes part of a file path. Failures are not cached, so a later
    // call tries again.
    if (!Files::IsSafeAssetName(name)) {
        if (error) *error = "bad sprite name \"" + name + "\"";
        return nullptr;
    }
    std::string path = PathOf(name);
    auto bytes = Files::ReadAllBytes(path, error);
    if (!bytes) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; channels only receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = std::string("not a readable image: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_unique<UiTexture>();
    texture->name = name;
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    UiTexture* raw = texture.get();
    store.byName.emplace(name, std::move(texture));
    return raw;
}

void UiTextures::SetUploader(Uploader uploader) { Store().uploader = std::move(uploader); }

void UiTextures::ForgetUploads() {
    for (auto& [name, t] : Store().byName) {
        t->textureId = nullptr;
        t->onGpu = false;
    }
}

void* UiTextures::TextureId(const UiTexture& texture) {
    auto& store = Store();
    // Callers hold const pointers, but the id fields are a cache on the store's own non-const
    // entry.
    auto& t = const_cast<UiTexture&>(texture);
    bool gpu = store.uploader || RenderDevice::Current();
    // A stand-in id given before a window existed is replaced by a real texture.
    if (t.textureId && (t.onGpu || !gpu)) return t.textureId;
    if (store.uploader) {
        t.textureId = store.uploader(texture);
        t.onGpu = true;
    } else if (RenderDevice::Current()) {
        t.textureId = UploadToGl(texture);
        t.onGpu = true;
    } else {
        t.textureId = reinterpret_cast<void*>(store.nextStandIn++);
    }
    return t.textureId;
}

}  // namespace gn
