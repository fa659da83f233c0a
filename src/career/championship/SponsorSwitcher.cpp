/*
 * Switches every listed set on or off in one pass, whatever was shown before, and skips empty
 * slots.
 */
#include "career/championship/SponsorSwitcher.h"

#include "platform/scene/SceneObject.h"

namespace Orvo::VKZ {

REFLECT(SponsorSwitcher, Component) {
    FIELD(sponsorObjects);
}

void SponsorSwitcher::SwitchSponsors(std::string_view name) {
    for (const Ref<SceneObject>& sponsor : sponsorObjects)
        if (sponsor)
            sponsor->SetActive(sponsor->Name() == name);
}

} // namespace Orvo::VKZ
