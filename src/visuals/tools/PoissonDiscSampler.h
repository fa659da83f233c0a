// Points scattered over a rectangle, none nearer to another than a radius, filling it evenly (Bridson's method). The
// random source is the caller's, so that a scatter can be made again.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Bounds.h"
#include "platform/math/Random.h"

namespace Orvo::Velmora {

class PoissonDiscSampler {
public:
    /// Candidates tried around a sample before it is given up.
    static constexpr int k = 30;

    struct GridPos {
        int x = 0;
        int y = 0;
    };

    /// Metres, all above 0.
    PoissonDiscSampler(float width, float height, float radius, RandomGenerator& random);

    /// A sequence made as it is read: the first sample, then each next one, until the rectangle is full.
    class SampleSequence {
    public:
        class iterator {
        public:
            using value_type = Vec2;
            using difference_type = std::ptrdiff_t;
            const Vec2& operator*() const { return *m_current; }
            iterator& operator++() {
                m_current = m_sampler->NextSample();
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(std::default_sentinel_t) const { return !m_current; }

        private:
            friend class SampleSequence;
            PoissonDiscSampler* m_sampler = nullptr;
            std::optional<Vec2> m_current;
        };

        iterator begin() {
            iterator first;
            first.m_sampler = &m_sampler;
            first.m_current = m_sampler.NextSample();
            return first;
        }
        std::default_sentinel_t end() const { return {}; }

    private:
        friend class PoissonDiscSampler;
        explicit SampleSequence(PoissonDiscSampler& sampler) : m_sampler(sampler) {}
        PoissonDiscSampler& m_sampler;
    };
    SampleSequence Samples() { return SampleSequence(*this); }
    /// The first sample on the first call, then the next; (0, 0) once the rectangle is full.
    Vec2 GetNextSample();
    bool CanSample() const { return canSample; }
    const Rect& GetRect() const { return rect; }
    /// Columns and rows of the grid of cells.
    GridPos GridSize() const { return {columns, rows}; }

private:
    Vec2 AddSample(Vec2 sample);
    bool IsFarEnough(Vec2 sample) const;
    GridPos CellOf(Vec2 sample) const;
    /// The first sample, or the next; none once the rectangle is full.
    std::optional<Vec2> NextSample();

    Rect rect;
    float radius2;
    float cellSize;
    int columns, rows;
    std::vector<Vec2> grid; ///< columns × rows, x fastest; (0, 0) for an empty cell.
    std::vector<Vec2> activeSamples;
    bool canSample = true;
    bool started = false;
    RandomGenerator& m_random;
};

} // namespace Orvo::Velmora
