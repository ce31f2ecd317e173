// Where text sits in its box, shared by UI texts and world texts.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EnumTraits.h"

namespace gn {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumTraits<TextAnchor> {
    static const std::vector<std::pair<std::string, TextAnchor>>& Values();
};

}  // namespace gn
