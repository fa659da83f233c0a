/*
 * Runs the AI tuning director in a race and reports how the rider fared. MeasureTuning boots a
 * race whose AI riders use the tuning prefab, places the director, and waits until it is ready. A
 * TuneWatch then collects laps, falls and disruptions from the director's events, and a step
 * handler prints a line of JSON and clears the watch. In tuning mode Compare afterwards rides the
 * shipped and the best set in turn, using the same watch; the other modes report the laps
 * gathered. The watch can be attached only once the director has a rider.
 */
#include "TuneBench.h"

#include "Figures.h"
#include "ai/mind/AIMind.h"
#include "ai/tools/AITuningDirector.h"
#include "ai/tools/AITuningElements.h"
#include "db/DBAIPrefabWeatherSpec.h"
#include "db/GameDBSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/scene/Template.h"
#include "race/track/Spline.h"
#include "support/race/RaceScript.h"
#include "vehicle/bike/BikeController.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Behaviour = AITuningDirector::TuningDirectorBehaviour;

/// The bike sets off this far before the line, so that every timed lap begins at speed.
constexpr float RunUpMetres = 60.0f;
/// Of game time, for any one step or comparison: a rider that never finishes a lap ends the run.
constexpr double MostSecondsWithoutProgress = 1200.0;

// The table is built on the first call and kept. An unknown name throws while the options are
// being read, before the game is booted.
Behaviour BehaviourOf(const std::string& mode) {
    static const std::map<std::string, Behaviour, std::less<>> modes = {{"tuning", Behaviour::eTuning},
                                                                        {"bestworst", Behaviour::eFindBestWorst},
                                                                        {"simple", Behaviour::eSimpleRun},
                                                                        {"trackspeed", Behaviour::eTrackSpeed}};
    const auto found = modes.find(mode);
    if (found == modes.end())
        throw std::runtime_error(fmt::format("no tuning mode {}: tuning, bestworst, simple or trackspeed", mode));
    return found->second;
}

/// The tuned bike's laps, falls and disruptions, as they come.
class TuneWatch final : public Object {
public:
    // Needs a director that already has its data collector and a mind with a bike, since all of
    // them are dereferenced here.
    void Watch(AITuningDirector& director) {
        AITuningDataCollector& collector = *director.DataCollector();
        // A lap is judged when it ends, by the falls since the previous one, and the count then
        // starts again. Laps and Clean grow together, so an index means the same lap in both: a
        // single fall in the second of three laps gives true, false, true.
        collector.OnLapDone.Add(this, [this](AITuningDataCollector::Nodes&, float lapTime) {
            Laps.push_back(lapTime);
            Clean.push_back(m_fallsInLap == 0);
            m_fallsInLap = 0;
        });
        // Stuck, flipped and out of track share one counter, which Compare reports as "restarts".
        collector.OnStuck.Add(this, [this] { ++Disruptions; });
        collector.OnFlip.Add(this, [this] { ++Disruptions; });
        collector.OnOutOfTrack.Add(this, [this] { ++Disruptions; });
        const Ref<VKZBike> bike = director.mMind->Vehicle().As<VKZBike>();
        // Counted twice: Falls runs on until Clear, while the lap's own count goes back to zero at
        // each finished lap.
        bike->BikeController->onFall.Add(this, [this] {
            ++Falls;
            ++m_fallsInLap;
        });
    }
    // Empties the figures but keeps the subscriptions, so one watch serves step after step. The
    // lap's own falls are cleared too, or a fall under the previous set would mark the next set's
    // first lap as unclean.
    void Clear() {
        Laps.clear();
        Clean.clear();
        Falls = 0;
        Disruptions = 0;
        m_fallsInLap = 0;
    }

    std::vector<float> Laps;
    std::vector<bool> Clean; ///< Of each lap: no fall in it, and so no respawn that skips a piece of the lap.
    int Falls = 0;
    int Disruptions = 0;

private:
    // Falls since the last finished lap or the last Clear, whichever came later.
    int m_fallsInLap = 0;
};

// Flattens the sets to "element.parameter" keys. Parameters that are not floats are left out, and
// values are rounded to four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235.
DataNode Values(const AITuningParametersMap& parameters) {
    DataNode values = DataNode::Map();
    for (const auto& [element, set] : parameters) {
        for (const AITuningParameters::pair& pair : set.Params()) {
            if (pair.param->IsFloat())
                values.Set(element.GetName() + "." + pair.Id.GetName(),
                           std::round(double{pair.param->mFloatVal} * 1e4) / 1e4);
        }
    }
    return values;
}

