// Size-class pools for the many small, long-lived objects of a scene (components,
// routine frames), so objects of one kind sit next to each other in memory and a frame's
// walk over them stays in cache. Sanitizer builds use the plain heap, to keep
// use-after-free detection.
#pragma once
#include <cstddef>

namespace gn::detail {

void* PoolAllocate(size_t size);
void PoolFree(void* p, size_t size) noexcept;

}  // namespace gn::detail
