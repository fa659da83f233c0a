/*
 * State machine actions that send analytics events about options, bike wear, rewards, garage items
 * and purchases. Each does its work in OnEnter and finishes there, whether or not it had anything
 * to send, so the graph never waits on analytics. Resource events record what the player gains as
 * Source and what is spent as Sink; design events carry a name and a number. The helpers in the
 * unnamed namespace build the events that several actions share.
 */
#include "online/analytics/AnalyticsActions.h"

#include "career/garage/VKZDBOnlineInventoryItem.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/rewards/SessionRewards.h"
#include "career/session/SessionRecords.h"
#include "career/store/DBOnlineStoreItem.h"
#include "career/store/ShopItemAlternative.h"
#include "core/gamemode/GameState.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/settings/SettingsVariable.h"
#include "core/travel/SceneSystem.h"
#include "db/BikeStatusData.h"
#include "db/VKZGameDBSystem.h"
#include "db/VKZOptionRecords.h"
#include "online/analytics/AnalyticsUtils.h"
#include "platform/analytics/Analytics.h"
#include "platform/math/Math.h"
#include "visuals/quality/DBQualitySettings.h"

#include <cmath>

namespace Orvo::VKZ {

REFLECT(ToggleTrackingPluginsFsmAction, FsmAction) {
    FIELD(Value);
}
REFLECT(SendDirtyOptionsAnalyticsFsmAction, FsmAction) {
    FIELD(FloatDecimals);
    FIELD(FloatSettingsVariables);
    FIELD(BoolSettingsVariables);
    FIELD(IntSettingsVariables);
    FIELD(hudVariable);
    FIELD(unitSystemVariable);
    FIELD(graphicsQualityVariable);
}
REFLECT(SendBikeWearAnalyticsFsmAction, FsmAction) {}
REFLECT(SendRaceRewardsAnalyticsFsmAction, FsmAction) {}
REFLECT(SendGarageApplyAnalyticsFsmAction, FsmAction) {}
REFLECT(SendRewardedAdAnalyticsFsmAction, FsmAction) {}
REFLECT(SendShopPurchaseAnalyticsFsmAction, FsmAction) {}
// Derives from the plain purchase action but has its own OnEnter, which sends the parts of an
// alternative instead of the selected item.
REFLECT(SendShopAltPurchaseAnalyticsFsmAction, SendShopPurchaseAnalyticsFsmAction) {}

namespace {

using Platform::Analytics::Client;
using Platform::Analytics::ResourceFlowType;

/// Half to even, as analytics wants it: 0.25 at one decimal is 0.2, and 0.75 is 0.8.
float RoundTo(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, which is half to even by default; std::round
    // would take 2.5 to 3 and so 0.25 to 0.3. The scaling is done in double to add no float error
    // before the rounding.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

/// The name of a record, empty for none.
template<class Table>
std::string RecordName(const Asset<Table>& table, ObjectId id) {
    // A missing table and an unknown id end the same way, in an empty name.
    const auto record = table ? table->GetItem(id) : nullptr;
    return record ? record->AssetName() : std::string();
}

void SendItem(ResourceFlowType flow, const Asset<DBOnlineStoreItem>& item, float amount, std::string_view type,
              std::string_view id) {
    // An item without an analytics id is still sent, under an empty one.
    Client().NewResourceEvent(flow, AnalyticsUtils::GetAnalyticsItemId(item).value_or(""), amount, type, id);
}

/// The item rewards of one reward, summed for each id, in the order in which the ids first come.
void SendItemRewards(const std::vector<ItemReward>& items) {
    std::vector<std::pair<std::string, int>> sums;
    for (const ItemReward& item : items) {
        // A linear search over a vector keeps the order of first appearance, which a sorted map
        // would lose. Rewards of a 2, b 1 and a 3 become a 5 and b 1, and so two events instead of
        // three.
        const auto found = std::ranges::find(sums, item.id, &std::pair<std::string, int>::first);
        if (found != sums.end())
            found->second += item.amount;
        else
            sums.emplace_back(item.id, item.amount);
    }
    const Asset<DBOnlineStoreItemsTable>& store = GameDBSystem::Instance()->OnlineStoreItemsTable();
    for (const auto& [id, amount] : sums)
        SendItem(ResourceFlowType::Source, store->GetItemById(ObjectId(id)), static_cast<float>(amount), "reward",
                 "levelUp");
}

void SendIfEarned(std::string_view currency, int amount, std::string_view itemId) {
    // Amounts of 0 or less send nothing, so a reward without some currency leaves no empty event
    // behind.
    if (amount > 0)
        Client().NewResourceEvent(ResourceFlowType::Source, currency, static_cast<float>(amount), "reward", itemId);
}

void SendPurchase(const Asset<DBOnlineStoreItem>& item) {
    const std::string_view currency = item->GetCurrencyId();
    // The item's own currency selects which of its three prices is sent. An SC item with an
    // SCPrice of 500 is a sink of 500 SC, whatever its other prices hold; a currency that is
    // neither SC nor HC takes RMPrice.
    const uint32_t price = currency == BackendConstants::SC   ? item->SCPrice
                           : currency == BackendConstants::HC ? item->HCPrice
                                                              : item->RMPrice;
    Client().NewResourceEvent(ResourceFlowType::Sink, currency, static_cast<float>(price), "purchase", item->RemoteId);
}

} // namespace

void ToggleTrackingPluginsFsmAction::OnEnter() {
    if (Value)
        Client().StartSession();
    else
        Client().EndSession();
    Finish();
}

void SendDirtyOptionsAnalyticsFsmAction::OnEnter() {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    // An unset variable counts as not dirty, and the test comes before its id is read. The lambdas
    // are generic because float, bool, int and id variables are different types.
    const auto dirty = [&](const auto& variable) { return variable && settings->IsDirty(variable->Id()); };
    const auto name = [](const auto& variable) { return "Options:" + variable->AssetName(); };

    // Only options changed and still marked dirty are sent. With FloatDecimals at 2, a value of
    // 0.337 goes out as 0.34.
    for (const Asset<FloatSettingsVariable>& variable : FloatSettingsVariables)
        if (dirty(variable))
            Client().NewDesignEvent(name(variable), RoundTo(settings->GetValue(variable), FloatDecimals));
    // Design events carry a float, so on is sent as 1 and off as 0.
    for (const Asset<BoolSettingsVariable>& variable : BoolSettingsVariables)
        if (dirty(variable))
            Client().NewDesignEvent(name(variable), settings->GetValue(variable) ? 1.0f : 0.0f);
    for (const Asset<IntSettingsVariable>& variable : IntSettingsVariables)
        if (dirty(variable))
            Client().NewDesignEvent(name(variable), static_cast<float>(settings->GetValue(variable)));

    const Ref<GameDBSystem> database = GameDBSystem::Instance();
    // These options hold a record's id, which means nothing as a number. The record's name
    // therefore becomes the last part of the event name and the value is a plain 0: a variable
    // named Hud set to a record named Full gives Options:Hud:Full.
    const auto sendRecord = [&](const Asset<ObjectIdSettingsVariable>& variable, const std::string& record) {
        Client().NewDesignEvent(name(variable) + ":" + record, 0.0f);
    };
    if (dirty(unitSystemVariable))
        sendRecord(unitSystemVariable, RecordName(database->UnitSystems(), settings->GetValue(unitSystemVariable)));
    if (dirty(hudVariable))
        sendRecord(hudVariable, RecordName(database->GetControlsTable(), settings->GetValue(hudVariable)));
    if (dirty(graphicsQualityVariable))
        sendRecord(graphicsQualityVariable,
                   RecordName(database->QualitySettingsTable(), settings->GetValue(graphicsQualityVariable)));
    Finish();
}

void SendBikeWearAnalyticsFsmAction::OnEnter() {
    const Ref<GameState> state = SceneSystem::Instance()->CurrentGameState;
    // Without a game state or a recorded change nothing is sent, and the action still finishes.
    if (const std::shared_ptr<BikeStatusChange> change = state ? state->BikeStatusChange : nullptr) {
        const BikeStatusData& start = change->StartStatus;
        const BikeStatusData& end = change->EndStatus;
        // End minus start, so a part that lost integrity adds a negative number and a repaired one
        // would offset it.
        const float worn = (end.BrakesStatus.IntegrityValue - start.BrakesStatus.IntegrityValue) +
                           (end.EngineStatus.IntegrityValue - start.EngineStatus.IntegrityValue) +
                           (end.ExaustSystemStatus.IntegrityValue - start.ExaustSystemStatus.IntegrityValue) +
                           (end.SuspensionStatus.IntegrityValue - start.SuspensionStatus.IntegrityValue) +
                           (end.TiresStatus.IntegrityValue - start.TiresStatus.IntegrityValue);
        // The factor turns the loss into a positive percentage. Brakes from 0.9 to 0.8 and tyres
        // from 1 to 0.85 sum to -0.25, which is sent as 25. The five parts are added and not
        // averaged, so a loss of 0.3 in each gives 150.
        Client().NewDesignEvent("RaceEndTotalWear", Math::Round(-100.0f * worn));
    }
    Finish();
}

void SendRaceRewardsAnalyticsFsmAction::OnEnter() {
    const std::shared_ptr<SessionRewards>& rewards = SceneSystem::Instance()->CurrentGameState->Rewards();
    // The race reward is optional by itself. Quest and level-up rewards below are sent even when
    // it is absent.
    if (rewards && rewards->raceReward) {
        const RaceReward& race = *rewards->raceReward;
        // The race's own amounts are sent also when they are 0.
        Client().NewResourceEvent(ResourceFlowType::Source, BackendConstants::XP, static_cast<float>(race.XP), "reward",
                                  "endRace");
        Client().NewResourceEvent(ResourceFlowType::Source, BackendConstants::SC, static_cast<float>(race.SoftCurrency),
                                  "reward", "endRace");
    }
    if (rewards) {
        for (const QuestReward& quest : rewards->questRewards) {
            // Each quest sends its own events; only the items within one quest are summed.
            SendIfEarned(BackendConstants::XP, quest.XP, "quest");
            SendIfEarned(BackendConstants::SC, quest.SoftCurrency, "quest");
            SendIfEarned(BackendConstants::HC, quest.HardCurrency, "quest");
            SendItemRewards(quest.Items);
        }
        for (const LevelUpReward& levelUp : rewards->levelUpRewards) {
            // A level-up sends its two currencies and its items, but no XP.
            SendIfEarned(BackendConstants::SC, levelUp.softCurrency, "levelUp");
            SendIfEarned(BackendConstants::HC, levelUp.hardCurrency, "levelUp");
            SendItemRewards(levelUp.Items);
        }
    }
    Finish();
}

void SendGarageApplyAnalyticsFsmAction::OnEnter() {
    // Applying uses an item up, so each selected entry is a sink of exactly 1. An item selected
    // twice sends two events, as nothing is summed here.
    for (const Asset<VKZDBOnlineInventoryItem>& item : VKZMainPlayerState::OfLocalHuman()->GarageSelectedInventoryItems)
        SendItem(ResourceFlowType::Sink, item->StoreItem, 1.0f, "garage", "applyItem");
    Finish();
}

void SendRewardedAdAnalyticsFsmAction::OnEnter() {
    // The advert's reward is counted as one unit of the shop item, under its remote id in the
    // place of a currency. With no item selected, nothing is sent.
    if (const Asset<DBOnlineStoreItem>& item = VKZMainPlayerState::OfLocalHuman()->CurrentlySelectedShopItem)
        Client().NewResourceEvent(ResourceFlowType::Source, item->RemoteId, 1.0f, "reward", "videoAd");
    Finish();
}

void SendShopPurchaseAnalyticsFsmAction::OnEnter() {
    // Reads the selection at the moment of entry, so the graph must enter this action before the
    // selection is cleared or changed.
    if (const Asset<DBOnlineStoreItem>& item = VKZMainPlayerState::OfLocalHuman()->CurrentlySelectedShopItem)
        SendPurchase(item);
    Finish();
}

void SendShopAltPurchaseAnalyticsFsmAction::OnEnter() {
    if (const std::shared_ptr<ShopItemAlternative>& alternative =
            VKZMainPlayerState::OfLocalHuman()->CurrentlySelectedAlternative) {
        // An alternative may combine currency bundles with the item they help to pay for. Each
        // part that is set goes out as a purchase of its own, in its own currency: an SC bundle
        // and a target without an HC bundle give two events, the bundle first.
        for (const Asset<DBOnlineStoreItem>& item :
             {alternative->HCBundle, alternative->SCBundle, alternative->TargetItem})
            if (item)
                SendPurchase(item);
    }
    Finish();
}

} // namespace Orvo::VKZ
