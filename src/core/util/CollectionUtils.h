// Small helpers for arrays and lists.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Random.h"

#include <algorithm>
#include <vector>

namespace Orvo {
namespace ArrayUtils {

/// Into one random cycle, so that no element stays in its place.
void Shuffle(std::ranges::random_access_range auto& items) {
    for (int i = static_cast<int>(std::ranges::size(items)) - 1; i > 0; --i)
        std::ranges::iter_swap(std::ranges::begin(items) + i, std::ranges::begin(items) + Random::Range(0, i));
}

bool Contains(const std::ranges::range auto& items, const auto& value) {
    return std::ranges::any_of(items, [&](const auto& item) { return item == value; });
}

} // namespace ArrayUtils

namespace ListUtils {

/// False, and no change, when the list already has it.
template<class T>
bool AddUnique(std::vector<T>& list, std::type_identity_t<T> value) {
    if (ArrayUtils::Contains(list, value))
        return false;
    list.push_back(std::move(value));
    return true;
}

} // namespace ListUtils
} // namespace Orvo
