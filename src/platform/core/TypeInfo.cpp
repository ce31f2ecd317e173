/*
 * Builds a type's field and method lists on first request, copying the base's finished lists
 * before ownFields adds to them, and hands out type ids.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/FieldList.h"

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

namespace detail {
// The first id is 1, as 0 is the default of a TypeInfo not given one.
uint32_t NextTypeId() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace detail

}  // namespace gn
