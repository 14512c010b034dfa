#pragma once
// Counts heap allocations made on the threads that ask, by replacing malloc, calloc and realloc for the whole
// program (glibc). Include it in exactly one source file of a program; not for AddressSanitizer builds, which
// own malloc. The frame-allocation test and the level benchmark both count with it.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace fh::allocations {
inline std::atomic<long long> counted{0};
inline thread_local bool counting = false;
inline long long trapAt = -1;  // stop at the N-th counted allocation, to see it in gdb

/// Counts from zero on this thread until Stop.
inline void Start() {
    counted = 0;
    counting = true;
}
/// The allocations counted since Start.
inline long long Stop() {
    counting = false;
    return counted.load();
}
}  // namespace fh::allocations

// A breakpoint here in gdb (`break CountedAllocation`, then `bt`) sees every counted allocation.
extern "C" __attribute__((noinline)) inline void CountedAllocation(long long n) {
    if (n == fh::allocations::trapAt) __builtin_trap();
    asm volatile("");
}

namespace fh::allocations {
inline void Count() {
    if (counting) CountedAllocation(counted.fetch_add(1, std::memory_order_relaxed));
}
}  // namespace fh::allocations

extern "C" {
void* malloc(std::size_t n) {
    fh::allocations::Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t s) {
    fh::allocations::Count();
    return __libc_calloc(n, s);
}
void* realloc(void* p, std::size_t n) {
    fh::allocations::Count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