/// The values now in force, of the parameters that the run may change.
DataNode CurrentValues(const AITuningDirector& director) {
    AITuningParametersMap current;
    for (const Ref<AITuningElement>& element : director.TuningElements()) {
        AITuningParameters& set = current[element->Id()];
        for (const AITuningParameters::pair& pair : element->Parameters().Params()) {
            if (pair.param->EnabledAndSameType())
                set.AddParameter(pair.Id, pair.param);
        }
    }
    return Values(current);
}

DataNode Seconds(const std::vector<float>& laps) {
    DataNode list = DataNode::List();
    for (const float lap : laps)
        list.Append(Rounded(lap));
    return list;
}

/// So many flying laps with one set, after a first from the start marker; lap times without malus. The pace is that
/// of the flying laps without a fall.
DataNode Compare(std::string_view name, AITuningDirector& director, TuneWatch& watch, const AITuningParametersMap& set,
                 int laps) {
    // The order matters: the set is applied, the rider restarted, and only then the watch cleared,
    // so that laps and falls from before the restart are not charged to this set.
    director.ApplyConfiguration(set);
    director.ForceRestart();
    watch.Clear();
    // Waits for one lap more than asked, as the first starts from the marker: with 6 laps the
    // condition holds at the seventh.
    if (!RaceScript::RunUntil([&] { return std::ssize(watch.Laps) > laps; }, MostSecondsWithoutProgress))
        throw std::runtime_error(fmt::format("the {} set rode {} of {} laps", name, watch.Laps.size(), laps + 1));
    std::vector<float> flying;
    // Starts at 1 to leave out that first lap. Laps of 95, 80, 84 and 82 seconds with a fall in
    // the third leave 80 and 82: a mean of 81 and a best of 80.
    for (size_t i = 1; i < watch.Laps.size(); ++i) {
        if (watch.Clean[i])
            flying.push_back(watch.Laps[i]);
    }
    DataNode figures = DataNode::Map();
    figures.Set("set", std::string(name));
    figures.Set("lap_seconds", Seconds(watch.Laps));
    figures.Set("clean_flying_laps", std::ssize(flying));
    // With no clean flying lap both keys are missing, which also avoids dividing by zero and
    // dereferencing the end iterator.
    if (!flying.empty()) {
        figures.Set("mean_lap_seconds",
                    Rounded(std::accumulate(flying.begin(), flying.end(), 0.0) / std::ssize(flying)));
        figures.Set("best_lap_seconds", Rounded(*std::ranges::min_element(flying)));
    }
    // Unlike the pace, falls and restarts cover all the laps since the clear, the first one
    // included.
    figures.Set("falls", watch.Falls);
    figures.Set("restarts", watch.Disruptions);
    figures.Set("parameters", Values(set));
    return figures;
}

Ref<AITuningDirector> PlaceDirector(const std::string& track, Behaviour behaviour) {
    const Asset<Spline> line = Assets().Load<Spline>("tracks/" + track + "/main.spline");
    // Turns metres into a number of points by the line's average spacing. A line of 3000 m with
    // 1500 points has one every 2 m, so the start lies 30 points before the end, at index 1470.
    const int before = Math::RoundToInt(RunUpMetres / (line->Length() / static_cast<float>(line->PointsCount())));
    const SplinePoint& start = line->PointAt(line->PointsCount() - before);
    // The direction to the next point turns the start marker along the line.
    const Vec3 ahead = line->GetNextPoint(start).Position() - start.Position();

    const Ref<AITuningDirector> director =
        Assets().Load<Template>("ai/tuning/director")->Instantiate()->GetComponent<AITuningDirector>();
    // The behaviour and the start pose are set right after instantiation, before the caller lets
    // the race run on.
    director->mTuningBehaviour = behaviour;
    director->Owner().GetComponentInChildren<AITuningStartPosition>()->GetTransform().SetPose(
        start.Position(), Math::LookRotation(ahead));
    return director;
}

} // namespace

