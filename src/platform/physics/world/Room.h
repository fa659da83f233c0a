// Room made ahead in a list, for what must later join it without allocating.
#pragma once

#include <algorithm>
#include <vector>

namespace Platform {

/// At least `count` places. A list asked for one more each time grows as push_back grows it, by doubling, rather than
/// by one place each time.
template<class T, class Allocator>
void MakeRoom(std::vector<T, Allocator>& list, size_t count) {
    if (list.capacity() < count)
        list.reserve(std::max(count, 2 * list.capacity()));
}

} // namespace Platform
