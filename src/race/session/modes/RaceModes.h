// The seven kinds of race. Each writes the parameters of its configuration into the rules, components and providers
// that its templates carry, and the first three also value and order the results. A piece that a mode needs and its
// cast lacks stops the set-up.
#pragma once

#include "race/session/cast/BikeRaceGameMode.h"

namespace Orvo::Velmora {
class DBSpeedCamGameModeConf;
class DBTimeAttackGameModeConf;
class ObjectIdSettingsVariable;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// A result is the place at the flag, with the time over the race. A human who has not ridden the whole distance is
/// not classified.
class LapsRaceGameMode final : public BikeRaceGameMode {
protected:
    void InitRaceRules() override;
    std::shared_ptr<RaceEventResult> GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                         const RacePlayerController& playerController) override;
    int CompetitorResultCompare(const RaceEventResult& a, const RaceEventResult& b) const override;

private:
    struct Classified {
        Ref<Vehicle> vehicle;
        TimeSpan raceTime;
    };

    /// Those who count, first to last, with their times; a later one never has the smaller time.
    std::vector<Classified> Classify() const;
    /// When the vehicle crossed the line of the last lap; none before.
    std::optional<TimeSpan> FinishOf(Ref<Vehicle> vehicle) const;
};

/// What the time attack and the tutorial share: a time budget, a target for each checkpoint, and times for results.
class TargetTimesRaceGameMode : public BikeRaceGameMode {
protected:
    Step<> InitCustom() override;
    void InitRaceRules() override;
    int CompetitorResultCompare(const RaceEventResult& a, const RaceEventResult& b) const override;

private:
    Asset<DBTimeAttackGameModeConf> conf;
};

/// A result is the best lap: the human's own, and a simulated one for each AI rider.
class TimeAttackRaceGameMode final : public TargetTimesRaceGameMode {
public:
    Asset<ObjectIdSettingsVariable> difficultyVariable;

protected:
    void InitRaceRules() override;
    std::shared_ptr<RaceEventResult> GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                         const RacePlayerController& playerController) override;

private:
    TimeSpan SimulateLap(const RaceEventCompetitor& competitor) const;
};

/// Everybody passes, with a time of zero.
class TutorialRaceGameMode final : public TargetTimesRaceGameMode {
protected:
    std::shared_ptr<RaceEventResult> GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                         const RacePlayerController& playerController) override;
};

class SpeedCamRaceGameMode final : public BikeRaceGameMode {
protected:
    Step<> InitCustom() override;
    void InitRaceRules() override;
    void InitRaceGameComponents() override;

private:
    std::shared_ptr<RaceEvent> raceEvent;
    Asset<DBSpeedCamGameModeConf> conf;
};

class EnduranceRaceGameMode final : public BikeRaceGameMode {
public:
    std::string minSpeedKey; ///< Under which the minimum speed is kept in the speed threshold provider.

protected:
    Step<> InitCustom() override;
    void InitRaceRules() override;
};

class PracticeRaceGameMode final : public BikeRaceGameMode {
protected:
    void InitRaceRules() override;
};

class QualyRaceGameMode final : public BikeRaceGameMode {
protected:
    void InitRaceRules() override;
};

} // namespace Orvo::VKZ
