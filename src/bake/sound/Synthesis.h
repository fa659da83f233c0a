// From recipes to sound. The same text always gives the same samples.
#pragma once

#include "bake/sound/SoundRecipe.h"
#include "platform/audio/Wave.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::Bake {

/// The sound of one entry of a description. An entry may name an earlier one as its `base`. Throws DataError.
Platform::Wave Synthesize(const Platform::DataNode& description, const Platform::DataNode& entry);

// These throw std::invalid_argument for a recipe that makes no sense.
Samples RenderLayers(const std::vector<SoundLayer>& layers, size_t count, SoundShape shape,
                     Platform::RandomGenerator& random);
/// A loop.
Samples RenderEngine(const EngineRecipe& engine, float seconds, Platform::RandomGenerator& random);
/// A loop: the left channel and the right.
std::vector<Samples> RenderSong(const SongRecipe& song, Platform::RandomGenerator& random);

} // namespace Orvo::Bake
