/*
 * Registers the device and binding tables and implements their lookups: one finds a device record
 * from a GPU name and a resolution, the other finds the quality level bound to such a record. Both
 * walk their rows in table order and give null when no row fits.
 */
#include "visuals/quality/DBDeviceInfo.h"

namespace Orvo::Velmora {

REFLECT_ENUM(DBDeviceInfo::TierWrap, EngineSelected, Tier1, Tier2, Tier3);

REFLECT_ENUM(DBDeviceInfo::MatchType, EngineEnum, StringMatch, Score);

REFLECT(DBDeviceInfo, DBItem) {
    FIELD(GpuNameToken);
    FIELD(ResolutionToken);
    FIELD(GraphicsTier);
    FIELD(Dynamic);
    FIELD(Match);
    FIELD(Score);
}

REFLECT(DBDeviceInfoTable, DBTable<DBDeviceInfo>) {}

REFLECT(DBQualitySettingsBinding, DBItem) {
    FIELD(ReferenceDevice);
    FIELD(QualitySettings);
}

REFLECT(DBQualitySettingsBindingTable, DBTable<DBQualitySettingsBinding>) {}

std::string DBDeviceInfo::ToString() const {
    return fmt::format("ID {}\nGPU Name {}\nResolution {}\nGraphicsTier {}\nMatch {}\nDynamic {}\nScore {}\n",
                       Id.IsNull() ? "" : Id.ToString(), GpuNameToken, ResolutionToken,
                       WriteData(GraphicsTier).AsText(), WriteData(Match).AsText(), Dynamic ? "True" : "False", Score);
}

int DBDeviceInfo::TierWrapToEngineTier(TierWrap tier) {
    if (tier < TierWrap::Tier1 || tier > TierWrap::Tier3)
        throw std::invalid_argument("Inconvertible GraphicsTier");
    // Tier1 becomes 0 and Tier3 becomes 2, so the three tiers must stay consecutive in the enum.
    return static_cast<int>(tier) - static_cast<int>(TierWrap::Tier1);
}

Asset<DBDeviceInfo> DBDeviceInfoTable::GetByGPUAndResolutionString(std::string_view GPUName,
                                                                   std::string_view Resolution) const {
    for (const Asset<DBDeviceInfo>& device : Items) {
        // An empty token is found in every GPU name, so without this check a row with no GPU token
        // would claim devices by resolution alone.
        const bool hasTokens = !device->GpuNameToken.empty() && !device->ResolutionToken.empty();
        // The GPU token may sit anywhere in the name, but the resolution must be equal to the last
        // character: "1280x800" does not fit "1280 x 800". Where two tokens fit the same name, the
        // earlier row wins.
        if (hasTokens && GPUName.find(device->GpuNameToken) != GPUName.npos && device->ResolutionToken == Resolution)
            return device;
    }
    return nullptr;
}

Asset<DBQualitySettings> DBQualitySettingsBindingTable::GetByDeviceInfo(const Asset<DBDeviceInfo>& deviceInfo) const {
    for (const Asset<DBQualitySettingsBinding>& binding : Items) {
        if (binding->ReferenceDevice == deviceInfo)
            return binding->QualitySettings;
    }
    return nullptr;
}

} // namespace Orvo::Velmora
