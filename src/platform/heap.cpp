#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

void SysGiveBackFreePages() { malloc_trim(0); }

namespace {

constexpr size_t kGrowthStep = 1 << 20;

size_t PageSize() { return getpagesize(); }

size_t RoundUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }
size_t RoundDown(size_t size, size_t unit) { return size / unit * unit; }

// Addresses without memory, which the system does not count as promised.
void* Unusable(void* at, size_t size, int flags) {
  return mmap(at, size, PROT_NONE, flags | MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
}

}  // namespace

SysGrowingText::SysGrowingText(size_t most) {
  reserved_ = RoundUp(std::max<size_t>(most, 1), PageSize());
  void* addresses = Unusable(nullptr, reserved_, 0);
  if (addresses == MAP_FAILED) {
    reserved_ = 0;
  } else {
    start_ = static_cast<char*>(addresses);
  }
}

SysGrowingText::~SysGrowingText() {
  if (start_) munmap(start_, reserved_);
}

bool SysGrowingText::Append(std::string_view bytes) {
  if (bytes.size() > reserved_ - size_) return false;
  if (size_ + bytes.size() > usable_) {
    const size_t usable = std::min(RoundUp(size_ + bytes.size(), kGrowthStep), reserved_);
    if (mprotect(start_ + usable_, usable - usable_, PROT_READ | PROT_WRITE) != 0) return false;
    usable_ = usable;
  }
  std::copy(bytes.begin(), bytes.end(), start_ + size_);
  size_ += bytes.size();
  return true;
}

void SysGiveBackBytes(char* start, size_t size) {
  const uintptr_t first = RoundUp(reinterpret_cast<uintptr_t>(start), PageSize());
  const uintptr_t end = RoundDown(reinterpret_cast<uintptr_t>(start) + size, PageSize());
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

// A megabyte at a time, as each giving back is a call to the system.
void SysGrowingText::GiveBack(size_t offset) {
  const size_t end = RoundDown(std::min(offset, size_), kGrowthStep);
  if (end <= given_back_) return;
  // Mapped anew, the pages lose their memory, and the system its promise of them.
  if (Unusable(start_ + given_back_, end - given_back_, MAP_FIXED) != MAP_FAILED) given_back_ = end;
}
