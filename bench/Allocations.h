#pragma once

#include <cstdint>

namespace tarsk::bench {

/// How many times the program has allocated memory on the heap so far.
std::uint64_t Allocations();

} // namespace tarsk::bench
