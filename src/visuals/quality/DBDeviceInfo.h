// Devices that the game knows by their GPU and screen, and the quality level that each is bound to.
#pragma once

#include "visuals/quality/DBQualitySettings.h"

namespace Orvo::Velmora {

class DBDeviceInfo : public DBItem {
public:
    enum class TierWrap { EngineSelected, Tier1, Tier2, Tier3 };
    enum class MatchType { EngineEnum, StringMatch, Score };

    virtual std::string ToString() const;
    /// 0 to 2. Throws for `EngineSelected`.
    static int TierWrapToEngineTier(TierWrap tier);

    std::string GpuNameToken;    ///< A piece of the GPU's name.
    std::string ResolutionToken; ///< "1280 x 800"
    TierWrap GraphicsTier = TierWrap::EngineSelected;
    bool Dynamic = false; ///< Made at run time, for a device that the table lacks.
    MatchType Match = MatchType::EngineEnum;
    float Score = 0.0f; ///< 0..1
};

class DBDeviceInfoTable : public DBTable<DBDeviceInfo> {
public:
    /// The first row that has both tokens, and whose tokens both fit; or none.
    Asset<DBDeviceInfo> GetByGPUAndResolutionString(std::string_view GPUName, std::string_view Resolution) const;
};

class DBQualitySettingsBinding : public DBItem {
public:
    Asset<DBDeviceInfo> ReferenceDevice;
    Asset<DBQualitySettings> QualitySettings;
};

class DBQualitySettingsBindingTable : public DBTable<DBQualitySettingsBinding> {
public:
    /// The level of the first binding of that very record, or none.
    Asset<DBQualitySettings> GetByDeviceInfo(const Asset<DBDeviceInfo>& deviceInfo) const;
};

} // namespace Orvo::Velmora
