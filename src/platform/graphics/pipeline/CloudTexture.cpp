/*
 * Sums six octaves of random noise, each with twice the cells and 0.55 of the strength of the one
 * before, and packs the full sum and the sum of the first three into one image. The fixed seed
 * gives the same noise on each run.
 */
#include "platform/graphics/pipeline/CloudTexture.h"

#include <random>

namespace Platform {
namespace {

constexpr int Side = 512;
constexpr int CoarsestCells = 6;
constexpr int Octaves = 6;
// Must be less than Octaves, or the copy that fills green is never taken and stays empty.
constexpr int BroadOctaves = 3;
constexpr float Persistence = 0.55f;

/// Adds smoothly blended random values from a grid that wraps round.
void AddOctave(std::vector<float>& field, int cells, float amplitude, std::minstd_rand& random) {
    std::vector<float> grid(static_cast<size_t>(cells) * cells);
    for (float& value : grid)
        value = amplitude * (static_cast<float>(random()) / static_cast<float>(std::minstd_rand::max()) - 0.5f);

    struct Blend {
        int From, To;
        float Weight;
    };
    std::array<Blend, Side> blends;
    for (int i = 0; i < Side; ++i) {
        // With 6 cells, texel 100 gives 600 / 512 = cell 1, and a weight of 88 / 512 = 0.17 before
        // smoothing. The last cell blends into cell 0, which makes the texture tile.
        const int cell = i * cells / Side;
        blends[i] = {cell, (cell + 1) % cells,
                     Math::SmoothStep(0.0f, 1.0f, static_cast<float>(i * cells % Side) / Side)};
    }
    // Blending the two grid rows first leaves a single blend for each texel.
    std::vector<float> row(cells);
    for (auto texel = field.begin(); const Blend& y : blends) {
        for (int x = 0; x < cells; ++x)
            row[x] = Math::LerpUnclamped(grid[y.From * cells + x], grid[y.To * cells + x], y.Weight);
        for (const Blend& x : blends)
            *texel++ += Math::LerpUnclamped(row[x.From], row[x.To], x.Weight);
    }
}

} // namespace

Asset<Texture> MakeCloudTexture() {
    std::minstd_rand random(11);
    std::vector<float> density(Side * Side, 0.5f), broad;
    float amplitude = 0.6f;
    for (int octave = 0; octave < Octaves; ++octave, amplitude *= Persistence) {
        if (octave == BroadOctaves)
            broad = density;
        AddOctave(density, CoarsestCells << octave, amplitude, random);
    }
    Image image(Side, Side);
    for (size_t i = 0; i < density.size(); ++i)
        image.Pixels[i] = Color(density[i], broad[i], 0.0f).Packed();
    return MakeAsset<Texture>(image);
}

} // namespace Platform
