/*
 * Shows a yellow or a red banner from the penalty provider's flags, and writes the time left while
 * only a countdown runs. The events switch the banners; OnFrame touches nothing but the text.
 */
#include "ui/racehud/PenaltyHudController.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/text/Label.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/penalties/PenaltyDataProvider.h"
#include "ui/racehud/RaceHudContext.h"

namespace Orvo::Velmora {

REFLECT(PenaltyHudController, Component) {
    FIELD(penaltyStartEvent);
    FIELD(penaltyEndEvent);
    FIELD(yellowGroup);
    FIELD(redGroup);
    FIELD(timerText);
}

void PenaltyHudController::OnStart() {
    // The tokens are queued once, seconds before milliseconds; OnFrame then only rewrites the
    // digits in those buffers and joins them again.
    timerConcat.ClearTokens();
    timerConcat.EnqueueTokens({secChars, msecChars});
    yellowGroup->SetAlpha(0.0f);
    redGroup->SetAlpha(0.0f);
    penaltyProvider = RaceHud::Provider<PenaltyDataProvider>();
    timeProvider = RaceHud::Provider<TimeDataProvider>();
    GameEvent::Register(penaltyStartEvent, this, &PenaltyHudController::OnPenaltyStarted);
    GameEvent::Register(penaltyEndEvent, this, &PenaltyHudController::OnPenaltyEnded);
}

void PenaltyHudController::OnDestroy() {
    GameEvent::Unregister(penaltyStartEvent, this, &PenaltyHudController::OnPenaltyStarted);
    GameEvent::Unregister(penaltyEndEvent, this, &PenaltyHudController::OnPenaltyEnded);
}

void PenaltyHudController::OnPenaltyStarted() {
    // A continuous penalty takes precedence when both run. With neither flag set, the banners stay
    // as they are.
    if (penaltyProvider->ContinuousPenalty) {
        yellowGroup->SetAlpha(1.0f);
        redGroup->SetAlpha(0.0f);
    } else if (penaltyProvider->CountdownPenalty) {
        redGroup->SetAlpha(1.0f);
        yellowGroup->SetAlpha(0.0f);
    }
}

void PenaltyHudController::OnPenaltyEnded() {
    // Each banner follows its own flag here, so a countdown hidden by a continuous penalty gets
    // its red banner back when that penalty ends.
    yellowGroup->SetAlpha(penaltyProvider->ContinuousPenalty ? 1.0f : 0.0f);
    redGroup->SetAlpha(penaltyProvider->CountdownPenalty ? 1.0f : 0.0f);
}

bool PenaltyHudController::IsCountingDown() const {
    return penaltyProvider && penaltyProvider->CountdownPenalty && !penaltyProvider->ContinuousPenalty;
}

void PenaltyHudController::OnFrame() {
    if (!IsCountingDown())
        return;
    const double secondsLeft =
        std::max(0.0, penaltyProvider->CountdownPenaltyTime - timeProvider->RaceTime().TotalSeconds());
    // The seconds component alone: a countdown of more than a minute shows its last minute's share.
    const TimeSpan left = TimeSpan::FromSeconds(secondsLeft);
    StringUtils::NumberToCharArray(left.Seconds(), secChars);
    StringUtils::NumberToCharArray(left.Milliseconds(), msecChars);
    timerConcat.ConcatenateNumbersNullDelimited(timerChars);
    timerText->SetCharacters(timerChars);
}

} // namespace Orvo::Velmora
