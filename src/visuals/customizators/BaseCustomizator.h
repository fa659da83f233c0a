// The life cycle of a customization that takes several frames: None, InProgress, and then Complete, or None again if
// it is stopped. UninitCustomization runs once at the end of each run, however it ends.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

enum class CustomizationState : int32_t { None, InProgress, Complete };

class ICustomizator {
public:
    virtual ~ICustomizator() = default;

    /// Does nothing while one is in progress; starts a complete one afresh.
    virtual void StartCustomization() = 0;
    /// Does nothing unless one is in progress.
    virtual void StopCustomization() = 0;
    virtual bool IsCustomizationComplete() const = 0;
    virtual CustomizationState GetState() const = 0;
};

class BaseCustomizator : public Component, public ICustomizator {
public:
    void StartCustomization() override;
    void StopCustomization() override;
    bool IsCustomizationComplete() const final { return State == CustomizationState::Complete; }
    CustomizationState GetState() const final { return State; }

protected:
    virtual void InitCustomization() = 0;
    virtual void UninitCustomization() = 0;
    virtual Step<> DoCustomization() = 0;

    void SetState(CustomizationState inState) { State = inState; }
    /// Cleans up after a run, and leaves the state as it is.
    void EndCustomization();

private:
    Step<> DoWaitCustomization();
    void CustomizationComplete();

    CustomizationState State = CustomizationState::None;
    StepHandle CustomizationCoroutine;
};

/// Runs its children one after another. A child that is stopped from outside holds it up until it is stopped too.
class GroupCustomizator : public BaseCustomizator {
public:
    void StopCustomization() override;

    // Both are ignored while the group is in progress.
    void AddCustomizator(Ref<BaseCustomizator> customizator);
    void ClearCustomizators();

    std::vector<Ref<BaseCustomizator>> Customizators;

protected:
    void InitCustomization() override {}
    void UninitCustomization() override {}
    Step<> DoCustomization() override;
};

} // namespace Orvo::Velmora
