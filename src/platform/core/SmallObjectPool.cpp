/*
 * Serves requests of 1 to 1024 bytes from per-size free lists, then from 64 KiB blocks, and passes
 * other sizes to the heap. PoolFree finds the size class again from its size argument, so callers
 * must pass the size they allocated with. The lists are shared and taken without a lock, so calls
 * must not overlap between threads.
 */
#include "platform/core/SmallObjectPool.h"

#include <new>
#include <vector>

namespace gn::detail {

#if defined(__SANITIZE_ADDRESS__)
#define GN_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GN_PLAIN_HEAP 1
#endif
#endif

namespace {
constexpr size_t kGranule = 16;
constexpr size_t kMaxPooled = 1024;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kBlockBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[kClasses];
    std::vector<void*> blocks;
    ~Pools() {
        // Blocks live until the process ends; objects may outlive static teardown order.
    }
};

#ifndef GN_PLAIN_HEAP
Pools& P() {
    static Pools* pools = new Pools();  // never destroyed: frees may come during exit
    return *pools;
}
#endif
}  // namespace

void* PoolAllocate(size_t size) {
#ifdef GN_PLAIN_HEAP
    return ::operator new(size);
#else
    if (size == 0 || size > kMaxPooled) return ::operator new(size);
    // Rounds up to 16-byte steps: 40 bytes gives 55 / 16 - 1 = index 2, whose slots are 48 bytes.
    size_t index = (size + kGranule - 1) / kGranule - 1;
    size_t rounded = (index + 1) * kGranule;
    SizeClass& c = P().classes[index];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    // A new class has null cursor and end, so its first request also takes a block. A tail too
    // short for one slot stays unused.
    if (c.cursor + rounded > c.end) {
        char* block = static_cast<char*>(::operator new(kBlockBytes));
        P().blocks.push_back(block);
        c.cursor = block;
        c.end = block + kBlockBytes;
    }
    void* p = c.cursor;
    c.cursor += rounded;
    return p;
#endif
}

void PoolFree(void* p, size_t size) noexcept {
    if (!p) return;
#ifdef GN_PLAIN_HEAP
    ::operator delete(p);
    (void)size;
#else
    if (size == 0 || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    size_t index = (size + kGranule - 1) / kGranule - 1;
    SizeClass& c = P().classes[index];
    auto* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
#endif
}

}  // namespace gn::detail
