// Sizes its element to what it prefers: the layout group on it (a scroll list's content
// growing with its items) or its text. MinSize is treated as PreferredSize.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"

namespace gn {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
template <>
struct EnumTraits<FitMode> {
    static const std::vector<std::pair<std::string, FitMode>>& Values();
};

class ContentSizeFitter : public Behaviour {
    GN_COMPONENT(ContentSizeFitter, Behaviour)
public:
    static void Fields(FieldList& f);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace gn
