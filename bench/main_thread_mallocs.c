// Preloaded into the game (see window_allocations.sh): counts the heap allocations the main thread makes between
// 4 s and 12 s after start, and with FH_MALLOC_TRACE set, prints a backtrace of each one made over 50 ms at 4 s.
#define _GNU_SOURCE
#include <execinfo.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);

static atomic_long counted;
static atomic_int tracing;
static pid_t mainThread;
static __thread int inTrace;

static void Count(void) {
    if (!mainThread || syscall(SYS_gettid) != mainThread) return;
    atomic_fetch_add(&counted, 1);
    if (atomic_load(&tracing) && !inTrace) {
        inTrace = 1;  // backtrace may allocate the first time it runs
        void* frames[16];
        const int n = backtrace(frames, 16);
        write(2, "--\n", 3);
        backtrace_symbols_fd(frames, n, 2);
        inTrace = 0;
    }
}

void* malloc(size_t n) { Count(); return __libc_malloc(n); }
void* calloc(size_t a, size_t b) { Count(); return __libc_calloc(a, b); }
void* realloc(void* p, size_t n) { Count(); return __libc_realloc(p, n); }

static void* Watch(void* unused) {
    (void)unused;
    sleep(4);
    const long a = atomic_load(&counted);
    if (getenv("FH_MALLOC_TRACE")) {
        atomic_store(&tracing, 1);
        usleep(50000);
        atomic_store(&tracing, 0);
    }
    sleep(8);
    const long b = atomic_load(&counted);
    fprintf(stderr, "main-thread allocations from 4 s to 12 s: %ld\n", b - a);
    return NULL;
}

__attribute__((constructor)) static void Begin(void) {
    mainThread = getpid();
    pthread_t t;
    if (pthread_create(&t, NULL, Watch, NULL) == 0) pthread_detach(t);
}
