// The skill values a new adventure starts with; the skills window's reset returns to
// them and the adventure save raises lower loaded values to them.
#pragma once

namespace gn::game::StartingSkills {

inline constexpr int Strength = 3;
inline constexpr int Agility = 4;
inline constexpr int Luck = 0;
inline constexpr int Endurance = 4;

}  // namespace gn::game::StartingSkills
