// Checks shared by the catalogue records' OnValidate. A field with no sensible default
// starts out of range, so "not authored" can be told from any authored value; the
// message names the field (the loader adds the file).
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "platform/core/SceneLoader.h"

namespace gn::game::catalogue {

// Out of every enumeration's range: the field was not authored.
inline constexpr int32_t NotAuthored = -1;

inline void RequireText(const std::string& value, const char* field) {
    if (value.empty()) throw ValidationFailure(std::string(field) + ": missing");
}

template <class E>
void RequireMember(E value, const char* field) {
    E checked;
    if (!EnumFromValue(EnumValue(value), checked)) throw ValidationFailure(std::string(field) + ": missing");
}

inline void RequireNotNegative(int value, const char* field) {
    if (value == NotAuthored) throw ValidationFailure(std::string(field) + ": missing");
    if (value < 0) throw ValidationFailure(std::string(field) + ": must not be negative");
}

}  // namespace gn::game::catalogue
