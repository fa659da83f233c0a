// Labels that show the text of an id, and follow the language while they are enabled. One without an id is an ordinary
// label, and so is any while there is no LocalizationSystem.
#pragma once

#include "platform/ui/text/Label.h"
#include "ui/localization/LocalizationSystem.h"

namespace Orvo::Velmora {

class BaseLocalizedLabel : public UI::Label, public ILocalizable {
public:
    void OnEnable() override;
    void OnStart() override { LoadLocalizedText(); }
    void OnDisable() override;

    void SetText(std::string_view text) override { Label::SetText(text); }
    ObjectId GetId() const override { return m_TextId; }

    ObjectId TextId() const { return m_TextId; }
    /// Loads the text at once.
    void SetTextId(ObjectId id);
    virtual void LoadLocalizedText();

    ObjectId m_TextId; ///< `TextId` in data.
};

/// Shows markup as it stands, and keeps its own font.
class LocalizedText : public BaseLocalizedLabel {
public:
    LocalizedText() { Markup = false; }
};

/// Takes the language's font, if it has one, whenever it loads its text.
class LocalizedTextLabel : public BaseLocalizedLabel {
public:
    void LoadLocalizedText() override;
    void UpdateFont();
};

} // namespace Orvo::Velmora
