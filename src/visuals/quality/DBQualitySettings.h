// A quality level: everything that trades the picture against the frame rate.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"
#include "render/pipeline/DynamicResolutionScaler.h"
#include "render/postprocess/PostProcessPassType.h"
#include "visuals/quality/ControllerSettings.h"

namespace Orvo::Velmora {

class BloomSettings;
class ColorGradingSettings;
class FXAASettings;
class MotionBlurSettings;

struct PostProcessQualitySettings {
    std::string Scene;
    Asset<Velmora::ColorGradingSettings> ColorGradingSettings;
    Asset<Velmora::BloomSettings> BloomSettings;
    Asset<Velmora::MotionBlurSettings> MotionBlurSettings;
    Asset<Velmora::FXAASettings> FXAASettings;
    PostProcessPassType EnabledEffects = PostProcessPassType::None;
};

struct TimeOfDayPostProcessQualitySettings {
    ObjectId TimeOfDayId;
    Asset<Velmora::ColorGradingSettings> ColorGradingSettings; ///< In clear weather.
    Asset<Velmora::ColorGradingSettings> OvercastColorGradingSettings;
};

class DBQualitySettings : public DBItem {
public:
    virtual std::string ToString() const;

    ObjectId NameId; ///< Text ids.
    ObjectId DescriptionId;
    AssetReferenceSprite UI_Icon;
    std::string EngineQualitySettingName; ///< One of the quality system's engine levels.
    std::vector<PostProcessQualitySettings> PostProcessSettings;
    PostProcessQualitySettings DefaultPostProcessSettings; ///< For a scene without its own.
    std::vector<TimeOfDayPostProcessQualitySettings> TimeOfDayPostProcessSettings;
    ObjectId VehicleReflectionSettingId;
    bool ParticlesEffectsEnabled = false;
    RenderResolutionSettings ResolutionSettings;
    Velmora::FPSSettings FPSSettings;
    int MaxQueuedFrames = 3; ///< A limit that the window always meets: it finishes each frame before showing it.
};

/// From the lowest level to the highest.
class DBQualitySettingTable : public DBTable<DBQualitySettings> {
public:
    /// The levels below the highest share 0..1 equally; the highest takes a score of 1. None for an empty table.
    Asset<DBQualitySettings> GetByScore(float score) const;
};

} // namespace Orvo::Velmora
