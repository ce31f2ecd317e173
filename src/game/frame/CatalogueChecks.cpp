/*
 * Rejects badly authored catalogue values by throwing ValidationFailure with a message that begins
 * with the field's name.
 */
#include "game/frame/CatalogueChecks.h"

#include "platform/core/SceneLoader.h"

namespace gn::game::catalogue {

void RequireText(const std::string& value, const char* field) {
    if (value.empty()) throw ValidationFailure(std::string(field) + ": missing");
}

void RequireNotNegative(int value, const char* field) {
    // Tested before the sign, since NotAuthored is itself negative: -1 reports "missing", -2 "must
    // not be negative".
    if (value == NotAuthored) throw ValidationFailure(std::string(field) + ": missing");
    if (value < 0) throw ValidationFailure(std::string(field) + ": must not be negative");
}

void RequireInRange(int32_t value, int32_t count, const char* field) {
    // The count is exclusive: with 5 members, 0 to 4 pass.
    if (value < 0 || value >= count) throw ValidationFailure(std::string(field) + ": missing");
}

}  // namespace gn::game::catalogue
