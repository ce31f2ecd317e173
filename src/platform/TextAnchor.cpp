/*
 * Pairs the nine text anchors with their spelled names in one table, built on the first call and
 * then handed out by reference, so it can be searched by name or by value.
 */
#include "platform/TextAnchor.h"

namespace gn {

const std::vector<std::pair<std::string, TextAnchor>>& EnumTraits<TextAnchor>::Values() {
    static const std::vector<std::pair<std::string, TextAnchor>> v = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return v;
}

}  // namespace gn
