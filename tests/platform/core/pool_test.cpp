#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/pool.h"

namespace fh {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // every block comes from the system allocator there
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes on both sides of each kind of class: the small steps, the powers of two, and past the largest class.
TEST(Pool, EveryBlockHoldsItsSizeAndComesBackForTheNextOfItsSize) {
    const std::size_t largest = std::size_t{1} << 20;
    for (std::size_t n : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{100}, std::size_t{512},
                          std::size_t{513}, std::size_t{1024}, std::size_t{1025}, std::size_t{70000}, largest,
                          largest + 1}) {
        auto* a = static_cast<unsigned char*>(pool::Take(n));
        auto* b = static_cast<unsigned char*>(pool::Take(n));
        ASSERT_NE(a, b) << n;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(std::max_align_t), 0u) << n;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u) << n;
        // Blocks cut one after another: one too small for n would have its end written over by the next.
        std::memset(a, 0xA5, n);
        std::memset(b, 0x5A, n);
        EXPECT_EQ(a[n - 1], 0xA5) << n;
        EXPECT_EQ(a[0], 0xA5) << n;
        pool::Give(b, n);
        void* again = pool::Take(n);
        if (kPooled && n <= largest) {
            EXPECT_EQ(again, b) << n << ": a block given back serves the next of its size";
        }
        pool::Give(again, n);
        pool::Give(a, n);
    }
}

}  // namespace
}  // namespace fh
