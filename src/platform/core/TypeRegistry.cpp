/*
 * Finds types by name and lists them in order. The containers are created on first use, so types
 * can register during static initialisation, whichever source file runs first.
 */
#include "platform/core/TypeRegistry.h"

namespace gn {

std::unordered_map<std::string, TypeInfo*>& TypeRegistry::Map() {
    static std::unordered_map<std::string, TypeInfo*> map;
    return map;
}
std::vector<TypeInfo*>& TypeRegistry::List() {
    static std::vector<TypeInfo*> list;
    return list;
}
void TypeRegistry::Register(TypeInfo* type) {
    // A repeated name takes over the lookup, while List keeps both types.
    Map()[type->name] = type;
    List().push_back(type);
}
const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : it->second;
}
const std::vector<TypeInfo*>& TypeRegistry::All() { return List(); }

}  // namespace gn
