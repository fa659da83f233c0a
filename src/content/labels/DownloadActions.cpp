// The actions with which the menu graphs offer, measure and start a download. They share the local player's
// DownloadSelection.
#include "content/labels/AddressablesSystem.h"
#include "content/labels/DownloadSelection.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {
namespace {

// Needs a SceneSystem and a local player 0 whose state is a DownloadSelection. It is looked up
// afresh on each call, so no reference is kept between states.
DownloadSelection& Selection() {
    return *SceneSystem::Instance()->GetLocalHumanPlayerController(0)->PlayerState.As<DownloadSelection>();
}

AddressablesSystem& Content() {
    return *AddressablesSystem::Instance();
}

// Takes the true branch if the key lacks a label and, with FalseIfCurrentlyDownloading set, is not
// already being resolved.
class HasMissingDependenciesFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        const ObjectId key(DependencyKey);
        if (!Content().HasMissingDependencies(key) || (FalseIfCurrentlyDownloading && Content().IsResolving(key)))
            return Finish(FalseEvent);
        // Stored before the event is sent, so the next state already finds the key selected.
        if (RequestDownloadIfTrue)
            Selection().SelectedDownloadKey = key;
        Finish(TrueEvent);
    }

    std::string DependencyKey;
    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
    bool RequestDownloadIfTrue = false;
    bool FalseIfCurrentlyDownloading = false;
};

REFLECT(HasMissingDependenciesFsmAction, FsmAction) {
    FIELD(DependencyKey);
    FIELD(TrueEvent);
    FIELD(FalseEvent);
    FIELD(RequestDownloadIfTrue);
    FIELD(FalseIfCurrentlyDownloading);
}

class AnyContentToDownloadFsmAction final : public FsmAction {
public:
    void OnEnter() override { Finish(Selection().SelectedDownloadKey.IsInvalid() ? FalseEvent : TrueEvent); }

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

REFLECT(AnyContentToDownloadFsmAction, FsmAction) {
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

/// It never finishes: its events move the graph on.
class CalculateAddressablesDownloadSizeFSMAction final : public FsmAction {
public:
    void OnEnter() override { m_step = StartStep(Measure()); }
    // Stops a measurement still under way, so that it cannot send an event after the graph has
    // left this state.
    void OnExit() override { m_step.Stop(); }

    FsmEvent OnSuccess;
    FsmEvent OnFailure;

private:
    // Fails without measuring if the start-up did not succeed. With no key selected nothing is
    // measured either, but the result counts as a success. After a failure the selected size keeps
    // its former value.
    Step<> Measure() {
        DependencySizeResult size{.Succedeed = Content().InitResult().IsSuccess()};
        if (size.Succedeed && !Selection().SelectedDownloadKey.IsInvalid())
            size = co_await Content().CalculateMissingDependencySize(Selection().SelectedDownloadKey);
        // The size is capped to fit 32 bits: 3,000,000,000 bytes are stored as 2,147,483,647.
        if (size.Succedeed)
            Selection().SelectedDownloadSize = static_cast<int32_t>(std::min<int64_t>(size.BytesSize, INT32_MAX));
        Send(size.Succedeed ? OnSuccess : OnFailure);
    }

    StepHandle m_step;
};

REFLECT(CalculateAddressablesDownloadSizeFSMAction, FsmAction) {
    FIELD(OnSuccess);
    FIELD(OnFailure);
}

// The key is cleared only after the resolver has used it, and AnyContentToDownloadFsmAction then
// answers false. The selected size stays.
class EnqueueContentDownloadFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        Content().ResolveMissingDependencies(Selection().SelectedDownloadKey);
        Selection().SelectedDownloadKey = nullptr;
        Finish();
    }
};

REFLECT(EnqueueContentDownloadFsmAction, FsmAction) {}

// Drops the selection without touching downloads already queued.
class ClearSelectedDownloadContentFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        Selection().SelectedDownloadKey = nullptr;
        Selection().SelectedDownloadSize = 0;
        Finish();
    }
};

REFLECT(ClearSelectedDownloadContentFsmAction, FsmAction) {}

// Before a successful start-up, labels not yet measured would count as missing, so nothing is
// queued then. The action finishes either way, and the graph cannot tell the two cases apart from
// it.
class StartAddressablesDownloadFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        if (Content().InitResult().IsSuccess())
            Content().ResolveMissingDependencies();
        Finish();
    }
};

REFLECT(StartAddressablesDownloadFsmAction, FsmAction) {}

} // namespace
} // namespace Orvo::VKZ
