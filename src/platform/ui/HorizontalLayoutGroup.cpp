/*
 * Registers the row layout; all placement is inherited from its base.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(HorizontalLayoutGroup)

}  // namespace gn
