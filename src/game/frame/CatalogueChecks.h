// Checks shared by the catalogue records' OnValidate. A field with no sensible default
// starts out of range, so "not authored" can be told from any authored value; the
// failure names the field (the loader adds the file).
#pragma once
#include <cstdint>
#include <string>

#include "game/frame/Enumerations.h"

namespace gn::game::catalogue {

// Out of every enumeration's range: the field was not authored.
inline constexpr int32_t NotAuthored = -1;

// Each throws ValidationFailure.
void RequireText(const std::string& value, const char* field);
void RequireNotNegative(int value, const char* field);
void RequireInRange(int32_t value, int32_t count, const char* field);

template <class E>
void RequireMember(E value, const char* field) {
    RequireInRange(EnumValue(value), EnumCount<E>(), field);
}

}  // namespace gn::game::catalogue
