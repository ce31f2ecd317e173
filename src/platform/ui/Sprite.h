// Sprites for Image: authored references to the PNG files under assets/ui/ that
// UiTextures loads ("icons/heart" -> assets/ui/icons/heart.png).
#pragma once
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/ui/UiTextures.h"

namespace gn {

// An authored image reference; empty means none.
struct Sprite {
    const UiTexture* texture = nullptr;
    bool operator==(const Sprite&) const = default;
    explicit operator bool() const { return texture != nullptr; }
    Vector2 Size() const { return texture ? Vector2(texture->width, texture->height) : Vector2(0.0f); }
    const std::string& Name() const;
    // Throws AssetError naming the PNG file when it cannot be read.
    static Sprite Load(const std::string& name);
};

// A name under assets/ui/ without ".png", or "" / null for none.
template <>
struct FieldTraits<Sprite> : PlainCopy<Sprite> {
    static void Read(const Json& j, Sprite& v, LoadContext& ctx);
    static Json Write(const Sprite& v) { return v ? Json(v.Name()) : Json(nullptr); }
};

}  // namespace gn
