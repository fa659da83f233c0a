// The actions with which the boot graph starts the quality system and branches on what it found.
#include "core/settings/VKZPrefs.h"
#include "platform/fsm/FsmAction.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

class InitQualitySystemFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Initialize()); }

private:
    Step<> Initialize() {
        co_await QualitySystem::Instance()->Init();
        Finish();
    }
};

REFLECT(InitQualitySystemFSMAction, FsmAction) {}

/// Whether the device was missing from the table, and so judged by its score.
class IsDynamicDeviceFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        Finish(QualitySystem::Instance()->CurrentDeviceInfo()->Dynamic ? TrueEvent : FalseEvent);
    }

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

REFLECT(IsDynamicDeviceFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class IsLowEndDeviceFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        const Asset<DBDeviceInfo>& device = QualitySystem::Instance()->CurrentDeviceInfo();
        Finish(std::ranges::find(LowEndDevices, device) != LowEndDevices.end() ? TrueEvent : FalseEvent);
    }

    std::vector<Asset<DBDeviceInfo>> LowEndDevices;
    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

REFLECT(IsLowEndDeviceFsmAction, FsmAction) {
    FIELD(LowEndDevices);
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

/// Whether the benchmark has ever stored a result.
class BenchmarkQualitySettingsPrefFsmAction final : public FsmAction {
public:
    void OnEnter() override { Finish(VKZPrefs::HasKey(VKZPrefs::BenchmarkQualitySettingsId) ? TrueEvent : FalseEvent); }

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

REFLECT(BenchmarkQualitySettingsPrefFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

class VKZSetQualitySettingsAsBenchmarkResultFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        VKZPrefs::SetBenchmarkQualitySettings(QualitySystem::Instance()->CurrentQualitySettings()->Id);
        Finish();
    }
};

REFLECT(VKZSetQualitySettingsAsBenchmarkResultFsmAction, FsmAction) {}

/// A graph that enters this is told that it does nothing, and goes on.
class VKZSetQualitySettingsFromSystemFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        Log::Error("VKZSetQualitySettingsFromSystemFsmAction has no behaviour");
        Finish();
    }

    Asset<ObjectIdSettingsVariable> QualitySettingVariable;
};

REFLECT(VKZSetQualitySettingsFromSystemFsmAction, FsmAction) {
    FIELD(QualitySettingVariable);
}

} // namespace Orvo::VKZ
