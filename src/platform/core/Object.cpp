/*
 * Gives each Object a table slot on construction and frees it on destruction; the slot freed last
 * is reused first.
 */
#include "platform/core/Object.h"

namespace gn {

uint32_t ObjectTable::Add(Object* object, uint32_t& generationOut) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = object;
    generationOut = slots_[index].generation;
    ++live_;
    return index;
}

void ObjectTable::Remove(uint32_t index) {
    if (index == 0 || index >= slots_.size()) return;
    slots_[index].object = nullptr;
    // Old handles stay null even after the index is reused: handle (5, 1) fails once slot 5 is at
    // generation 2.
    ++slots_[index].generation;
    free_.push_back(index);
    --live_;
}

Object::Object() { handleIndex_ = ObjectTable::Add(this, handleGeneration_); }

Object::~Object() { ObjectTable::Remove(handleIndex_); }

}  // namespace gn
