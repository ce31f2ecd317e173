// Fades and locks a whole UI subtree: alpha multiplies everything drawn below it,
// interactable false disables its selectables, blocksRaycasts false lets pointers through.
// Groups multiply down the hierarchy unless ignoreParentGroups is set.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

class CanvasGroup : public Behaviour {
    GN_COMPONENT(CanvasGroup, Behaviour)
public:
    static void Fields(FieldList& f);
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace gn
