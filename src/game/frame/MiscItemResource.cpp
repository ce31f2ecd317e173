/*
 * Registers the resource item, binds its one field and checks the resource after everything a
 * MiscItem must pass.
 */
#include "game/frame/MiscItemResource.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(MiscItemResource)

void MiscItemResource::Fields(FieldList& f) { f.Add("resource", &MiscItemResource::resource); }

void MiscItemResource::OnValidate() {
    MiscItem::OnValidate();
    catalogue::RequireMember(resource, "resource");
}

}  // namespace gn::game
