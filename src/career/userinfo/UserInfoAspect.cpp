/*
 * Turns one combined backend answer into the typed records of the result. GetPlayerInfo asks the
 * backend service, Combined copies the answer into plain records, and ParseUserInfo runs Parse
 * over them together with the store-items table. Parse throws ParseFailure at the first fault, and
 * ParseUserInfo turns that into a failed result with the text. A result that failed in the parse
 * may still hold the fields read before the fault, so Success has to be checked before they are
 * used.
 */
#include "career/userinfo/UserInfoAspect.h"

#include "career/VKZBackendConstants.h"
#include "db/VKZGameDBSystem.h"
#include "online/backend/BackendService.h"
#include "platform/reflect/Values.h"

namespace Orvo::VKZ {
namespace {

using Result = UserInfoAspect::UserInfoAspectOperationResult;

/// The first fault of the answer; ends the parse.
struct ParseFailure {
    std::string Text;
};

// Does not return, so callers can use the pointer or iterator right after their check, without an
// else.
void Fail(std::string text) {
    throw ParseFailure{std::move(text)};
}

// The pointer leads into info's map and is good only as long as info is. Null means that the key
// is absent; an empty text counts as found and goes on to the JSON reader.
const std::string* ReadOnly(const CombinedUserInfo& info, std::string_view key) {
    const auto found = info.UserReadOnlyData.find(key);
    return found == info.UserReadOnlyData.end() ? nullptr : &found->second;
}

/// The record that a key's JSON holds, or none when it is not one.
template<class T>
std::shared_ptr<T> Read(const std::string& json) {
    auto record = std::make_shared<T>();
    try {
        FromJson(json, *record);
    } catch (const DataError&) {
        return nullptr;
    }
    return record;
}

/// A record without a text of its own for a fault: an unreadable one fails the fetch, with the key named.
template<class T>
std::shared_ptr<T> ReadOrFail(const std::string& json, std::string_view key) {
    std::shared_ptr<T> record = Read<T>(json);
    if (!record)
        Fail(fmt::format("Cannot parse {0}", key));
    return record;
}

void Parse(const CombinedUserInfo& info, const DBOnlineStoreItemsTable& storeItems, Result& result) {
    using Keys = VKZBackendConstants;
    // A balance of 0 has to be in the answer as 0: an absent code fails the parse and is not taken
    // for an empty balance.
    const auto currency = [&](std::string_view code, const char* failure) {
        const auto found = info.UserVirtualCurrency.find(code);
        if (found == info.UserVirtualCurrency.end())
            Fail(failure);
        return found->second;
    };
    result.HC = currency(Keys::HC, "Cannot parse HC");
    result.SC = currency(Keys::SC, "Cannot parse SC");

    const auto xp = std::ranges::find(info.PlayerStatistics, Keys::XP, &CombinedUserInfo::Statistic::StatisticName);
    if (xp == info.PlayerStatistics.end())
        Fail("Cannot parse XP");
    result.XP = xp->Value;

    // The level is looked up before the quest progress but parsed after it, which settles the text
    // that is reported. With no level and unreadable progress the result says "No DriverLevel in
    // response"; with both present and both unreadable it says "Cannot parse Quests Progress
    // data".
    const std::string* level = ReadOnly(info, Keys::DriverLevelPlayerDataKey);
    if (!level)
        Fail("No DriverLevel in response");
    // Absent progress is no fault and leaves the field as it came in, null in a new result.
    // Progress that is present but unreadable fails the fetch.
    if (const std::string* progress = ReadOnly(info, Keys::QuestProgressDataKey)) {
        if (!(result.QuestsProgressData = Read<QuestsPlayerData>(*progress)))
            Fail("Cannot parse Quests Progress data");
    }
    if (!(result.DriverLeveData = Read<DriverLevelData>(*level)))
        Fail("Cannot parse DriverLevel");

    const std::string* stats = ReadOnly(info, Keys::StatsKey);
    if (!stats) {
        Log::Error("Cannot fetch global stats key = Stats");
        Fail("No Aggregated Stats in response");
    }
    // Parsed in place and not through Read, which would drop the reader's message that the failure
    // text carries.
    result.GlobalStats = std::make_shared<AggregatedStatsContainer>();
    try {
        FromJson(*stats, *result.GlobalStats);
    } catch (const DataError& error) {
        Log::Error("Cannot deserialize global stats!");
        Fail(std::string("Cannot parse global Stats ") + error.what());
    }

    const std::string* bike = ReadOnly(info, Keys::BikeStatus);
    if (!bike)
        Fail("No BikeStatus in response");
    if (!(result.BikeStatus = Read<BikeStatusData>(*bike)))
        Fail("Cannot parse BikeStatus");

    // This appends, so the result must come in with an empty inventory, or its old items stay in
    // front of the new ones.
    for (const InventoryItemInstance& instance : info.UserInventory)
        result.UserInventory.push_back(VKZDBOnlineInventoryItem::CreateFromBackendInventoryItem(instance, storeItems));

    const std::string* purchases = ReadOnly(info, Keys::OneTimePurchases);
    if (!purchases)
        Fail("No OneTimePurchases list in response");
    result.OneTimePurchases = ReadOrFail<OneTimePurchaseData>(*purchases, Keys::OneTimePurchases);

    // These two may be absent; an absent one is an empty record.
    const std::string* devices = ReadOnly(info, Keys::PerDeviceData);
    result.PerDeviceDataMap = devices ? ReadOrFail<VKZ::PerDeviceDataMap>(*devices, Keys::PerDeviceData)
                                      : std::make_shared<VKZ::PerDeviceDataMap>();
    const std::string* unlocked = ReadOnly(info, Keys::UnlockedDriversData);
    result.UnlockedDrivers = unlocked ? ReadOrFail<VKZ::UnlockedDriversData>(*unlocked, Keys::UnlockedDriversData)
                                      : std::make_shared<VKZ::UnlockedDriversData>();
}

/// The service's combined answer in the records that the parse and the inventory read.
CombinedUserInfo Combined(const BackendService::UserInfoServiceOperationResult& answer) {
    CombinedUserInfo info;
    for (const BackendItemInstance& item : answer.UserInventory) {
        InventoryItemInstance& instance = info.UserInventory.emplace_back();
        instance.ItemInstanceId = item.InstanceId;
        instance.ItemId = item.CatalogId;
        if (item.PurchaseDate)
            instance.PurchaseDate = DateTime::Parse(*item.PurchaseDate);
        // With no entries CustomData stays unset and does not become an empty map, so a reader has
        // to test it before use.
        if (!item.CustomData.empty()) {
            instance.CustomData.emplace();
            for (const auto& [key, value] : item.CustomData)
                (*instance.CustomData)[key] = value;
        }
    }
    info.UserVirtualCurrency.insert(answer.UserCurrency.begin(), answer.UserCurrency.end());
    for (const BackendStatistic& statistic : answer.UserStatistics)
        info.PlayerStatistics.push_back({statistic.Name, static_cast<int>(statistic.Value)});
    for (const auto& [key, record] : answer.UserReadOnlyData)
        info.UserReadOnlyData[key] = record.Value;
    return info;
}

} // namespace

REFLECT(UserInfoAspectFactory, AspectFactory<UserInfoAspect>) {}

Step<> UserInfoAspect::GetPlayerInfo(std::string userId, std::shared_ptr<UserInfoAspectOperationResult> result) {
    const Ref<BackendService> backend = GetService<BackendService>();
    const auto answer = std::make_shared<BackendService::UserInfoServiceOperationResult>();
    if (backend)
        co_await backend->GetUserInfo(std::move(userId), answer);
    else
        answer->Success = false;
    // A missing service ends up here too, marked as failed above. The backend's error travels as
    // the inner error, while a parse fault sets the error's own text.
    if (!answer->Success) {
        result->Success = false;
        result->Error = AspectError{.InnerError = answer->Error};
        co_return;
    }
    // Provisional: this clears an earlier failure, and ParseUserInfo then sets the final outcome.
    result->Success = true;
    result->Error.reset();
    // The combined record is a temporary that lives until this call returns, which is as long as
    // the parse needs the pointers from ReadOnly.
    ParseUserInfo(Combined(*answer), *GameDBSystem::Instance()->OnlineStoreItemsTable(), *result);
}

std::shared_ptr<BackendPlayerProfile> UserInfoAspect::GetLoggedInProfile() const {
    const Ref<BackendService> backend = GetService<BackendService>();
    return backend ? backend->BackendPlayerProfile() : nullptr;
}

void UserInfoAspect::ParseUserInfo(const CombinedUserInfo& info, const DBOnlineStoreItemsTable& storeItems,
                                   UserInfoAspectOperationResult& result) {
    try {
        Parse(info, storeItems, result);
        Succeed(result);
    } catch (const ParseFailure& failure) {
        result.Success = false;
        result.Error = AspectError{.Error = failure.Text};
    }
}

} // namespace Orvo::VKZ
