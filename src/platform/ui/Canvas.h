// The root of a screen-space UI. Its rectangle is the screen divided by its scale factor;
// with ScaleWithScreenSize the factor follows the reference resolution, blending the
// width and height ratios (logarithmically) by matchWidthOrHeight. Canvases with a higher
// sortingOrder draw on top and receive pointer events first. The scaler settings live on
// the Canvas itself (there is no separate scaler component); a canvas nested inside
// another draws as part of its parent.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"

namespace gn {

enum class RenderMode { ScreenSpaceOverlay };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumTraits<RenderMode> {
    static const std::vector<std::pair<std::string, RenderMode>>& Values();
};
template <>
struct EnumTraits<CanvasScaleMode> {
    static const std::vector<std::pair<std::string, CanvasScaleMode>>& Values();
};

class Canvas : public Behaviour {
    GN_COMPONENT(Canvas, Behaviour)
public:
    static void Fields(FieldList& f);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;  // 0: width, 1: height
    float scaleFactor = 1.0f;         // ConstantPixelSize only
    int sortingOrder = 0;

    // The player's interface scale (options), applied on top of every canvas's own factor.
    static inline float interfaceScale = 1.0f;
    static constexpr float MinInterfaceScale = 0.75f, MaxInterfaceScale = 1.5f;

    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // The factor used in the last layout.
    float AppliedScaleFactor() const { return applied_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    friend class UiSystem;
    float applied_ = 1.0f;
};

}  // namespace gn
