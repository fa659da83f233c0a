/*
 * Registers the circuit records for reflection and answers look-ups of lap and trophy times. Both
 * kinds of time are found by a linear search that throws std::out_of_range when nothing matches.
 * GetTime and GetTrophy both go through GetSeconds, so they share its matching and its exceptions.
 */
#include "db/VKZTrackRecords.h"

#include <fmt/core.h>

namespace Orvo::VKZ {

REFLECT(VKZDBPolePosition, DBItem) {
    FIELD(TextId);
}

REFLECT(VKZDBTrack::BaseLapTimePerDifficulty) {
    FIELD(Difficulty);
    FIELD(BaseLapTime);
}

REFLECT(VKZDBTrack, DBTrack) {
    FIELD(BorderDistanceOnStart);
    FIELD(TrackScreenshotSprite);
    FIELD(TrackName);
    FIELD(TrackLongName);
    FIELD(BaseLapTimes);
    FIELD(MinLapTime);
    FIELD(Country);
    FIELD(LengthInMeters);
    FIELD(LocationNameTextId);
    FIELD(PolePosition);
    FIELD(RightCorner);
    FIELD(LeftCorner);
    FIELD(Checkpoints);
    FIELD(Penalties);
    FIELD(LapTimeLeaderboardId);
    FIELD(AddressablesDependencyKey);
}

REFLECT(VKZDBTimeAttackTarget::DifficultyTrophyTime) {
    FIELD(Difficulty);
    FIELD(Tier);
    FIELD(Time);
}

REFLECT(VKZDBTimeAttackTarget, DBItem) {
    FIELD(Track);
    FIELD(targets);
}

REFLECT(VKZDBFakeRaceDataConfig, DBItem) {
    FIELD(WorstSkillTimeIncrement);
    FIELD(FluctuationMagnitude);
}

REFLECT(VKZDBTimeAttackTargetTable, DBTable<VKZDBTimeAttackTarget>) {}

// Compares the asset itself, not its id as GetSeconds does. The first match wins if a difficulty
// is listed twice.
double VKZDBTrack::GetBaseLapTime(const Asset<VKZDBDifficulty>& difficulty) const {
    for (const BaseLapTimePerDifficulty& entry : BaseLapTimes) {
        if (entry.Difficulty == difficulty)
            return entry.BaseLapTime;
    }
    throw std::out_of_range(
        fmt::format("The track {} has no base lap time for the difficulty {}", Id.GetName(), difficulty->Id.GetName()));
}

double VKZDBTimeAttackTarget::GetSeconds(ObjectId difficultyId, Trophy::Tier tier) const {
    for (const DifficultyTrophyTime& entry : targets) {
        // Tier is tested first, so Difficulty is dereferenced only in rows of the wanted tier;
        // those rows must have it set.
        if (entry.Tier == tier && entry.Difficulty->Id == difficultyId)
            return entry.Time;
    }
    throw std::out_of_range(fmt::format("The time-attack target {} has no {} time for the difficulty {}", Id.GetName(),
                                        WriteData(tier).AsText(), difficultyId.GetName()));
}

TimeSpan VKZDBTimeAttackTarget::GetTime(ObjectId difficultyId, Trophy::Tier tier) const {
    return TimeSpan::FromSeconds(GetSeconds(difficultyId, tier));
}

Trophy::Tier VKZDBTimeAttackTarget::GetTrophy(ObjectId difficultyId, TimeSpan time) const {
    using enum Trophy::Tier;
    // The order matters, as the first time beaten decides. With gold 90, silver 95 and bronze 100,
    // a time of 90 fails 90 < 90 and gets Silver, while 100 gets None. A missing tier throws only
    // if the search reaches it.
    for (const Trophy::Tier tier : {Gold, Silver, Bronze}) {
        if (time.TotalSeconds() < GetSeconds(difficultyId, tier))
            return tier;
    }
    return None;
}

} // namespace Orvo::VKZ
