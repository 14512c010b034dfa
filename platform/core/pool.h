#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace fh {

/// Memory for the things a scene makes and drops by the thousand (objects, components, their lists, timed
/// sequences): blocks kept by size on free lists for the whole process. A block given back (when the scene's
/// graveyard empties, or an engine ends) serves the next of its size, so a level played again, a restart or
/// the next level takes nothing new from the system, and a first play takes its memory in large chunks.
/// Safe from any thread. Under AddressSanitizer every block goes straight to the system allocator, so a use
/// after free is still caught.
namespace pool {
void* Take(std::size_t bytes);
/// `bytes` as given to Take.
void Give(void* block, std::size_t bytes) noexcept;

/// What the pool holds, for tests and benchmarks.
struct Figures {
    std::size_t chunks = 0;       // taken from the system
    std::size_t chunkBytes = 0;
};
Figures CurrentFigures();
}  // namespace pool

/// A standard allocator over the pool.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks are aligned for max_align_t");
        return static_cast<T*>(pool::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pool::Give(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T> using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace fh

/// Gives a class (and every class derived from it, when its destructor is virtual) blocks from the pool.
#define FH_POOLED_NEW                                                                                   \
    static void* operator new(std::size_t n) { return ::fh::pool::Take(n); }                            \
    static void operator delete(void* p, std::size_t n) noexcept { ::fh::pool::Give(p, n); }            \
    static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }       \
    static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept {                  \
        ::operator delete(p, n, a);                                                                     \
    }
