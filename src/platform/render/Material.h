// Surface description shared by renderers: base colour, emission, optional texture and
// blending. Renderers share a material until game code asks for renderer->material(),
// which gives that renderer its own copy (so a hit flash tints one zombie, not all).
#pragma once
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/core/FieldTraits.h"

namespace gn {

enum class BlendMode { Opaque, Transparent, Additive };

template <>
struct EnumTraits<BlendMode> {
    static const std::vector<std::pair<std::string, BlendMode>>& Values();
};

class Material {
public:
    std::string name;
    Color color = Color::White();
    Color emission = Color::Black();  // added after lighting; alpha unused
    std::string texture;              // file under assets/, empty for none
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;

    static void Fields(FieldList& f);
    bool Transparent() const { return blend != BlendMode::Opaque; }
    // True for a per-renderer copy made by Renderer::material().
    bool isInstance = false;
};

using MaterialHandle = std::shared_ptr<Material>;

// Authored inline as {"color": ..., "emission": ..., "texture": ..., "blend": ...}.
// Copies share the material, except per-renderer copies, which are copied again.
template <>
struct FieldTraits<MaterialHandle> {
    static void Read(const Json& j, MaterialHandle& v, LoadContext& ctx);
    static Json Write(const MaterialHandle& v);
    static void Copy(const MaterialHandle& src, MaterialHandle& dst, const CloneContext& ctx);
};

}  // namespace gn
