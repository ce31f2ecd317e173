#include "game/frame/CameraShake.h"

#include "platform/Settings.h"

namespace gn::game {

bool CameraShake::Enabled() { return Settings::GetInt(SettingsKey, 1, 0, 1) != 0; }

void CameraShake::SetEnabled(bool value) { Settings::SetInt(SettingsKey, value ? 1 : 0); }

}  // namespace gn::game
