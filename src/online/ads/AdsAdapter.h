// An advert network as the game sees it: whether a rewarded video is ready, and showing one with the parameters by
// which the backend grants its reward. Each show ends in AdSuccess or AdFail.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/OrderedMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace Orvo::Velmora::Ads {

using CustomParameters = OrderedMap<std::string, std::string>;

class AdsAdapter : public Component {
public:
    virtual bool IsAdReady() const = 0;
    virtual void Initialize() = 0;
    /// `id` names the placement; empty for the default one.
    virtual void ShowAd(std::string id, const CustomParameters* customParameters) = 0;

    Signal<> AdReady;
    Signal<> AdSuccess;
    Signal<> AdFail;

protected:
    void InvokeAdReady() { AdReady.Raise(); }
    void InvokeAdSuccess() { AdSuccess.Raise(); }
    void InvokeAdFail() { AdFail.Raise(); }
};

} // namespace Orvo::Velmora::Ads
