#include "platform/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace quillmere::testing {
namespace {

using platform::ObjectPool;

struct Block {
    unsigned char* at;
    std::size_t bytes;
    unsigned char fill;
};

Block Take(std::size_t bytes, unsigned char fill) {
    auto* at = static_cast<unsigned char*>(ObjectPool::Allocate(bytes));
    std::memset(at, fill, bytes);
    return {at, bytes, fill};
}

bool Intact(const Block& b) {
    return std::all_of(b.at, b.at + b.bytes, [&](unsigned char c) { return c == b.fill; });
}

/// No two live blocks share a byte.
bool Apart(std::vector<Block> blocks) {
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i - 1].at + blocks[i - 1].bytes > blocks[i].at) return false;
    }
    return true;
}

// Many slabs' worth of blocks of the sizes the engine makes (a game object, a
// sprite, a token) and the edges of the pooled range, freed and made again in
// a mixed order: every live block keeps what was written in it.
TEST(ObjectPool, BlocksStayApartAndKeepTheirContentsAcrossFreesAndReuse) {
    const std::size_t sizes[] = {1, 16, 17, 32, 200, 224, ObjectPool::kLargest, ObjectPool::kLargest + 1, 5000};
    std::vector<Block> live;
    unsigned char fill = 1;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) {
            for (std::size_t bytes : sizes) live.push_back(Take(bytes, fill++));
        }
        for (const Block& b : live) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % 16, 0u);
        ASSERT_TRUE(Apart(live));
        ASSERT_TRUE(std::all_of(live.begin(), live.end(), Intact));
        // Free two in three, the older first, so that slabs empty whole and in part.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 3 == 0) {
                kept.push_back(live[i]);
            } else {
                ObjectPool::Free(live[i].at, live[i].bytes);
            }
        }
        live = kept;
        ASSERT_TRUE(std::all_of(live.begin(), live.end(), Intact));
    }
    for (const Block& b : live) ObjectPool::Free(b.at, b.bytes);
}

// A house dropped whole gives its memory to the next one: the same slabs,
// no new ones.
TEST(ObjectPool, MemoryOfBlocksAllFreedIsMadeAgain) {
    if (!ObjectPool::kPooled) GTEST_SKIP() << "a sanitizer build hands every block to the general allocator";
    constexpr std::uintptr_t kSlab = 64 * 1024;
    const auto slabOf = [](void* block) { return reinterpret_cast<std::uintptr_t>(block) & ~(kSlab - 1); };
    std::vector<void*> first;
    for (int i = 0; i < 2000; ++i) first.push_back(ObjectPool::Allocate(208));
    std::set<std::uintptr_t> slabs;
    for (void* block : first) slabs.insert(slabOf(block));
    for (void* block : first) ObjectPool::Free(block, 208);
    std::vector<void*> second;
    for (int i = 0; i < 2000; ++i) second.push_back(ObjectPool::Allocate(208));
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [&](void* b) { return slabs.count(slabOf(b)) == 1; }));
    EXPECT_EQ(std::set<void*>(second.begin(), second.end()).size(), second.size());
    for (void* block : second) ObjectPool::Free(block, 208);
}

} // namespace
} // namespace quillmere::testing
