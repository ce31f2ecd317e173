/*
 * Registers a marker component that has no fields to load.
 */
#include "platform/ui/BackButton.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(BackButton)

}  // namespace gn
