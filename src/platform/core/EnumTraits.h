// Names of enumeration values for authoring. Specialise for an enum E:
//   template <> struct gn::EnumTraits<E> {
//       static const std::vector<std::pair<std::string, E>>& Values(); };
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace gn {

template <class E>
struct EnumTraits;

template <class E>
const char* EnumName(E value) {
    for (auto& [name, v] : EnumTraits<E>::Values())
        if (v == value) return name.c_str();
    return nullptr;
}

template <class E>
bool EnumFromName(const std::string& name, E& out) {
    for (auto& [n, v] : EnumTraits<E>::Values())
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace gn
