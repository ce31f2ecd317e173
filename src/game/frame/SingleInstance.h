// The one live component of a kind that the game looks up through T::Instance(). It is
// held by reference, so a destroyed one is gone from here at once; the first to wake
// claims the place and a later copy (a scene brought in again, say) gives way.
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace gn::game {

template <class T>
class SingleInstance {
public:
    T* Get() const { return instance_.Get(); }
    // True when `self` holds the place (it was free, or already its own).
    bool Claim(T* self) {
        if (instance_ && instance_.Get() != self) return false;
        instance_.Reset(self);
        return true;
    }
    // Claim, or else destroy the object of the copy that came second.
    bool ClaimOrDestroyObject(T* self) {
        if (Claim(self)) return true;
        Destroy(self->GetGameObject());
        return false;
    }
    // Gives the place up when `self` holds it, in its OnDestroy.
    void Release(const T* self) {
        if (instance_.Get() == self) instance_.Reset();
    }
    // Tests and tools set the instance outright.
    void Set(T* self) { instance_.Reset(self); }

private:
    Ref<T> instance_;
};

}  // namespace gn::game
