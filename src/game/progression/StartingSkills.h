// The skill values a new adventure starts with. The adventure save's authored starting
// values rule where the save is in the scene (it raises lower loaded values to them);
// these serve without one. The skills window's reset returns to whichever holds.
#pragma once

namespace gn::game {

// The adventure save's starting values, which it installs for the skills window.
class IStartingSkills {
public:
    virtual ~IStartingSkills() = default;
    virtual int StartingStrength() const = 0;
    virtual int StartingAgility() const = 0;
    virtual int StartingEndurance() const = 0;
};

}  // namespace gn::game

namespace gn::game::StartingSkills {

inline constexpr int Strength = 3;
inline constexpr int Agility = 4;
inline constexpr int Luck = 0;
inline constexpr int Endurance = 4;

}  // namespace gn::game::StartingSkills
