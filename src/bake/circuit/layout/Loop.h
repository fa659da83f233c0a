// A value for each station of a circuit. Any index is valid: it is taken round the lap.
#pragma once

#include "core/Namespaces.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvo::Bake {

template<class T>
class Loop {
public:
    Loop() = default;
    explicit Loop(int count, T value = {}) : m_values(static_cast<size_t>(count), value) {}

    int Count() const { return static_cast<int>(m_values.size()); }
    int Wrap(int index) const { return (index % Count() + Count()) % Count(); }
    T& operator[](int index) { return m_values[static_cast<size_t>(Wrap(index))]; }
    const T& operator[](int index) const { return m_values[static_cast<size_t>(Wrap(index))]; }
    void Add(T value) { m_values.push_back(std::move(value)); }

    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    std::vector<T> m_values;
};

template<class Function>
auto MakeLoop(int count, Function valueAt) {
    Loop<decltype(valueAt(0))> loop;
    for (int i = 0; i < count; ++i)
        loop.Add(valueAt(i));
    return loop;
}

/// A Gaussian blur whose standard deviation is given in stations.
template<class T>
Loop<T> Smoothed(const Loop<T>& loop, float deviation) {
    const int reach = static_cast<int>(3.0f * deviation);
    return MakeLoop(loop.Count(), [&](int i) {
        // Summing differences keeps the precision of values that are far from zero.
        T change{};
        float total = 0.0f;
        for (int step = -reach; step <= reach; ++step) {
            const float weight = std::exp(-0.5f * static_cast<float>(step * step) / (deviation * deviation));
            change += (loop[i + step] - loop[i]) * weight;
            total += weight;
        }
        return T(loop[i] + change / total);
    });
}

/// Lowers values until none exceeds its neighbour by more than `step`.
inline Loop<float> Tapered(Loop<float> loop, float step) {
    for (int i = 0; i < 2 * loop.Count(); ++i) {
        loop[i] = std::min(loop[i], loop[i - 1] + step);
        loop[-i] = std::min(loop[-i], loop[1 - i] + step);
    }
    return loop;
}

} // namespace Orvo::Bake
