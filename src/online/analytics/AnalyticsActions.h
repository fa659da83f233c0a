// The graphs' reports to analytics. Each action reads the game's current data, builds its events from fixed texts
// and the names of records (a record's name is that of its data asset), sends them and finishes in the same frame;
// none has an event of its own. Events reach analytics only inside the session that ToggleTrackingPluginsFsmAction
// starts.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {
class BoolSettingsVariable;
class FloatSettingsVariable;
class IntSettingsVariable;
class ObjectIdSettingsVariable;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// Starts the analytics session, or ends it.
class ToggleTrackingPluginsFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    bool Value = false;
};

/// "Options:<variable>" for every setting that the player changed.
class SendDirtyOptionsAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    int FloatDecimals = 1;
    std::vector<Asset<FloatSettingsVariable>> FloatSettingsVariables;
    std::vector<Asset<BoolSettingsVariable>> BoolSettingsVariables;
    std::vector<Asset<IntSettingsVariable>> IntSettingsVariables;
    Asset<ObjectIdSettingsVariable> hudVariable;
    Asset<ObjectIdSettingsVariable> unitSystemVariable;
    Asset<ObjectIdSettingsVariable> graphicsQualityVariable;
};

/// The wear of the bike in the last session, in hundredths of integrity, all components together.
class SendBikeWearAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

/// What the last session paid: the race, each quest and each level-up.
class SendRaceRewardsAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

/// The kits that the garage applies.
class SendGarageApplyAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

/// The shop item that a watched advert paid for.
class SendRewardedAdAnalyticsFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

/// What the shop's selected item cost, in its currency.
class SendShopPurchaseAnalyticsFsmAction : public FsmAction {
public:
    void OnEnter() override;
};

/// The same for a purchase alternative: its hard-currency bundle, its soft-currency bundle, then its item.
class SendShopAltPurchaseAnalyticsFsmAction final : public SendShopPurchaseAnalyticsFsmAction {
public:
    void OnEnter() override;
};

} // namespace Orvo::VKZ
