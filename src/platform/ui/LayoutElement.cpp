/*
 * Lists the layout overrides as fields; it holds values only and does no layout itself.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(LayoutElement)

void LayoutElement::Fields(FieldList& f) {
    f.Add("ignoreLayout", &LayoutElement::ignoreLayout)
        .Add("preferredWidth", &LayoutElement::preferredWidth)
        .Add("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace gn
