#include "game/frame/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/Settings.h"
#include "platform/core/Time.h"

namespace gn::game {

bool CameraShake::Enabled() { return Settings::GetInt(SettingsKey, 1, 0, 1) != 0; }

void CameraShake::SetEnabled(bool value) {
    Settings::SetInt(SettingsKey, value ? 1 : 0);
    if (!value) Reset();
}

void CameraShake::Shake(float strength, float seconds) {
    if (!Enabled() || strength <= 0.0f || seconds <= 0.0f) return;
    float now = static_cast<float>(Time::time);
    // A second blast during a shake keeps the stronger of what is left and what is new.
    float left = 0.0f;
    if (duration_ > 0.0f) left = strength_ * std::max(0.0f, 1.0f - (now - startTime_) / duration_);
    strength_ = std::max(left, strength);
    startTime_ = now;
    duration_ = seconds;
}

Vector3 CameraShake::Offset() {
    if (duration_ <= 0.0f) return Vector3(0.0f);
    float t = static_cast<float>(Time::time) - startTime_;
    if (t < 0.0f || t >= duration_ || !Enabled()) {
        Reset();
        return Vector3(0.0f);
    }
    float fade = 1.0f - t / duration_;
    float a = strength_ * fade * fade;
    // Three unrelated frequencies, so the wobble does not read as a plain swing.
    return Vector3(std::sin(t * 61.0f) * a, std::sin(t * 47.0f + 1.3f) * a * 0.6f, std::sin(t * 53.0f + 2.1f) * a);
}

void CameraShake::Reset() {
    strength_ = 0.0f;
    duration_ = 0.0f;
    startTime_ = 0.0f;
}

}  // namespace gn::game
