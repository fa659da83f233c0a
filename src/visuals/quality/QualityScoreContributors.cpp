/*
 * Turns a memory, processor or display figure of the device into a share by its place between two
 * bounds held as data. Nothing is cached, so each call reads the device again;
 * QualitySystem::GetSystemScore multiplies the shares by their weights and adds them up.
 */
#include "visuals/quality/QualityScoreContributors.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Hardware.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(QualityScoreContributor, DataAsset) {}

REFLECT(ScoreContributorData) {
    FIELD(Contributor);
    FIELD(Weight);
}

REFLECT_ENUM(QualityScoreContributorMemory::MemoryType, RAM, VRAM);

REFLECT(QualityScoreContributorMemory, QualityScoreContributor) {
    FIELD(MinRam);
    FIELD(MaxRam);
    FIELD(Type);
}

REFLECT(QualityScoreContributorNumCores, QualityScoreContributor) {
    FIELD(MinNumCores);
    FIELD(MaxNumCores);
}

REFLECT(QualityScoreContributorProcessorFrequency, QualityScoreContributor) {
    FIELD(MinFrequency);
    FIELD(MaxFrequency);
}

REFLECT(QualityScoreContributorScreenSize, QualityScoreContributor) {
    FIELD(MinSize);
    FIELD(MaxSize);
}

namespace {

// With the default core bounds of 1 and 8, a figure of 4 gives (4 - 1) / (8 - 1), about 0.43.
float PlaceBetween(int least, int greatest, int figure) {
    return Math::InverseLerp(static_cast<float>(least), static_cast<float>(greatest), static_cast<float>(figure));
}

} // namespace

float QualityScoreContributorMemory::GetScoreContribution() const {
    const Hardware& hardware = Hardware::Get();
    // Both kinds of memory are measured against the same two bounds, so a VRAM term needs its own
    // values in MinRam and MaxRam.
    return PlaceBetween(MinRam, MaxRam, Type == MemoryType::RAM ? hardware.SystemMemory : hardware.GraphicsMemory);
}

float QualityScoreContributorNumCores::GetScoreContribution() const {
    return PlaceBetween(MinNumCores, MaxNumCores, Hardware::Get().ProcessorCount);
}

float QualityScoreContributorProcessorFrequency::GetScoreContribution() const {
    return PlaceBetween(MinFrequency, MaxFrequency, Hardware::Get().ProcessorFrequency);
}

float QualityScoreContributorScreenSize::GetScoreContribution() const {
    const Vec2 size = Graphics::DisplaySize();
    // Areas are compared, not sides, so turning the display changes nothing. With the default
    // bounds, 1920 by 1080 gives (2073600 - 1000500) / (2740500 - 1000500), about 0.62.
    return Math::InverseLerp(MinSize.x * MinSize.y, MaxSize.x * MaxSize.y, size.x * size.y);
}

} // namespace Orvo::Velmora
