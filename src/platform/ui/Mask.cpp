/*
 * Registers the mask and its one field; clipping isn't done here.
 */
#include "platform/ui/Mask.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(Mask)

void Mask::Fields(FieldList& f) { f.Add("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace gn
