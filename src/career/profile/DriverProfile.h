// The player's career. The device decides and saves the tutorials, the time-attack state and the selected rider and
// roster. All else belongs to the backend: it is empty after a load, until a login refills it.
#pragma once

#include "career/profile/AggregatedStats.h"
#include "career/profile/DriverLevelData.h"
#include "career/profile/OwnedContent.h"
#include "career/profile/TimeAttackData.h"
#include "core/playerdata/DataContainer.h"
#include "db/BikeStatusData.h"
#include "platform/device/Bytes.h"
#include "platform/reflect/Asset.h"
#include "race/session/cast/PlayersBike.h"

namespace Platform {
class Texture;
}

namespace Orvo::VKZ {

class DriverProfile final : public DataContainer, public PlayersBike {
public:
    /// Supplies the time-attack state if there is none.
    void Initialize();
    /// By experience.
    static bool IsEqualOrBetter(const DriverProfile& a, const DriverProfile& b) { return a.Xp() >= b.Xp(); }

    const std::string& DisplayName() const { return _DisplayName; }
    int Xp() const { return _Xp; }
    int HC() const { return _HC; }
    int SC() const { return _SC; }
    const std::shared_ptr<DriverLevelData>& DriverLevel() const { return _DriverLevel; }
    const std::shared_ptr<BikeStatusData>& BikeStatus() const override { return _BikeStatus; }
    const std::shared_ptr<OneTimePurchaseData>& OneTimePurchases() const { return _OneTimePurchases; }
    const std::shared_ptr<AggregatedStatsContainer>& GlobalStats() const { return _GlobalStats; }
    const std::shared_ptr<VKZ::PerDeviceDataMap>& PerDeviceDataMap() const { return _PerDeviceDataMap; }
    const std::shared_ptr<VKZ::UnlockedDriversData>& UnlockedDriversData() const { return _UnlockedDriversData; }
    ObjectId SelectedDriverId() const { return _SelectedDriverId; }
    ObjectId SelectedRosterId() const { return _SelectedRosterId; }

    // These count as a change when the value differs; records differ by identity.
    void SetXp(int xp) { Update(_Xp, xp); }
    void SetHC(int balance) { Update(_HC, balance); }
    void SetSC(int balance) { Update(_SC, balance); }
    void SetDriverLevel(std::shared_ptr<DriverLevelData> level) { Update(_DriverLevel, std::move(level)); }
    void SetBikeStatus(std::shared_ptr<BikeStatusData> status) { Update(_BikeStatus, std::move(status)); }
    void SetOneTimePurchases(std::shared_ptr<OneTimePurchaseData> data) { Update(_OneTimePurchases, std::move(data)); }
    void SetSelectedDriverId(ObjectId id) { Update(_SelectedDriverId, id); }
    void SetSelectedRosterId(ObjectId id) { Update(_SelectedRosterId, id); }

    // These always do.
    void SetDisplayName(std::string name) { Replace(_DisplayName, std::move(name)); }
    void SetGlobalStats(std::shared_ptr<AggregatedStatsContainer> stats) { Replace(_GlobalStats, std::move(stats)); }
    void SetPerDeviceDataMap(std::shared_ptr<VKZ::PerDeviceDataMap> map) { Replace(_PerDeviceDataMap, std::move(map)); }
    void SetUnlockedDriversData(std::shared_ptr<VKZ::UnlockedDriversData> data) {
        Replace(_UnlockedDriversData, std::move(data));
    }
    void AddTimeAttackRecord(const TimeAttackData::TimeAttackRecord& record);
    void AddTimeAttackTrophy(const TimeAttackData::TimeAttackTrophyData& trophy);
    void SetTimeAttackRecordTime(TimeAttackData::TimeAttackRecord& record, double seconds) {
        Replace(record.Time, seconds);
    }
    void SetTimeAttackTrophyTier(TimeAttackData::TimeAttackTrophyData& trophy, Trophy::Tier tier) {
        Replace(trophy.Tier, tier);
    }

    /// True for an id that names no tutorial.
    bool HasCompletedTutorial(ObjectId id) const;
    void SetCompletedTutorial(ObjectId id);
    void ClearCompletedTutorial();

    void SetAvatarTexture(Asset<Texture> texture);
    /// Made from the pixels on first use; none without them.
    Asset<Texture> GetAvatarTexture();

    std::string Id;
    int AvatarTextureWidth = 0; ///< Pixels.
    int AvatarTextureHeight = 0;
    Bytes AvatarTextureBytes; ///< RGBA.

    // Saved. Writing one directly does not count as a change.
    std::vector<ObjectId> CompletedTutorials;
    std::shared_ptr<TimeAttackData> TimeAttackState;
    ObjectId _SelectedDriverId = ObjectId::Invalid;
    ObjectId _SelectedRosterId = ObjectId::Invalid;

private:
    template<class T>
    void Replace(T& member, T value) {
        member = std::move(value);
        OnChanged();
    }
    template<class T>
    void Update(T& member, T value) {
        if (member != value)
            Replace(member, std::move(value));
    }

    Asset<Texture> cachedAvatarTexture;
    std::string _DisplayName;
    int _Xp = 0;
    int _HC = 0; ///< Hard currency.
    int _SC = 0; ///< Soft currency.
    std::shared_ptr<DriverLevelData> _DriverLevel;
    std::shared_ptr<BikeStatusData> _BikeStatus;
    std::shared_ptr<OneTimePurchaseData> _OneTimePurchases;
    std::shared_ptr<AggregatedStatsContainer> _GlobalStats;
    std::shared_ptr<VKZ::PerDeviceDataMap> _PerDeviceDataMap;
    std::shared_ptr<VKZ::UnlockedDriversData> _UnlockedDriversData;
};

} // namespace Orvo::VKZ
