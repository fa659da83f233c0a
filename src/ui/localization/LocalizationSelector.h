// Asks for the device's language at its first frame, by when content delivery must be up.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Font.h"

namespace Orvo::Velmora {

struct LocalizationBinding {
    ObjectId LanguageId;
    SystemLanguage DeviceLanguage = SystemLanguage::Unknown;
    Asset<UI::Font> SpecialFont; ///< For a script that the game's own fonts lack.
};

class LocalizationSelector final : public Component {
public:
    void OnStart() override;

    ObjectId FallbackLanguage;
    std::vector<LocalizationBinding> LocalizationBindingsList;
};

} // namespace Orvo::Velmora
