// What AddressablesSystem asks of the component that downloads labels, and what it hears back.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/delivery/ResourceLocation.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class AddressablesSystem;

struct AddressablesLabelInfo {
    Platform::Locations Locations; ///< Of the label's assets.
    bool Available = false;        ///< Nothing behind the label is missing from the device.
};

using LabelInfos = std::vector<std::pair<std::string, std::shared_ptr<AddressablesLabelInfo>>>;

class IAddressablesDependenciesResolver {
public:
    virtual ~IAddressablesDependenciesResolver() = default;

    virtual void Init(AddressablesSystem& system) = 0;
    virtual void Uninit() = 0;
    virtual void StartResolution(const LabelInfos& labelInfos) = 0;
    virtual void StopResolution() = 0;
};

class BaseAddressablesDependenciesResolver : public Component, public IAddressablesDependenciesResolver {
public:
    virtual bool IsResolvingAny() const = 0;
    virtual bool AnyErrors() const = 0;
    virtual void RetryFailedResolution() = 0;
    virtual bool IsResolving(const std::vector<std::string>& labels) const = 0;

    // Progress runs from 0 to 1. The global events tell of a batch: all that was queued until every task had ended.
    Signal<const std::string&> OnDependencyResolutionSuccess;
    Signal<const std::string&> OnDependencyResolutionFail;
    Signal<const std::string&, float> OnDependencyResolutionProgress;
    Signal<> OnDependencyGlobalResolutionSuccess;
    Signal<> OnDependencyGlobalResolutionFail;
    Signal<float> OnDependencyGlobalResolutionProgress;

protected:
    void DispatchResolutionSuccess(const std::string& label) { OnDependencyResolutionSuccess.Raise(label); }
    void DispatchResolutionFail(const std::string& label) { OnDependencyResolutionFail.Raise(label); }
    void DispatchResolutionProgress(const std::string& label, float progress) {
        OnDependencyResolutionProgress.Raise(label, progress);
    }
    void DispatchGlobalResolutionSuccess() { OnDependencyGlobalResolutionSuccess.Raise(); }
    void DispatchGlobalResolutionFail() { OnDependencyGlobalResolutionFail.Raise(); }
    void DispatchGlobalResolutionProgress(float progress) { OnDependencyGlobalResolutionProgress.Raise(progress); }
};

} // namespace Orvo::Velmora
