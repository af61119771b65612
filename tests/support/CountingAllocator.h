#pragma once

// A replacement of the global operator new that counts calls while `counting` is set. Link
// CountingAllocator.cpp into a binary of its own: the replacement covers everything in it.
namespace counting_allocator {
extern bool counting;
extern long allocations;
}  // namespace counting_allocator
