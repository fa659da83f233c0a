// A stable sort in place, for the short lists that each frame sorts (cameras, render passes): std::stable_sort takes
// a buffer from the heap on every call, and a steady frame allocates nothing. Quadratic: keep it to tens of items.
#pragma once

#include <functional>
#include <ranges>
#include <utility>

namespace Platform {

template<std::ranges::random_access_range R, class Projection = std::identity>
void InsertionSort(R&& range, Projection projection = {}) {
    const auto begin = std::ranges::begin(range);
    const auto end = std::ranges::end(range);
    for (auto i = begin; i != end; ++i)
        for (auto j = i; j != begin && std::invoke(projection, *j) < std::invoke(projection, *(j - 1)); --j)
            std::ranges::iter_swap(j, j - 1);
}

} // namespace Platform
