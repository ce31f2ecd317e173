// Every registered type by name, in the order the types registered.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace gn {

class TypeRegistry {
public:
    static void Register(TypeInfo* type);
    static const TypeInfo* Find(const std::string& name);
    static const std::vector<TypeInfo*>& All();

private:
    static std::unordered_map<std::string, TypeInfo*>& Map();
    static std::vector<TypeInfo*>& List();
};

}  // namespace gn
