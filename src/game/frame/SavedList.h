// The list type of saved records. It keeps the capacity and the modification counter
// that the save files store, and grows as the lists in those files always have (0, 4,
// 8, 16, ...), so a profile written, read and written again gives the same bytes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace gn::game {

template <class T>
class SavedList {
public:
    // Created empty: capacity 0, nothing allocated.
    SavedList() = default;
    // A copy of a collection gets exactly its count as capacity.
    explicit SavedList(const std::vector<T>& items) : slots_(items), size_(static_cast<int32_t>(items.size())) {}

    // Rebuilds a list as a file stored it; slots beyond size are reset to the default.
    static SavedList Restore(std::vector<T> slots, int32_t size, int32_t version) {
        if (size < 0 || static_cast<size_t>(size) > slots.size()) throw std::out_of_range("SavedList size beyond capacity");
        SavedList list;
        list.slots_ = std::move(slots);
        std::fill(list.slots_.begin() + size, list.slots_.end(), T{});
        list.size_ = size;
        list.version_ = version;
        return list;
    }

    int32_t Count() const { return size_; }
    int32_t Capacity() const { return static_cast<int32_t>(slots_.size()); }
    int32_t Version() const { return version_; }
    bool Empty() const { return size_ == 0; }
    // Every slot, in use or not (what the file stores).
    const std::vector<T>& Slots() const { return slots_; }

    const T& operator[](int32_t index) const { return slots_.at(CheckIndex(index)); }
    void Set(int32_t index, const T& value) {
        slots_.at(CheckIndex(index)) = value;
        ++version_;
    }

    void Add(const T& value) {
        if (size_ == Capacity()) Grow(size_ + 1);
        slots_[size_++] = value;
        ++version_;
    }
    void Insert(int32_t index, const T& value) {
        if (index < 0 || index > size_) throw std::out_of_range("SavedList insert index");
        if (size_ == Capacity()) Grow(size_ + 1);
        std::move_backward(slots_.begin() + index, slots_.begin() + size_, slots_.begin() + size_ + 1);
        slots_[index] = value;
        ++size_;
        ++version_;
    }
    void RemoveAt(int32_t index) {
        CheckIndex(index);
        std::move(slots_.begin() + index + 1, slots_.begin() + size_, slots_.begin() + index);
        slots_[--size_] = T{};
        ++version_;
    }
    bool Remove(const T& value) {
        int32_t i = IndexOf(value);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    // Keeps the capacity: lists never shrink.
    void Clear() {
        std::fill(slots_.begin(), slots_.begin() + size_, T{});
        size_ = 0;
        ++version_;
    }
    void Sort() {
        std::sort(slots_.begin(), slots_.begin() + size_);
        ++version_;
    }

    int32_t IndexOf(const T& value) const {
        auto end = slots_.begin() + size_;
        auto it = std::find(slots_.begin(), end, value);
        return it == end ? -1 : static_cast<int32_t>(it - slots_.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.begin() + size_; }

    bool operator==(const SavedList& other) const = default;

private:
    int32_t CheckIndex(int32_t index) const {
        if (index < 0 || index >= size_) throw std::out_of_range("SavedList index");
        return index;
    }
    // Twice the old capacity (4 from empty), or the needed size if that is larger.
    void Grow(int32_t needed) {
        int32_t capacity = slots_.empty() ? 4 : Capacity() * 2;
        if (capacity < needed) capacity = needed;
        slots_.resize(static_cast<size_t>(capacity), T{});
    }

    std::vector<T> slots_;
    int32_t size_ = 0;
    int32_t version_ = 0;
};

}  // namespace gn::game
