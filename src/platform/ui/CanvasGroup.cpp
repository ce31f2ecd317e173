/*
 * Registers the component and ties its four settings to field names; nothing here applies them to
 * the subtree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(CanvasGroup)

void CanvasGroup::Fields(FieldList& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace gn
