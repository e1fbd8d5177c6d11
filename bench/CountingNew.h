#pragma once
// Counts heap allocations: the global operator new is replaced, and counts while
// a Counted lives. Include it in exactly one source file of a benchmark binary.
#include <cstdlib>
#include <new>

namespace {
bool gCounting = false;
long gAllocations = 0;

// Counts the allocations of the code it wraps.
struct Counted {
  Counted() { gCounting = true; }
  ~Counted() { gCounting = false; }
};
}  // namespace

// GCC takes the frees below for a mismatch with the news it sees inlined; they are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
