/*
 * Picks the first binding whose device language matches and requests its language and font from
 * the LocalizationSystem, which must exist by then. With no match it requests the fallback
 * language, without a special font.
 */
#include "ui/localization/LocalizationSelector.h"

#include "ui/localization/LocalizationSystem.h"

namespace Orvo::Velmora {

REFLECT(LocalizationBinding) {
    FIELD(LanguageId);
    FIELD(DeviceLanguage);
    FIELD(SpecialFont);
}

REFLECT(LocalizationSelector, Component) {
    FIELD(FallbackLanguage);
    FIELD(LocalizationBindingsList);
}

void LocalizationSelector::OnStart() {
    const auto binding =
        std::ranges::find(LocalizationBindingsList, Input::Language(), &LocalizationBinding::DeviceLanguage);
    if (binding != LocalizationBindingsList.end())
        LocalizationSystem::Instance()->SetLanguage(binding->LanguageId, binding->SpecialFont);
    else
        LocalizationSystem::Instance()->SetLanguage(FallbackLanguage);
}

} // namespace Orvo::Velmora
