#pragma once

#include <cstddef>
#include <memory>
#include <new>

// A sanitizer must see every block on its own.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define QUILLMERE_POOLED 0
#endif
#endif
#ifndef QUILLMERE_POOLED
#define QUILLMERE_POOLED 1
#endif

namespace quillmere::platform {

/// Memory for the engine's small, numerous objects: game objects, components
/// and their life tokens. A house copies some 300,000 of them from its room
/// templates and drops them all when the run ends; the general allocator,
/// fragmented by the house before, spent more time finding room for each than
/// the copy itself took.
///
/// Blocks come in sizes of 16 bytes up to kLargest, each size from its own
/// 64 KiB slabs: what one copy makes lies side by side, and a slab whose
/// blocks are all free again (the house before, dropped) is handed out from
/// its start. Slabs are kept for the life of the process. Each thread has its
/// own; a block must be freed on the thread that made it (the engine's
/// objects live on the main thread), or it is never reused. Bigger blocks,
/// and every block in a sanitizer build (which must see each one), go to the
/// general allocator.
class ObjectPool final {
public:
    static constexpr std::size_t kLargest = 1024;
    /// False in sanitizer builds, where every block goes to the general allocator.
    static constexpr bool kPooled = QUILLMERE_POOLED;

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
};

/// An allocator over ObjectPool for std::allocate_shared (life tokens).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

/// Class-scope allocation functions that put a class (and every class derived
/// from it) in the pool. Over-aligned types go to the general allocator.
#define QUILLMERE_POOLED_ALLOCATION                                                                                  \
    static void* operator new(std::size_t bytes) { return ::quillmere::platform::ObjectPool::Allocate(bytes); }      \
    static void operator delete(void* block, std::size_t bytes) noexcept {                                           \
        ::quillmere::platform::ObjectPool::Free(block, bytes);                                                       \
    }                                                                                                                \
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }    \
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {                         \
        ::operator delete(block, align);                                                                             \
    }

} // namespace quillmere::platform
