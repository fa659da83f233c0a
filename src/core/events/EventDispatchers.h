// Targets for the calls that data wires to buttons and animations: {target: ., call: Raise, with: events/ui#Pause}.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class UIEventDispatcher final : public Component {
public:
    void Raise(const Asset<UIEvent>& uiEvent) { uiEvent->Raise(); }
};

class SoundEventDispatcher final : public Component {
public:
    void Raise(const Asset<SoundEvent>& soundEvent) { soundEvent->Raise(); }
};

} // namespace Orvo::Velmora
