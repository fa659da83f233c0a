/*
 * Grows a scatter outward from one random point, trying candidates in a ring around samples that
 * are still active. The grid holds at most one sample in a cell, so a distance test looks at a few
 * cells instead of all samples. The same generator state and arguments give the same sequence, as
 * long as nothing else draws from the generator in between.
 */
#include "visuals/tools/PoissonDiscSampler.h"

#include <stdexcept>

namespace Orvo::Velmora {

// A cell's side is radius / √2, so its diagonal equals the radius and two samples cannot share a
// cell. A width of 10 with radius 1 gives ceil(10 / 0.7071) = 15 columns.
PoissonDiscSampler::PoissonDiscSampler(float width, float height, float radius, RandomGenerator& random)
    : rect{0.0f, 0.0f, width, height}, radius2(radius * radius), cellSize(radius / 1.4142135f), m_random(random) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(width > 0.0f && height > 0.0f && radius > 0.0f) || !std::isfinite(width) || !std::isfinite(height))
        throw std::invalid_argument("a scatter needs a rectangle and a radius above 0");
    const float cellsX = std::ceil(width / cellSize), cellsY = std::ceil(height / cellSize);
    if (cellsX * cellsY > 64.0f * 1024.0f * 1024.0f)
        throw std::invalid_argument("a scatter of that many points is too large");
    columns = static_cast<int>(cellsX);
    rows = static_cast<int>(cellsY);
    grid.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Vec2(0.0f));
}

PoissonDiscSampler::GridPos PoissonDiscSampler::CellOf(Vec2 sample) const {
    // The min keeps a sample on the far edge in the last column or row.
    return {std::min(columns - 1, static_cast<int>(sample.x / cellSize)),
            std::min(rows - 1, static_cast<int>(sample.y / cellSize))};
}

Vec2 PoissonDiscSampler::AddSample(Vec2 sample) {
    activeSamples.push_back(sample);
    const GridPos cell = CellOf(sample);
    grid[static_cast<size_t>(cell.y) * static_cast<size_t>(columns) + static_cast<size_t>(cell.x)] = sample;
    return sample;
}

bool PoissonDiscSampler::IsFarEnough(Vec2 sample) const {
    const GridPos cell = CellOf(sample);
    // Two cells each way are enough: a sample three cells off is more than 2 × 0.707 = 1.41 radii
    // away.
    for (int y = std::max(cell.y - 2, 0); y <= std::min(cell.y + 2, rows - 1); ++y) {
        for (int x = std::max(cell.x - 2, 0); x <= std::min(cell.x + 2, columns - 1); ++x) {
            const Vec2 stored = grid[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
            if (stored != Vec2(0.0f) && Math::DistanceSquared(stored, sample) < radius2)
                return false;
        }
    }
    return true;
}

std::optional<Vec2> PoissonDiscSampler::NextSample() {
    if (!started) {
        started = true;
        return AddSample({m_random.Value() * rect.Width, m_random.Value() * rect.Height});
    }
    while (!activeSamples.empty()) {
        const auto picked = static_cast<size_t>(m_random.Range(0, static_cast<int>(activeSamples.size())));
        const Vec2 around = activeSamples[picked];
        for (int attempt = 0; attempt < k; ++attempt) {
            const float angle = Math::TwoPi * m_random.Value();
            // Uniform over the ring's area, from r to 2r.
            const float distance = std::sqrt(radius2 * (1.0f + 3.0f * m_random.Value()));
            const Vec2 candidate = around + distance * Vec2(std::cos(angle), std::sin(angle));
            if (rect.Contains(candidate) && IsFarEnough(candidate))
                return AddSample(candidate);
        }
        // Order does not matter to a random pick, so the last entry fills the gap.
        activeSamples[picked] = activeSamples.back();
        activeSamples.pop_back();
    }
    canSample = false;
    return std::nullopt;
}

Vec2 PoissonDiscSampler::GetNextSample() {
    // CanSample turns false only in the call that finds nothing, so a caller must check it after
    // the call, before using the point.
    if (!canSample)
        return Vec2(0.0f);
    return NextSample().value_or(Vec2(0.0f));
}

} // namespace Orvo::Velmora
