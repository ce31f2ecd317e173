// Values the whole game shares across scene changes: the mode, two gameplay
// multipliers, tags, scene names and settings keys. Nothing resets them on a scene load.
#pragma once
#include <string>

#include "game/frame/Enumerations.h"

namespace gn::game {

class GlobalVariables {
public:
    // Factor on experience gains in the adventure; 2 while its bonus event lasts.
    static inline int experienceMultiplier = 1;
    // Factor on the player's walking speed; 2 while an energy drink lasts.
    static inline float movementSpeedMultiplier = 1.0f;

    static inline const std::string MinigunBulletTag = "MinigunBullet";
    static inline const std::string FlameThrowerFlame = "FlamethrowerFlame";
    static inline const std::string ZombieExplosion = "ZombieExplosion";
    static inline const std::string PlayerTag = "Player";
    static inline const std::string ZombieTag = "Zombie";

    // Written only when a new game starts.
    static inline ::gn::game::GameMode GameMode = ::gn::game::GameMode::Arena;

    static constexpr const char* GamePlayScene = "Main";
    static constexpr const char* MainMenuScene = "MainMenu";
    static constexpr const char* SurvivalModeScene = "SA_Demo";
    static constexpr const char* SandboxStoryScene = "sandboxStory";

    // Settings-store keys.
    static constexpr const char* VolumePrefsKey = "GlobalVolume";
    static constexpr const char* CameraSensitivity = "CameraSensitivity";
    static constexpr const char* CameraThreshold = "CameraThreshold";
    static constexpr const char* MovementKnobOffset = "MovementKnobOffset";
    static constexpr const char* CameraFov = "CameraFov";
};

}  // namespace gn::game
