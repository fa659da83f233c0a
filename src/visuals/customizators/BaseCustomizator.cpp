/*
 * Runs a customization as a coroutine around the steps that a derived class supplies. Starting
 * prepares it and launches the coroutine; finishing and stopping both pass through the same
 * clean-up before the state changes. A group awaits its children in turn, and stops them before it
 * stops itself.
 */
#include "visuals/customizators/BaseCustomizator.h"

namespace Orvo::Velmora {

REFLECT(BaseCustomizator, Component) {}

REFLECT(GroupCustomizator, BaseCustomizator) {
    FIELD(Customizators);
}

void BaseCustomizator::StartCustomization() {
    if (State == CustomizationState::InProgress)
        return;
    InitCustomization();
    // Set before the launch, so that a step that finishes at once can still leave the state at
    // Complete.
    SetState(CustomizationState::InProgress);
    CustomizationCoroutine = StartStep(DoWaitCustomization());
}

void BaseCustomizator::StopCustomization() {
    if (State != CustomizationState::InProgress)
        return;
    CustomizationCoroutine.Stop();
    EndCustomization();
    SetState(CustomizationState::None);
}

void BaseCustomizator::EndCustomization() {
    CustomizationCoroutine = {};
    UninitCustomization();
}

Step<> BaseCustomizator::DoWaitCustomization() {
    co_await DoCustomization();
    CustomizationComplete();
}

void BaseCustomizator::CustomizationComplete() {
    EndCustomization();
    SetState(CustomizationState::Complete);
}

void GroupCustomizator::StopCustomization() {
    if (GetState() != CustomizationState::InProgress)
        return;
    for (const Ref<BaseCustomizator>& child : Customizators)
        child->StopCustomization();
    BaseCustomizator::StopCustomization();
}

void GroupCustomizator::AddCustomizator(Ref<BaseCustomizator> customizator) {
    if (GetState() != CustomizationState::InProgress)
        Customizators.push_back(customizator);
}

void GroupCustomizator::ClearCustomizators() {
    if (GetState() != CustomizationState::InProgress)
        Customizators.clear();
}

Step<> GroupCustomizator::DoCustomization() {
    // Goes through a copy, as the public list may change while a child is awaited.
    for (const Ref<BaseCustomizator>& child : std::vector(Customizators)) {
        child->StartCustomization();
        co_await WaitUntil([&] { return child->IsCustomizationComplete(); });
    }
}

} // namespace Orvo::Velmora
