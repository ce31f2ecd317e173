// UI properties the Animator may drive, for opening windows and loading screens:
//   {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}
//   {"path": "Window", "component": "RectTransform", "property": "localScale", "keys": [[0, 0.8, 0.8, 1], ...]}
//   {"path": "Window", "component": "RectTransform", "property": "anchoredPosition", "keys": [[0, 0, -600], ...]}
//   {"path": "Bar", "component": "Image", "property": "fillAmount", "keys": [[0, 0], [1, 1]]}
// (colour and other float fields animate through their authoring fields by name).
#include "platform/animation/AnimatedProperties.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gn {

namespace {

const bool registered = [] {
    AnimatedProperties::Register(
        {"alpha", &CanvasGroup::StaticType(), 1, false,
         [](Component* c, const float* v) { static_cast<CanvasGroup*>(c)->alpha = Mathf::Clamp01(v[0]); },
         [](const Component* c, float* v) { v[0] = static_cast<const CanvasGroup*>(c)->alpha; }});
    AnimatedProperties::Register(
        {"anchoredPosition", &RectTransform::StaticType(), 2, false,
         [](Component* c, const float* v) { static_cast<RectTransform*>(c)->anchoredPosition = Vector2(v[0], v[1]); },
         [](const Component* c, float* v) {
             const Vector2& p = static_cast<const RectTransform*>(c)->anchoredPosition;
             v[0] = p.x;
             v[1] = p.y;
         }});
    AnimatedProperties::Register(
        {"localScale", &RectTransform::StaticType(), 3, false,
         [](Component* c, const float* v) { static_cast<RectTransform*>(c)->localScale = Vector3(v[0], v[1], v[2]); },
         [](const Component* c, float* v) {
             const Vector3& s = static_cast<const RectTransform*>(c)->localScale;
             v[0] = s.x;
             v[1] = s.y;
             v[2] = s.z;
         }});
    AnimatedProperties::Register(
        {"sizeDelta", &RectTransform::StaticType(), 2, false,
         [](Component* c, const float* v) { static_cast<RectTransform*>(c)->sizeDelta = Vector2(v[0], v[1]); },
         [](const Component* c, float* v) {
             const Vector2& s = static_cast<const RectTransform*>(c)->sizeDelta;
             v[0] = s.x;
             v[1] = s.y;
         }});
    AnimatedProperties::Register(
        {"fillAmount", &Image::StaticType(), 1, false,
         [](Component* c, const float* v) { static_cast<Image*>(c)->SetFillAmount(v[0]); },
         [](const Component* c, float* v) { v[0] = static_cast<const Image*>(c)->FillAmount(); }});
    return true;
}();

}  // namespace

}  // namespace gn
