#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMegabyte = 1 << 20;
constexpr int kReserve = 768 * kMegabyte;
constexpr int kLargestHeapBlock = 32 * kMegabyte;  // the most that the C library allows

char* HeapEnd() { return static_cast<char*>(sbrk(0)); }

// Advice holds only for addresses that the heap has already, so it takes them all now.
void ExtendHeap() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_TOP_PAD, kReserve);
  void* volatile block = std::malloc(kLargestHeapBlock / 2);
  std::free(block);
  mallopt(M_TOP_PAD, kMegabyte);
}

}  // namespace

void SysPreferLargePages() {
  char* start = HeapEnd();
  start -= reinterpret_cast<uintptr_t>(start) % getpagesize();
  ExtendHeap();
  madvise(start, HeapEnd() - start, MADV_HUGEPAGE);
}
