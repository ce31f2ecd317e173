/*
 * Hands the column layout group to GN_REGISTER.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(VerticalLayoutGroup)

}  // namespace gn
