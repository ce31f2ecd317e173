/*
 * Registers the component and exposes its box list, with each box's centre and size as named
 * fields.
 */
#include "platform/navigation/NavMeshSource.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(NavMeshSource)

void NavMeshBox::Fields(FieldList& f) { f.Add("center", &NavMeshBox::center).Add("size", &NavMeshBox::size); }

void NavMeshSource::Fields(FieldList& f) { f.Add("boxes", &NavMeshSource::boxes); }

}  // namespace gn
