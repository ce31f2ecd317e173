#include "platform/core/TypeInfo.h"

#include "platform/core/Fields.h"

namespace gn {

const FieldList& TypeInfo::Fields() const {
    if (!fields_) {
        auto list = std::make_unique<FieldList>();
        if (base) {
            const FieldList& inherited = base->Fields();
            list->fields = inherited.fields;
            list->methods = inherited.methods;
        }
        if (ownFields) ownFields(*list);
        fields_ = std::move(list);
    }
    return *fields_;
}

std::unordered_map<std::string, TypeInfo*>& TypeRegistry::Map() {
    static std::unordered_map<std::string, TypeInfo*> map;
    return map;
}
std::vector<TypeInfo*>& TypeRegistry::List() {
    static std::vector<TypeInfo*> list;
    return list;
}
void TypeRegistry::Register(TypeInfo* type) {
    Map()[type->name] = type;
    List().push_back(type);
}
const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : it->second;
}
const std::vector<TypeInfo*>& TypeRegistry::All() { return List(); }

namespace detail {
uint32_t NextTypeId() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace detail

}  // namespace gn
