/*
 * Allocates components from a pool, keeps the visibility listener count right, and answers name,
 * tag and transform through the owning game object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SmallObjectPool.h"

namespace gn {

GN_REGISTER(Component)

Component::~Component() {
    if (listensForVisibility_) --visibilityListeners_;
}

void* Component::operator new(size_t size) { return detail::PoolAllocate(size); }
// The virtual destructor makes this the size of the most derived type, the same that operator new
// was given.
void Component::operator delete(void* p, size_t size) noexcept { detail::PoolFree(p, size); }

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

const std::string& Component::Tag() const { return gameObject_->Tag(); }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

}  // namespace gn