DataNode MeasureTuning(BenchOptions& options) {
    const std::string track = options.Text("track", "aldmere");
    const Behaviour behaviour = BehaviourOf(options.Text("mode", "tuning"));
    const int seed = options.Integer("seed", 1);
    const std::string difficulty = options.Text("difficulty", "hard");
    // Steps count in tuning mode only. Laps is the length of each comparison there, and of the
    // whole run in the other modes.
    const int steps = options.Integer("steps", 150);
    const int laps = options.Integer("laps", 6);
    options.ExpectAllRead();
    if (steps < 1 || laps < 1)
        throw std::runtime_error("a run needs a step and a lap at least");

    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    // Every rider of the race is the tuning one; all but the first AI are put away by the director.
    for (const auto& row : GameDBSystem::Instance()->AiPrefabsByWeatherAndSpec->Items)
        row->AiPrefab = AssetReference("ai/tuning/rider");
    RaceScript::ConfigureRace({.Track = track, .Laps = 0, .Riders = 2, .Difficulty = difficulty});
    // The director has to be in the scene before the menu is left, so that it is present as the
    // riders take their places.
    const Ref<AITuningDirector> director = PlaceDirector(track, behaviour);
    RaceScript::LeaveMenu();
    RaceScript::SkipIntro();
    // The director takes its rider as soon as the riders know their places, while the start lights still hold them:
    // the run begins again once they are off.
    RaceScript::RunUntilStart();
    director->Uninit();
    if (!RaceScript::RunUntil([&] { return director->ReadyToTune(); }, 120.0))
        throw std::runtime_error("the tuning run found no rider");

    TuneWatch watch;
    // Comes after the wait for ReadyToTune, because Watch reaches through the director to its
    // rider's bike.
    watch.Watch(*director);
    const double cpuStart = ProcessCpuSeconds();
    const double start = Time::PreciseNow();
    int judged = 0;
    // Runs once for each judged step. Falls are read before the watch is cleared at the end, so
    // they belong to this step alone; the disruption and the candidate's time appear only when the
    // report has them.
    director->OnStepJudged.Add(&watch, [&](const AITuningDirector::StepReport& report) {
        DataNode line = DataNode::Map();
        line.Set("step", ++judged);
        line.Set("success", report.Success);
        if (!report.Disruption.empty())
            line.Set("disruption", std::string(report.Disruption));
        line.Set("lap_seconds", Seconds(report.LapTimes));
        if (report.Candidate)
            line.Set("candidate_seconds", Rounded(report.Candidate->mLapTime));
        line.Set("falls", watch.Falls);
        line.Set("parameters", CurrentValues(*director));
        fmt::print("{}\n", line.ToJson());
        // Flushed at each step, so that a reader at the other end of a pipe sees progress during a
        // long run.
        std::fflush(stdout);
        watch.Clear();
    });
    if (behaviour == Behaviour::eTuning) {
        // The limit is one budget for all the steps: 150 steps allow 180000 seconds of game time,
        // and a slow step may use what quicker ones left.
        if (!RaceScript::RunUntil([&] { return judged >= steps; }, MostSecondsWithoutProgress * steps))
            throw std::runtime_error(fmt::format("the run judged {} of {} steps", judged, steps));
    } else if (!RaceScript::RunUntil([&] { return std::ssize(watch.Laps) >= laps; }, MostSecondsWithoutProgress)) {
        throw std::runtime_error("the rider finished no lap");
    }

    DataNode figures = DataNode::Map();
    figures.Set("track", track);
    figures.Set("steps", judged);
    figures.Set("successes", director->mSuccessTriesCount);
    if (behaviour == Behaviour::eTuning) {
        // The shipped set and the best, on the same laps of the same run.
        const AITuningParametersMap shipped = director->BaseParameters();
        // When no better set was found, the shipped one rides twice, and the comparison then shows
        // only how much two rides of the same set differ.
        const AITuningParametersMap best = director->BestParameters().empty() ? shipped : director->BestParameters();
        // Must precede the comparison, so that the director is no longer in its tuning behaviour
        // while a fixed set is being timed.
        director->mTuningBehaviour = Behaviour::eSimpleRun;
        DataNode comparison = DataNode::List();
        comparison.Append(Compare("shipped", *director, watch, shipped, laps));
        comparison.Append(Compare("found", *director, watch, best, laps));
        figures.Set("comparison", comparison);
        figures.Set("best", Values(best));
    } else {
        figures.Set("lap_seconds", Seconds(watch.Laps));
        DataNode measured = DataNode::List();
        for (const float time : director->m_BestWorstPsycheTimes)
            measured.Append(Rounded(time));
        figures.Set("best_worst_seconds", measured);
    }
    // Read after the comparison, so the times cover those laps as well as the steps.
    const double simulated = Time::PreciseNow() - start;
    const double cpu = ProcessCpuSeconds() - cpuStart;
    figures.Set("simulated_seconds", Rounded(simulated));
    figures.Set("cpu_seconds", Rounded(cpu));
    figures.Set("times_real_time", Rounded(simulated / cpu));
    return figures;
}

} // namespace Orvo::VKZ
