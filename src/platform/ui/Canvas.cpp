/*
 * Registers the canvas with the UI system while it is enabled and works out how many screen pixels
 * one canvas unit covers. The factor depends only on the settings and the screen size passed in;
 * nothing here stores it.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace gn {

GN_REGISTER(Canvas)

const std::vector<std::pair<std::string, RenderMode>>& EnumTraits<RenderMode>::Values() {
    static const std::vector<std::pair<std::string, RenderMode>> v = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}};
    return v;
}
const std::vector<std::pair<std::string, CanvasScaleMode>>& EnumTraits<CanvasScaleMode>::Values() {
    static const std::vector<std::pair<std::string, CanvasScaleMode>> v = {
        {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
    return v;
}

void Canvas::Fields(FieldList& f) {
    f.Add("renderMode", &Canvas::renderMode)
        .Add("uiScaleMode", &Canvas::uiScaleMode)
        .Add("referenceResolution", &Canvas::referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("scaleFactor", &Canvas::scaleFactor)
        .Add("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnValidate() {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        throw ValidationFailure("referenceResolution must be positive");
    if (scaleFactor <= 0.0f) throw ValidationFailure("scaleFactor must be positive");
}

void Canvas::Awake() {
    // A canvas authored without a rectangle gets one here.
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    World::Current()->GetSystem<EventSystem>();  // brings the UI system with it
    World::Current()->GetSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    // FindSystem may return null, and then there is no list to leave.
    if (auto* ui = World::Current()->FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

float Canvas::ScaleFactorFor(float w, float h) const {
    float player = std::clamp(interfaceScale, MinInterfaceScale, MaxInterfaceScale);
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor * player;
    // The logarithms below need positive ratios, so an empty screen or reference falls back to the
    // player's scale alone.
    if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return player;
    float logWidth = std::log2(w / referenceResolution.x);
    float logHeight = std::log2(h / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling one side and halving the other cancel out. With a
    // reference of 800x600, a 1600x600 screen and match 0.5, the logs are 1 and 0, the blend is
    // 0.5 and the factor about 1.41, before the player's scale.
    return std::exp2(logWidth + (logHeight - logWidth) * match) * player;
}

}  // namespace gn
