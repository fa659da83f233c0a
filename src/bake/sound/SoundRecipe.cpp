/*
 * Makes the recipe types known to reflection, field by field, so that ReadRecipe in Synthesis.cpp
 * can fill a whole SoundRecipe from a data node through the ClassInfo of that one type. The nested
 * types are reached through its fields: layers and filters directly, cylinders through Engine, and
 * parts, whose drums are layers again, through Song.
 */
#include "bake/sound/SoundRecipe.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Bake {

REFLECT_ENUM(SoundShape, Once, Loop);
REFLECT_ENUM(SoundFilter::Kind, LowPass, HighPass, BandPass, Peak);
REFLECT_ENUM(SoundLayer::Kind, Noise, Tone, Grains);

REFLECT(SoundFilter) {
    FIELD(Type);
    FIELD(Hz);
    FIELD(Q);
    FIELD(Decibels);
}

REFLECT(SoundLayer) {
    FIELD(Source);
    FIELD(Gain);
    FIELD(Hz);
    FIELD(GlideFrom);
    FIELD(GlideSeconds);
    FIELD(Harmonics);
    FIELD(Waver);
    FIELD(Flutter);
    FIELD(WanderHz);
    FIELD(Filters);
    FIELD(Start);
    FIELD(Attack);
    FIELD(Hold);
    FIELD(Decay);
}

REFLECT(EngineRecipe::Cylinder) {
    FIELD(Degrees);
    FIELD(Strength);
}

REFLECT(EngineRecipe) {
    FIELD(Rpm);
    FIELD(Cylinders);
    FIELD(PulseDegrees);
    FIELD(Roughness);
    FIELD(Rasp);
    FIELD(PipeHz);
    FIELD(PipeEcho);
    FIELD(WhineOrder);
    FIELD(Whine);
}

REFLECT(SongPart) {
    FIELD(Pattern);
    FIELD(Bars);
    FIELD(Gain);
    FIELD(Pan);
    FIELD(Echo);
    FIELD(Reverb);
    FIELD(Drum);
    FIELD(Transpose);
    FIELD(Detune);
    FIELD(Cutoff);
    FIELD(Pluck);
    FIELD(Attack);
    FIELD(Decay);
    FIELD(Release);
}

REFLECT(SongRecipe) {
    FIELD(Tempo);
    FIELD(Chords);
    FIELD(Parts);
}

REFLECT(SoundRecipe) {
    FIELD(Shape);
    FIELD(Seconds);
    FIELD(Decibels);
    FIELD(Layers);
    // Engine and Song stay unset unless a recipe gives them, and RenderChannels decides by that
    // what it renders.
    FIELD(Engine);
    FIELD(Song);
    FIELD(Drive);
    FIELD(Filters);
}

} // namespace Orvo::Bake
