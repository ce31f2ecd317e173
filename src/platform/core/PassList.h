// The members a system visits each pass, kept so that a member may join or leave while
// a pass runs: one that leaves is nulled and the holes are closed after the pass, and
// one that joins is appended and still visited by that pass.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace gn {

template <class T>
class PassList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        *it = nullptr;
        compact_ = true;
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](T* item) { return item; }));
    }
    // Calls visit on every member, in the order they joined.
    template <class F>
    void ForEach(F&& visit) {
        // Index loop: a visit may append (join) or null (leave) members meanwhile.
        for (size_t i = 0; i < items_.size(); ++i)
            if (T* item = items_[i]) visit(item);
        if (compact_) {
            std::erase(items_, nullptr);
            compact_ = false;
        }
    }

private:
    std::vector<T*> items_;  // null where one left during a pass
    bool compact_ = false;
};

}  // namespace gn
