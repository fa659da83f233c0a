// The terms of the hardware score. Each places one figure of the device between a least and a greatest value.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "platform/reflect/Asset.h"

namespace Orvo::Velmora {

class QualityScoreContributor : public DataAsset {
public:
    /// 0..1; 0 when the two bounds are equal.
    virtual float GetScoreContribution() const = 0;
};

struct ScoreContributorData {
    Asset<QualityScoreContributor> Contributor;
    float Weight = 0.0f;
};

class QualityScoreContributorMemory final : public QualityScoreContributor {
public:
    enum class MemoryType { RAM, VRAM };

    float GetScoreContribution() const override;

    int MinRam = 1024; ///< Megabytes.
    int MaxRam = 4096;
    MemoryType Type = MemoryType::RAM;
};

class QualityScoreContributorNumCores final : public QualityScoreContributor {
public:
    float GetScoreContribution() const override;

    int MinNumCores = 1;
    int MaxNumCores = 8;
};

class QualityScoreContributorProcessorFrequency final : public QualityScoreContributor {
public:
    float GetScoreContribution() const override;

    int MinFrequency = 1000; ///< MHz.
    int MaxFrequency = 2700;
};

/// By the number of pixels.
class QualityScoreContributorScreenSize final : public QualityScoreContributor {
public:
    float GetScoreContribution() const override;

    Vec2 MinSize{750.0f, 1334.0f};
    Vec2 MaxSize{2436.0f, 1125.0f};
};

} // namespace Orvo::Velmora
