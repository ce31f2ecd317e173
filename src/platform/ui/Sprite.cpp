/*
 * Resolves sprite names to textures through UiTextures. Load serves code and throws on failure,
 * while Read serves authored JSON and reports through the load context, which adds the sprite's
 * name to the error.
 */
#include "platform/ui/Sprite.h"

#include "platform/core/AssetError.h"
#include "platform/core/FieldList.h"
#include "platform/ui/UiTextures.h"

namespace gn {

namespace {
// Name returns a reference, so an empty sprite needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

const std::string& Sprite::Name() const { return texture ? texture->name : kEmpty; }

Sprite Sprite::Load(const std::string& name) {
    std::string error;
    const UiTexture* t = UiTextures::Load(name, &error);
    if (!t) throw AssetError(UiTextures::PathOf(name), "", error);
    return Sprite{t};
}

void FieldTraits<Sprite>::Read(const Json& j, Sprite& v, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = Sprite{};
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sprite name under assets/ui/");
    std::string error;
    const UiTexture* t = UiTextures::Load(j.get<std::string>(), &error);
    if (!t) ctx.Fail("sprite \"" + j.get<std::string>() + "\": " + error);
    v.texture = t;
}

}  // namespace gn
