// The penalty banner of the race display: yellow while a continuous penalty runs, red with the seconds left while a
// countdown penalty runs alone. It follows the penalty provider at each start and end of a penalty.
#pragma once

#include "race/session/penalties/PenaltyTrigger.h"
#include "ui/racehud/HudDigits.h"

namespace Platform::UI {
class CanvasGroup;
class Label;
} // namespace Platform::UI

namespace Orvo::Velmora {

class PenaltyDataProvider;
class TimeDataProvider;

class PenaltyHudController final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    Asset<PenaltyStatusChangedEvent> penaltyStartEvent;
    Asset<PenaltyStatusChangedEvent> penaltyEndEvent;
    Ref<UI::CanvasGroup> yellowGroup; ///< The continuous penalty's banner.
    Ref<UI::CanvasGroup> redGroup;    ///< The countdown penalty's.
    Ref<UI::Label> timerText;

private:
    void OnPenaltyStarted();
    void OnPenaltyEnded();
    bool IsCountingDown() const;

    Ref<PenaltyDataProvider> penaltyProvider;
    Ref<TimeDataProvider> timeProvider;
    std::array<char16_t, 2> secChars{};
    std::array<char16_t, 3> msecChars{};
    StringUtils::NumberTextConcat<char16_t> timerConcat{2, u'.'};
    std::array<char16_t, 9> timerChars{};
};

} // namespace Orvo::Velmora
