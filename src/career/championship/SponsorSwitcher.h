// Shows the sponsors of one weekend on a circuit: of the sets of banners that the track scene holds, only the one whose
// object is named after the weekend's sponsor is active.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::VKZ {

class SponsorSwitcher final : public Component {
public:
    /// A name that no set has hides them all.
    void SwitchSponsors(std::string_view name);

    std::vector<Ref<SceneObject>> sponsorObjects; ///< One for each sponsor.
};

} // namespace Orvo::VKZ
