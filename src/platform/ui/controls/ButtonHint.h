// Keeps a label showing the key, or the pad's button, that a named input button is on, after what the player used last.
#pragma once

#include "platform/ui/text/Label.h"

namespace Platform::UI {

class ButtonHint final : public Component {
public:
    void OnLateFrame() override;

    std::string Button;
    Ref<Label> Target;
};

} // namespace Platform::UI
