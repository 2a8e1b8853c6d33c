#include "platform/ObjectPool.h"

#include <array>
#include <cstdint>

namespace quillmere::platform {

#if QUILLMERE_POOLED
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kSizes = ObjectPool::kLargest / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kSlabsPerChunk = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadPool;

/// 64 KiB of blocks of one size, aligned to its size so that a block finds
/// its slab from its address. Each slab keeps its own free blocks and counts
/// the live ones: a slab whose blocks are all free again is handed out from
/// its start, in address order, rather than through a list scattered over
/// memory that every allocation would have to chase.
struct alignas(64) Slab {
    ThreadPool* owner;
    FreeBlock* free = nullptr;
    char* next;
    char* end;
    Slab* nextPartial = nullptr; ///< in its size's list of slabs with room
    std::size_t live = 0;
    std::uint32_t size;
    bool listed = false; ///< in the list of slabs with room, or the current one

    char* first() { return reinterpret_cast<char*>(this) + sizeof(Slab); }
    void Reset() {
        free = nullptr;
        next = first();
    }
};

/// One thread's slabs. Its memory is never given back: the next house takes
/// the same slabs.
struct ThreadPool {
    std::array<Slab*, kSizes> current{};
    std::array<Slab*, kSizes> partial{};
    char* chunk = nullptr;
    std::size_t chunkSlabsLeft = 0;
};

constinit thread_local ThreadPool t_pool{};

std::size_t SizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

Slab* NewSlab(ThreadPool& pool, std::size_t size) {
    if (pool.chunkSlabsLeft == 0) {
        pool.chunk = static_cast<char*>(::operator new(kSlabBytes * kSlabsPerChunk, std::align_val_t(kSlabBytes)));
        pool.chunkSlabsLeft = kSlabsPerChunk;
    }
    char* memory = pool.chunk;
    pool.chunk += kSlabBytes;
    --pool.chunkSlabsLeft;
    auto* slab = new (memory) Slab();
    slab->owner = &pool;
    slab->size = static_cast<std::uint32_t>(size);
    slab->end = memory + kSlabBytes;
    slab->Reset();
    return slab;
}

bool HasRoom(const Slab& slab, std::size_t blockBytes) {
    return slab.free || static_cast<std::size_t>(slab.end - slab.next) >= blockBytes;
}

} // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    ThreadPool& pool = t_pool;
    const std::size_t size = SizeClass(bytes);
    const std::size_t blockBytes = (size + 1) * kGrain;
    Slab* slab = pool.current[size];
    if (!slab || !HasRoom(*slab, blockBytes)) {
        // The full current slab leaves the lists; a free puts it back.
        if (slab) slab->listed = false;
        slab = pool.partial[size];
        if (slab) {
            pool.partial[size] = slab->nextPartial;
        } else {
            slab = NewSlab(pool, size);
        }
        slab->listed = true;
        pool.current[size] = slab;
    }
    ++slab->live;
    if (FreeBlock* block = slab->free) {
        slab->free = block->next;
        return block;
    }
    void* block = slab->next;
    slab->next += blockBytes;
    return block;
}

void ObjectPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
    ThreadPool& pool = t_pool;
    // The engine's objects live and die on the main thread; a block freed on
    // another thread is left unused rather than touch that thread's lists.
    if (slab->owner != &pool) return;
    if (--slab->live == 0) {
        slab->Reset();
    } else {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = slab->free;
        slab->free = freed;
    }
    if (!slab->listed) {
        slab->listed = true;
        slab->nextPartial = pool.partial[slab->size];
        pool.partial[slab->size] = slab;
    }
}

#else

void* ObjectPool::Allocate(std::size_t bytes) { return ::operator new(bytes); }

// Unsized: clang offers the sized form only with -fsized-deallocation.
void ObjectPool::Free(void* block, std::size_t) noexcept { ::operator delete(block); }

#endif

} // namespace quillmere::platform
