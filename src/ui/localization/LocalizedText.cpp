/*
 * Keeps a label registered with the LocalizationSystem while it is enabled, so that a language
 * change reaches it. The label also fetches its own text at its start and whenever its id is set.
 */
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {

REFLECT(BaseLocalizedLabel, UI::Label) {
    FIELD_AS("TextId", m_TextId);
    METHOD(SetTextId);
}

REFLECT(LocalizedText, BaseLocalizedLabel) {}
REFLECT(LocalizedTextLabel, BaseLocalizedLabel) {}

void BaseLocalizedLabel::OnEnable() {
    if (const Ref<LocalizationSystem> system = LocalizationSystem::Instance())
        system->RegisterLocalizable(this);
}

void BaseLocalizedLabel::OnDisable() {
    if (const Ref<LocalizationSystem> system = LocalizationSystem::Instance())
        system->DeregisterLocalizable(this);
}

void BaseLocalizedLabel::SetTextId(ObjectId id) {
    // Stored first, because LoadLocalizedText reads it. An invalid id leaves the shown text as it
    // was, so a caller who wants the label empty must also set an empty text.
    m_TextId = id;
    LoadLocalizedText();
}

void BaseLocalizedLabel::LoadLocalizedText() {
    if (!m_TextId.IsInvalid() && LocalizationSystem::Instance())
        SetText(LocalizationSystem::TextOrPlaceholder(m_TextId));
}

void LocalizedTextLabel::LoadLocalizedText() {
    BaseLocalizedLabel::LoadLocalizedText();
    if (!m_TextId.IsInvalid())
        UpdateFont();
}

void LocalizedTextLabel::UpdateFont() {
    // When the language brings no font, the label keeps the one it has.
    if (const Ref<LocalizationSystem> system = LocalizationSystem::Instance(); system && system->GetCurrentFont())
        Font = system->GetCurrentFont();
}

} // namespace Orvo::Velmora
