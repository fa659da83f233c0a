// What a field of riders does in a race, measured from outside: laps, falls, respawns and time off the track. The
// laps are counted at the line by each bike's own follower, whether or not the race has ended for the others.
//
// The state hash digests every bike's pose and motion at each watched frame with the counts above, bit for bit: two
// runs of the same seed and input agree on it only if they rode the same race.
#pragma once

#include "support/race/RaceScript.h"

namespace Orvo::VKZ {

class RaceField final : public Object {
public:
    struct Rider {
        Ref<VKZBike> Bike;
        bool IsHuman = false;
        std::vector<double> Crossings;   ///< Seconds after the start.
        std::vector<int> RespawnsBefore; ///< At each crossing: a lap with a respawn in it is no measure of pace.
        int Falls = 0;
        double FirstFallSeconds = std::numeric_limits<double>::infinity();
        int Respawns = 0;
        double OffTrackSeconds = 0.0;
        double RidingSeconds = 0.0;    ///< Until its last lap.
        std::vector<float> FallPlaces; ///< Metres into the lap, of each fall.

        /// The run from the grid is part of the first lap.
        std::vector<double> LapTimes() const;
        /// Those of the laps without a respawn.
        std::vector<double> CleanLapTimes() const;
        int Laps() const { return std::max(static_cast<int>(Crossings.size()) - 1, 0); }
        std::optional<double> FinishTime(int laps) const;
    };

    /// Listens to every bike of the race; the clock starts now.
    RaceField();
    ~RaceField() override;

    /// Runs until every rider has done the laps, or twice the winner's time has passed, or the time runs out. A caller
    /// that measures frames may run each one itself.
    void Ride(int laps, double maxSeconds, const std::function<void()>& runFrame = {});
    /// One frame's measures, for a test that runs the frames itself; the riding time counts until that many laps.
    void Watch(int laps);

    const std::vector<Rider>& Riders() const { return m_riders; }
    int Finishers(int laps) const;
    /// Of the laps without a respawn.
    double BestLap() const;
    int Falls() const;
    int Respawns() const;
    double OffTrackShare() const;
    /// Seconds off the track in each stretch of `PlaceMetres` along the lap, of every rider.
    const std::vector<double>& OffTrackByPlace() const { return m_offTrackByPlace; }
    static constexpr float PlaceMetres = 20.0f;
    int PositionChanges() const { return m_positionChanges; }
    uint64_t StateHash() const;
    /// Of the winner and of the last to finish; none before the first.
    std::optional<double> WinnerTime(int laps) const;
    std::optional<double> LastTime(int laps) const;
    /// One line, for reports.
    std::string Summary(int laps) const;

private:
    void Digest();
    std::vector<int> Order() const;
    std::vector<double> FinishTimes(int laps) const;

    std::vector<Rider> m_riders;
    double m_start = 0.0;
    int m_positionChanges = 0;
    std::vector<int> m_lastOrder;
    std::vector<double> m_offTrackByPlace;
    uint64_t m_hash;
};

} // namespace Orvo::VKZ
