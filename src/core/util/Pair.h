// Two values. Data writes them as a list of two; a subclass that is to be read from data describes its own fields.
#pragma once

#include <utility>

namespace Orvo::Velmora {

template<class T, class V>
using Pair = std::pair<T, V>;

} // namespace Orvo::Velmora
