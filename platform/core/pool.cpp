#include "platform/core/pool.h"

#include <algorithm>
#include <array>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FH_POOL_TO_SYSTEM 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FH_POOL_TO_SYSTEM 1
#endif

namespace fh::pool {

namespace {

// Sizes up to 512 bytes go in steps of 16 (objects and components); above, in powers of two up to 1 MiB
// (the lists of a scene). Anything larger comes from the system each time.
constexpr std::size_t kStep = 16;
constexpr std::size_t kSmallLimit = 512;
constexpr std::size_t kSmallClasses = kSmallLimit / kStep;  // 16, 32, ... 512
constexpr std::size_t kLargeClasses = 11;                   // 1 KiB ... 1 MiB
constexpr std::size_t kLargeLimit = kSmallLimit << kLargeClasses;
constexpr std::size_t kClasses = kSmallClasses + kLargeClasses;
// Small blocks are cut from chunks, each twice the last up to 2 MiB, so a long first play takes ever fewer;
// a large block is a chunk of its own.
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kLargestChunk = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
    // The rest of the current small chunk, cut from the front.
    char* cut = nullptr;
    char* cutEnd = nullptr;
    std::size_t nextChunk = kFirstChunk;
    Figures figures;
};

Pool& ThePool() {
    // Never destroyed: objects of static templates may give their blocks back during exit.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= kSmallLimit) return bytes == 0 ? 0 : (bytes - 1) / kStep;
    std::size_t c = kSmallClasses, size = kSmallLimit * 2;
    while (size < bytes) {
        size *= 2;
        ++c;
    }
    return c;
}

std::size_t SizeOfClass(std::size_t c) {
    return c < kSmallClasses ? (c + 1) * kStep : kSmallLimit << (c - kSmallClasses + 1);
}

}  // namespace

void* Take(std::size_t bytes) {
#ifdef FH_POOL_TO_SYSTEM
    return ::operator new(bytes);
#else
    if (bytes > kLargeLimit) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        return b;
    }
    const std::size_t size = SizeOfClass(c);
    if (c >= kSmallClasses) {
        ++p.figures.chunks;
        p.figures.chunkBytes += size;
        return ::operator new(size);
    }
    if (static_cast<std::size_t>(p.cutEnd - p.cut) < size) {
        // What is left of the old chunk goes to the free lists, cut in the largest blocks that fit.
        while (p.cutEnd - p.cut >= static_cast<std::ptrdiff_t>(kStep)) {
            const std::size_t rest = std::min<std::size_t>(static_cast<std::size_t>(p.cutEnd - p.cut), kSmallLimit);
            const std::size_t rc = rest / kStep - 1;
            auto* b = reinterpret_cast<FreeBlock*>(p.cut);
            b->next = p.free[rc];
            p.free[rc] = b;
            p.cut += SizeOfClass(rc);
        }
        const std::size_t chunk = p.nextChunk;
        p.nextChunk = std::min(chunk * 2, kLargestChunk);
        p.cut = static_cast<char*>(::operator new(chunk));
        p.cutEnd = p.cut + chunk;
        ++p.figures.chunks;
        p.figures.chunkBytes += chunk;
    }
    void* b = p.cut;
    p.cut += size;
    return b;
#endif
}

void Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifdef FH_POOL_TO_SYSTEM
    ::operator delete(block);
    (void)bytes;
#else
    if (bytes > kLargeLimit) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[c];
    p.free[c] = b;
#endif
}

Figures CurrentFigures() {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.figures;
}

}  // namespace fh::pool
