/*
 * Shows the player's running lap time, last lap time and gap to the best other time. All three
 * labels listen to the time provider's records and ignore those of other vehicles. The running
 * time and the gap are written as digits into buffers that a concatenator joins, while the last
 * lap is formatted as a string. The gap label subscribes on waking and switches a root object on
 * and off, whereas the other two subscribe while they are enabled.
 */
#include "ui/racehud/PlayerTimeLabels.h"

#include "platform/ui/text/Label.h"
#include "ui/racehud/RaceHudContext.h"

#include <fmt/format.h>

namespace Orvo::Velmora {
namespace {

constexpr int64_t MinuteTicks = TimeSpan::TicksPerMinute;

/// Of a lap or a split: the first time of the ascending list that is not this one, or this one when it is alone.
/// The best of the times, or the next best when the best is the current one; the current one when there are none.
/// Taken in one pass over the records, so that showing a gap copies nothing.
TimeSpan BestOtherThan(std::ranges::input_range auto&& times, TimeSpan current) {
    std::optional<TimeSpan> best, next;
    for (const TimeSpan time : times) {
        // A new best pushes the old one down to second place. For 62, 60 and 61 s, best goes from
        // 62 to 60, and next from 62 to 61.
        if (!best || time < *best)
            next = std::exchange(best, time);
        else if (!next || time < *next)
            next = time;
    }
    if (!best)
        return current;
    // With those times, a current 60 is compared with 61, and a current 62 with 60. If the best
    // time occurs twice, next equals it and the gap comes out as zero.
    return *best == current && next ? *next : *best;
}

} // namespace

REFLECT(PlayerCurrentLapTimeLabel, Component) {
    FIELD(label);
    FIELD(postRaceGSChangedEvent);
    FIELD(showTime);
}

REFLECT(PlayerLastLapTimeLabel, Component) {
    FIELD(Label);
    FIELD(PostRaceGSChangedEvent);
}

REFLECT(PlayerTimeGapLabel, Component) {
    FIELD(root);
    FIELD(label);
    FIELD(positiveGapColor);
    FIELD(negativeGapColor);
    FIELD(postRaceGSChangedEvent);
    FIELD(showTime);
}

void PlayerCurrentLapTimeLabel::OnEnable() {
    // Cleared first because the label can be enabled again, which would otherwise queue the tokens
    // twice. The separators go in as tokens of one character each, between the digit buffers.
    concatenator.ClearTokens();
    concatenator.EnqueueTokens(
        {minutesBuffer, {&minutesSeparator, 1}, secondsBuffer, {&secondsSeparator, 1}, millisecondsBuffer});
    // Zero, so that the label opens with the running time and not with a held lap time.
    currentShowTime = 0.0f;
    playerVehicle = RaceHud::PlayerVehicle();
    timeDataProvider = RaceHud::Provider<TimeDataProvider>();
    timeDataProvider->lapTimeRecorded.Add(this, &PlayerCurrentLapTimeLabel::OnLapTimeRecorded);
    GameEvent::Register(postRaceGSChangedEvent, this, &PlayerCurrentLapTimeLabel::OnPostRace);
}

void PlayerCurrentLapTimeLabel::OnDisable() {
    if (timeDataProvider)
        timeDataProvider->lapTimeRecorded.Remove(this, &PlayerCurrentLapTimeLabel::OnLapTimeRecorded);
    GameEvent::Unregister(postRaceGSChangedEvent, this, &PlayerCurrentLapTimeLabel::OnPostRace);
}

void PlayerCurrentLapTimeLabel::OnLapTimeRecorded(const TimeDataProvider::LapRecord& record) {
    if (record.vehicle != playerVehicle)
        return;
    // The end of this lap is the start of the next: after a lap recorded at 95 s, a race time of
    // 100 s shows 5 s.
    lastLapTimestamp = record.timestamp;
    lastLapDelta = record.delta;
    currentShowTime = showTime;
}

void PlayerCurrentLapTimeLabel::OnLateFrame() {
    if (!timeDataProvider)
        return;
    // A finished lap's time stands for showTime seconds. The new lap is timed from the timestamp
    // all the while, so after a hold of 3 s the label goes on at about 3 s, not at zero.
    if (currentShowTime > 0.0f) {
        currentShowTime -= Time::Delta();
        Show(lastLapDelta);
    } else {
        Show(timeDataProvider->RaceTime() - lastLapTimestamp);
    }
}

void PlayerCurrentLapTimeLabel::Show(TimeSpan span) {
    HudDigits::WriteClock(span, minutesBuffer, secondsBuffer, millisecondsBuffer);
    concatenator.ConcatenateNumbersNullDelimited(stringBuffer);
    label->SetCharacters(stringBuffer);
}

void PlayerLastLapTimeLabel::OnEnable() {
    playerVehicle = RaceHud::PlayerVehicle();
    timeDataProvider = RaceHud::Provider<TimeDataProvider>();
    timeDataProvider->lapTimeRecorded.Add(this, &PlayerLastLapTimeLabel::OnLapTimeRecorded);
    GameEvent::Register(PostRaceGSChangedEvent, this, &PlayerLastLapTimeLabel::OnPostRace);
    // Shows 00:00:000 until the first lap is recorded.
    Show(TimeSpan::Zero);
}

void PlayerLastLapTimeLabel::OnDisable() {
    if (timeDataProvider)
        timeDataProvider->lapTimeRecorded.Remove(this, &PlayerLastLapTimeLabel::OnLapTimeRecorded);
    GameEvent::Unregister(PostRaceGSChangedEvent, this, &PlayerLastLapTimeLabel::OnPostRace);
}

void PlayerLastLapTimeLabel::OnLapTimeRecorded(const TimeDataProvider::LapRecord& record) {
    if (record.vehicle == playerVehicle)
        Show(record.delta);
}

/// Once a lap, so it may make a string. The hours are dropped.
void PlayerLastLapTimeLabel::Show(TimeSpan lapTime) {
    // A lap of 83.456 s reads 01:23:456. In a negative span each component is negative, hence the
    // absolute value of each.
    Label->SetText(fmt::format("{:02}:{:02}:{:03}", std::abs(lapTime.Minutes()), std::abs(lapTime.Seconds()),
                               std::abs(lapTime.Milliseconds())));
}

void PlayerTimeGapLabel::OnWake() {
    // Hidden until ShowGap has a gap to show.
    root->SetActive(false);
    if (label)
        label->ReserveCharacters(stringBuffer.size());
    concatenator.EnqueueTokens(
        {minutesBuffer, {&minutesSeparator, 1}, secondsBuffer, {&secondsSeparator, 1}, millisecondsBuffer});
    playerVehicle = RaceHud::PlayerVehicle();
    timeDataProvider = RaceHud::Provider<TimeDataProvider>();
    timeDataProvider->lapTimeRecorded.Add(this, &PlayerTimeGapLabel::OnLapTimeRecorded);
    timeDataProvider->checkpointTimeRecorded.Add(this, &PlayerTimeGapLabel::OnCheckpointTimeRecorded);
    GameEvent::Register(postRaceGSChangedEvent, this, &PlayerTimeGapLabel::OnPostRace);
}

void PlayerTimeGapLabel::OnDestroy() {
    // The root may already have been destroyed along with the scene.
    if (root)
        root->SetActive(false);
    Unsubscribe();
}

void PlayerTimeGapLabel::Unsubscribe() {
    if (timeDataProvider) {
        timeDataProvider->lapTimeRecorded.Remove(this, &PlayerTimeGapLabel::OnLapTimeRecorded);
        timeDataProvider->checkpointTimeRecorded.Remove(this, &PlayerTimeGapLabel::OnCheckpointTimeRecorded);
    }
    GameEvent::Unregister(postRaceGSChangedEvent, this, &PlayerTimeGapLabel::OnPostRace);
}

void PlayerTimeGapLabel::OnLapTimeRecorded(const TimeDataProvider::LapRecord& record) {
    // The first lap has no earlier one to be measured against, so gaps begin with lap 2.
    if (record.vehicle != playerVehicle || record.lap <= 1)
        return;
    // After laps of 62 and 60.5 s, a lap of 61 s gives +0.5 s. A lap of 60 s is itself the best,
    // is compared with 60.5 and gives -0.5 s.
    ShowGap(record.delta - BestOtherThan(timeDataProvider->LapRecordsOf(playerVehicle) |
                                             std::views::transform(&TimeDataProvider::LapRecord::delta),
                                         record.delta));
}

void PlayerTimeGapLabel::OnCheckpointTimeRecorded(const TimeDataProvider::CheckpointRecord& record) {
    // Unlike whole laps, splits count from lap 1 on. A split that is the only one for its
    // checkpoint is compared with itself and shows a gap of zero.
    if (record.vehicle != playerVehicle || record.lap <= 0)
        return;
    // Only records of the same checkpoint are compared, by the time since the start of their lap.
    ShowGap(record.lapDelta - BestOtherThan(timeDataProvider->CheckpointRecordsOf(playerVehicle, record.checkpoint) |
                                                std::views::transform(&TimeDataProvider::CheckpointRecord::lapDelta),
                                            record.lapDelta));
}

void PlayerTimeGapLabel::ShowGap(TimeSpan gap) {
    // The clock digits carry no sign, so it is put into the joined text below. That has to follow
    // the joining, which would overwrite it.
    HudDigits::WriteClock(gap, minutesBuffer, secondsBuffer, millisecondsBuffer);
    concatenator.ConcatenateNumbersNullDelimited(stringBuffer);
    // An equal time is not faster: it gets the plus and the positive colour.
    const bool isFaster = gap < TimeSpan::Zero;
    const char16_t sign = isFaster ? u'-' : u'+';
    // One minute digit is given up to the sign, or both and the colon under a minute.
    if (std::abs(gap.Ticks()) < MinuteTicks) {
        stringBuffer[0] = stringBuffer[1] = HudDigits::Blank;
        stringBuffer[2] = sign;
    } else {
        stringBuffer[0] = sign;
    }
    label->SetCharacters(stringBuffer);
    label->SetColor(isFaster ? negativeGapColor : positiveGapColor);
    // Switched on after text and colour are set, so that the previous gap is not seen again. A gap
    // that comes while another is showing replaces it and starts the full time anew.
    root->SetActive(true);
    currentShowTime = showTime;
}

void PlayerTimeGapLabel::OnFrame() {
    // The root's active state also tells whether a gap is showing; while it is off, no time is
    // counted down.
    if (!root || !root->IsActiveSelf())
        return;
    currentShowTime -= Time::Delta();
    if (currentShowTime <= 0.0f) {
        currentShowTime = 0.0f;
        root->SetActive(false);
    }
}

} // namespace Orvo::Velmora
