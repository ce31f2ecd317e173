// A coloured rectangle or sprite. Filled images show fillAmount of themselves: from one
// edge (horizontal, vertical) or as a sweep around the centre (radial), for health bars,
// reload rings and cooldowns.
#pragma once
#include "platform/core/FieldTraits.h"
#include "platform/ui/Graphic.h"
#include <array>

#include "platform/render/Camera.h"
#include "platform/ui/Sprite.h"

namespace gn {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumTraits<ImageType> {
    static const std::vector<std::pair<std::string, ImageType>>& Values();
};
template <>
struct EnumTraits<FillMethod> {
    static const std::vector<std::pair<std::string, FillMethod>>& Values();
};

// Up to eight points: a quad, or the centre and edge points of a radial fan.
struct FillShape {
    std::array<Vector2, 8> points{};
    size_t count = 0;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Vector2& operator[](size_t i) const { return points[i]; }
    void push_back(const Vector2& p) { points[count++] = p; }
    const Vector2* begin() const { return points.data(); }
    const Vector2* end() const { return points.data() + count; }
};

class Image : public Graphic {
    GN_COMPONENT(Image, Graphic)
public:
    static void Fields(FieldList& f);

    Sprite sprite;
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

    void Populate(UiDrawContext& context, const RectTransform& rect) override;
    Vector2 PreferredSize() const override;
    // The filled part as a triangle fan or quad, in 0..1 of the drawn rectangle (x right,
    // y up); what Populate draws and tests check.
    FillShape FilledPolygon() const;
    // The rectangle a sprite is drawn in (preserveAspect fits it inside).
    Rect DrawRect(const Rect& screen) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace gn
