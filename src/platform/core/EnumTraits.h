// Names and values of enumerations, for authoring and for the saves: the one set of enum
// helpers. Each enum E gives its table once, by specialising
//   template <> struct gn::EnumTraits<E> {
//       static const std::vector<std::pair<std::string, E>>& Values(); };
// (the game's enumerations get theirs from their member lists, see Enumerations.h).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace gn {

template <class E>
struct EnumTraits;

// A table whose names are the members in order, so a member's value is its index.
template <class E>
std::vector<std::pair<std::string, E>> NamesInMemberOrder(std::initializer_list<const char*> names) {
    std::vector<std::pair<std::string, E>> out;
    std::underlying_type_t<E> value = 0;
    for (const char* n : names) out.emplace_back(n, static_cast<E>(value++));
    return out;
}

template <class E>
constexpr std::underlying_type_t<E> EnumValue(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

// Number of members in the table.
template <class E>
int32_t EnumCount() {
    return static_cast<int32_t>(EnumTraits<E>::Values().size());
}

// The member's name ("LauraCraft"); empty for a value that is no member.
template <class E>
const std::string& EnumName(E value) {
    static const std::string none;
    auto& values = EnumTraits<E>::Values();
    // Most tables list their members in order: try the member's own place first.
    auto i = static_cast<size_t>(EnumValue(value));
    if (EnumValue(value) >= 0 && i < values.size() && values[i].second == value) return values[i].first;
    for (auto& [name, v] : values)
        if (v == value) return name;
    return none;
}

// False when the name is no member's.
template <class E>
bool EnumFromName(const std::string& name, E& out) {
    for (auto& [n, v] : EnumTraits<E>::Values())
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

// A stored value converted back; false when it is no member's.
template <class E>
bool EnumFromValue(int64_t value, E& out) {
    for (auto& [name, v] : EnumTraits<E>::Values())
        if (static_cast<int64_t>(EnumValue(v)) == value) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace gn
