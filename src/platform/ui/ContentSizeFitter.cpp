/*
 * Registers the component and ties its two fit modes to field names and their values to text.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(ContentSizeFitter)

const std::vector<std::pair<std::string, FitMode>>& EnumTraits<FitMode>::Values() {
    // Built on the first call, so static initialisers elsewhere can use the table in any order.
    static const std::vector<std::pair<std::string, FitMode>> v = {{"Unconstrained", FitMode::Unconstrained},
                                                                    {"MinSize", FitMode::MinSize},
                                                                    {"PreferredSize", FitMode::PreferredSize}};
    return v;
}

void ContentSizeFitter::Fields(FieldList& f) {
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit).Add("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace gn
