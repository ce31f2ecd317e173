/*
 * Registers DataAsset, the base of the authored records, as a type.
 */
#include "platform/core/DataAsset.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(DataAsset)

}  // namespace gn
