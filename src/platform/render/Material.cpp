/*
 * Describes a material's fields and reads, writes and clones the shared handles that renderers
 * hold. Read and Write go through one field list, so a field added there is both loaded and saved.
 */
#include "platform/render/Material.h"

namespace gn {

const std::vector<std::pair<std::string, BlendMode>>& EnumTraits<BlendMode>::Values() {
    static const std::vector<std::pair<std::string, BlendMode>> v = {
        {"Opaque", BlendMode::Opaque}, {"Transparent", BlendMode::Transparent}, {"Additive", BlendMode::Additive}};
    return v;
}

void Material::Fields(FieldList& f) {
    f.Add("name", &Material::name)
        .Add("color", &Material::color)
        .Add("emission", &Material::emission)
        .Add("texture", &Material::texture)
        .Add("blend", &Material::blend)
        .Add("unlit", &Material::unlit);
}

namespace {
const FieldList& MaterialFields() {
    // Built once on first use and then shared by Read and Write.
    static FieldList list = [] {
        FieldList l;
        Material::Fields(l);
        return l;
    }();
    return list;
}
}  // namespace

void FieldTraits<MaterialHandle>::Read(const Json& j, MaterialHandle& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a material object");
    // Each authored object makes its own material, so two identical descriptions are not shared.
    auto m = std::make_shared<Material>();
    ReadFields(MaterialFields(), j, m.get(), ctx);
    v = std::move(m);
}

Json FieldTraits<MaterialHandle>::Write(const MaterialHandle& v) {
    if (!v) return nullptr;
    return WriteFields(MaterialFields(), v.get());
}

void FieldTraits<MaterialHandle>::Copy(const MaterialHandle& src, MaterialHandle& dst, const CloneContext&) {
    if (src && src->isInstance) {
        // The copy keeps isInstance set, so cloning it again makes another separate material.
        // Other handles, null included, are passed on as they are.
        dst = std::make_shared<Material>(*src);
    } else {
        dst = src;
    }
}

}  // namespace gn
