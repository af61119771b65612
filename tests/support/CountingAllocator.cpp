#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace counting_allocator {
bool counting = false;
long allocations = 0;
}  // namespace counting_allocator

void* operator new(std::size_t size) {
  if (counting_allocator::counting) ++counting_allocator::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// The standard library's temporary buffers (std::stable_sort) ask for memory this way.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting_allocator::counting) ++counting_allocator::allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

// GCC cannot see that these pair with the malloc above and warns about a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
