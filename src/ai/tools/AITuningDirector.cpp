/*
 * Searches for better AI parameters, or does one of three other kinds of run, with a single
 * computer-driven bike. Init is retried each frame until the track line, the rider and the
 * collector are found. After that the collector's signals drive the run: finished laps go to
 * OnCollectorLapDone, and a stuck, flipped or off-track bike goes to Disrupted. In tuning, laps
 * yield a candidate, and TestStep either keeps it with its values as the new best or returns to
 * the best known values; then some parameters are redrawn and the bike restarts.
 */
#include "ai/tools/AITuningDirector.h"

#include "ai/mind/AIMind.h"
#include "ai/tools/AITuningElements.h"
#include "db/DriverRecords.h"
#include "platform/math/Format.h"
#include "platform/math/Random.h"
#include "platform/ui/Overlay.h"
#include "race/events/RaceEvent.h"
#include "race/events/RaceEventCompetitor.h"
#include "race/session/cast/RaceGameState.h"
#include "race/track/TrackManager.h"
#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::Velmora {
namespace {

constexpr std::string_view LineBreak = "\n";
constexpr float GuiFontSize = 18.0f;
constexpr float GuiLineHeight = 22.0f;

} // namespace

REFLECT_ENUM(AITuningDirector::TuningDirectorBehaviour, eTuning, eFindBestWorst, eSimpleRun, eTrackSpeed);
REFLECT_ENUM(AITuningDirector::ThisStepConsideredResult, eBest, eWrost);

REFLECT(AITuningDirector, Singleton<AITuningDirector>) {
    FIELD(mTuningBehaviour);
    FIELD(mTuningType);
    FIELD(mThisStepConsideredResult);
    FIELD(mConfigurationTestLaps);
    FIELD(mMinValidTime);
    FIELD(mMind);
    FIELD(mSpline);
    FIELD(mRestartONFlip);
    FIELD(mRespawnONFlip);
    FIELD(mRestartONStuck);
    FIELD(mRespawnONStuck);
    FIELD(mRestartOnOutOfTrack);
    FIELD(mRespawnOnOutOfTrack);
    FIELD(mRespawnMalusTime);
    FIELD(mMinChangedParamsOnStep);
    FIELD(mMaxChangedParamsOnStep);
    FIELD(mMaxChangedIsTotalParams);
    FIELD(mMaxParamsChangedUntilValidBestLap);
    FIELD(mBeginExtendRangesAfterFailsCount);
    FIELD(mExtendRangeEveryFailsCount);
    FIELD(mConfigurationFolder);
    FIELD(mPerformancesFolder);
    FIELD(mDirectorTimeScale);
    FIELD(mPsycheTargetTime);
    FIELD(m_bestWorstStepsCount);
    FIELD(mTuningComponentsRoot);
    FIELD(mCurrentConfigLapCount);
    FIELD(mLapTimes);
    FIELD(mLapTime);
    FIELD(mBestLapTime);
    FIELD(mTriesCount);
    FIELD(mSuccessTriesCount);
    FIELD(mStuckTriesCount);
    FIELD(mOutOfTrackTriesCount);
    FIELD(mFlipTriesCount);
    FIELD(mTooSplowTriesCount);
    FIELD(mConsecutiveFailsCount);
    FIELD(mExtensionTimes);
    FIELD(mFailsFromLastExtension);
    FIELD(m_BestWorstPsycheTimes);
    FIELD(GuiClearRect);
    FIELD(GuiMsgRect);
}

// The life of a run.

void AITuningDirector::OnStart() {
    Init();
}

void AITuningDirector::OnFrame() {
    if (!mReadyToTune)
        Init();
}

void AITuningDirector::OnEnable() {
    if (UI::Overlay* overlay = Runtime::Find<UI::Overlay>())
        overlay->OnGui.AddOnce(this, &AITuningDirector::DrawGui);
}

void AITuningDirector::OnDisable() {
    if (UI::Overlay* overlay = Runtime::Find<UI::Overlay>())
        overlay->OnGui.Remove(this, &AITuningDirector::DrawGui);
}

void AITuningDirector::OnDestroy() {
    Unsubscribe();
    Singleton::OnDestroy();
}

// Looks up only what is still missing, so an incomplete try can be repeated in the next frame. The
// line, the rider and the collector are required; the start marker is optional.
void AITuningDirector::Init() {
    if (!mSpline && TrackManager::Instance())
        mSpline = TrackManager::Instance()->Spline();
    if (!mMind)
        FindRider();
    if (!mCurrentDataCollector && mMind)
        mCurrentDataCollector = mMind->GetComponent<AITuningDataCollector>();
    if (!mTuningStartPosition)
        mTuningStartPosition = FindComponent<AITuningStartPosition>();
    if (mCurrentDataCollector) {
        mCurrentDataCollector->SetMind(mMind);
        Subscribe();
    }
    if (mSpline && mMind && mCurrentDataCollector) {
        using enum TuningDirectorBehaviour;
        if (mTuningBehaviour == eFindBestWorst) {
            mMind->AiPsyche().SetPshycheConfigOptimalValues();
            m_bestWorstIndex = 0;
            m_BestWorstPsycheTimes.clear();
        } else if (mTuningBehaviour == eTuning) {
            if (mTuningType == AITuningType::ePsycheConfig)
                mMind->AiPsyche().SetPshycheConfigOptimalValues();
            else
                mMind->AiPsyche().SetBehaviourConfigOptimalValues();
        }
        mReadyToTune = true;
        CollectElements();
        CollectComponents();
        if (mTuningBehaviour == eTuning) {
            // Parameters without a value get one before the snapshot, because the base map is what
            // a failed step returns to while there is no best. The first step therefore rides the
            // base values unchanged.
            GiveInitialConfiguration();
            StoreConfiguration(mBaseParametersMap);
        }
        RestartVehicle();
    }
    Time::SetScale(mDirectorTimeScale);
}

// With a human and two computer riders, the first computer rider is kept and the other two
// vehicles are switched off. If there is no computer rider, mMind stays null and Init tries again.
void AITuningDirector::FindRider() {
    const std::vector<Ref<AIMind>> minds = FindComponents<AIMind>();
    // A mind learns its race record in its own Init, some frames after the spawn: until all know theirs, a human's
    // mind cannot be told from the others.
    if (std::ranges::any_of(minds, [](const Ref<AIMind>& mind) { return !mind->VehicleData(); }))
        return;
    Ref<AIMind> chosen;
    for (const Ref<AIMind>& mind : minds) {
        if (!mind->VehicleData()->IsHuman() && !chosen) {
            chosen = mind;
            continue;
        }
        if (const Ref<Vehicle> vehicle = mind->Vehicle())
            vehicle->Owner().SetActive(false);
    }
    mMind = chosen;
}

// Removing first keeps repeated Init calls from adding the handlers twice, which would count each
// lap double.
void AITuningDirector::Subscribe() {
    AITuningDataCollector& collector = *mCurrentDataCollector;
    Unsubscribe();
    collector.OnLapDone.Add(this, &AITuningDirector::OnCollectorLapDone);
    collector.OnStuck.Add(this, &AITuningDirector::OnStuck);
    collector.OnFlip.Add(this, &AITuningDirector::OnFlip);
    collector.OnOutOfTrack.Add(this, &AITuningDirector::OnOutOfTrack);
}

void AITuningDirector::Unsubscribe() {
    if (!mCurrentDataCollector)
        return;
    AITuningDataCollector& collector = *mCurrentDataCollector;
    collector.OnLapDone.Remove(this, &AITuningDirector::OnCollectorLapDone);
    collector.OnStuck.Remove(this, &AITuningDirector::OnStuck);
    collector.OnFlip.Remove(this, &AITuningDirector::OnFlip);
    collector.OnOutOfTrack.Remove(this, &AITuningDirector::OnOutOfTrack);
}

// Unsubscribing comes first because it needs the collector reference that is dropped below. With
// mReadyToTune cleared, the next OnFrame call starts Init again. The try counters and the lap
// times are not touched.
void AITuningDirector::Uninit() {
    Unsubscribe();
    mMind = nullptr;
    mSpline = nullptr;
    mBestConfigLapData.reset();
    mBestConfigLapDataCandidate.reset();
    mTuningStartPosition = nullptr;
    mCurrentDataCollector = nullptr;
    mTuningComponents.clear();
    mBestparametersMap = {};
    mBaseParametersMap = {};
    mTuningElements.clear();
    mTuningParameters.clear();
    mReadyToTune = false;
    mTuningParametersCount = 0;
    mMalusTime = 0.0f;
    mRespawnCount = 0;
    mFailsFromLastExtension = 0;
    m_bestWorstIndex = 0;
    mIsMisuringFinished = false;
    sForceApply = false;
    Time::SetScale(1.0f);
}

// Configurations.

void AITuningDirector::CollectElements() {
    for (const Ref<AITuningElement>& element : mMind->GetComponentsInChildren<AITuningElement>()) {
        if (element->HasAnyActive())
            mTuningElements.push_back(element);
    }
    for (const Ref<AITuningElement>& element : mTuningElements) {
        // The count adds up every kept element, while the list takes only parameters of this run's
        // tuning type, so the two can differ. Both grow with each call and are emptied only in
        // Uninit.
        mTuningParametersCount += element->Parameters().ActiveCount();
        for (const AITuningParameters::pair& pair : element->Parameters().Params()) {
            if (pair.param->EnabledAndSameType() && pair.param->TuningType() == mTuningType)
                mTuningParameters.push_back(pair.param);
        }
    }
}

void AITuningDirector::CollectComponents() {
    if (mTuningBehaviour != TuningDirectorBehaviour::eTrackSpeed || !mTuningComponentsRoot)
        return;
    mTuningComponents = mTuningComponentsRoot->GetComponents<AITuningComponentBase>();
    for (const Ref<AITuningComponentBase>& component : mTuningComponents)
        component->Initialize();
}

void AITuningDirector::GiveInitialConfiguration() {
    for (const Ref<AITuningElement>& element : mTuningElements) {
        bool given = false;
        for (int j = 0; AITuningParameter* param = element->Parameters().GetEnabledParameter(j); ++j) {
            if (!param->HasValue()) {
                param->UpdateValue();
                given = true;
            }
        }
        if (given)
            element->OnSetValue();
    }
}

void AITuningDirector::StoreConfiguration(AITuningParametersMap& target) const {
    target.clear();
    for (const Ref<AITuningElement>& element : mTuningElements) {
        AITuningParameters copy;
        copy.SetId(element->Id());
        copy.CopyValues(element->Parameters());
        target[element->Id()] = std::move(copy);
    }
}

void AITuningDirector::ApplyConfiguration(const AITuningParametersMap& parameters) {
    for (const Ref<AITuningElement>& element : mTuningElements) {
        if (const auto entry = parameters.find(element->Id()); entry != parameters.end()) {
            element->Parameters().CopyValues(entry->second);
            element->OnSetValue();
        }
    }
}

// Until a step has succeeded, the base values from Init stand in for the best.
void AITuningDirector::RestoreBestConfiguration() {
    ApplyConfiguration(!mBestparametersMap.empty() ? mBestparametersMap : mBaseParametersMap);
}

// Redraws a random selection of parameters on top of the present values. Callers therefore bring
// back the best configuration first, unless the present one has just become the best.
void AITuningDirector::UpdateAIConfiguration() {
    const int most = std::min(mMaxChangedParamsOnStep, mTuningParametersCount);
    int count = mMinChangedParamsOnStep == most ? most : Random::Range(mMinChangedParamsOnStep, most);
    if (mMaxParamsChangedUntilValidBestLap && !mBestConfigLapData)
        count = mTuningParametersCount;
    // The number asked for can exceed the list: with 10 wanted and 3 parameters of this tuning
    // type, 3 are changed.
    count = std::clamp(count, 0, static_cast<int>(mTuningParameters.size()));

    std::vector<std::shared_ptr<AITuningParameter>> left = mTuningParameters;
    std::vector<Ref<AITuningElement>> owners;
    for (int k = 0; k < count; ++k) {
        // Each pick leaves the copied list, so no entry is drawn twice. The index must stay below
        // the size, so this counts on Range leaving out its upper bound. The pointer is copied out
        // before erase invalidates the iterator.
        const auto picked = left.begin() + Random::Range(0, static_cast<int>(left.size()));
        const std::shared_ptr<AITuningParameter> param = *picked;
        left.erase(picked);
        param->UpdateValue();
        if (const Ref<AITuningElement> owner = param->Element();
            owner && std::ranges::find(owners, owner) == owners.end())
            owners.push_back(owner);
    }
    // An element hears of the change once, after all draws, even if several of its parameters
    // changed.
    for (const Ref<AITuningElement>& owner : owners)
        owner->OnSetValue();
}

// The rider.

void AITuningDirector::RestartVehicle() {
    // Without a start marker there is no place to go back to: the bike goes on from where it is.
    if (const Ref<SplineRepositioner> repositioner = mMind->Vehicle()->GetSplineRepositioner();
        repositioner && mTuningStartPosition)
        repositioner->Reposition(mTuningStartPosition->GetTransform());
    // Sets the collector's clock back, so its tests wait again, and discards the lap in progress.
    // When this runs inside a lap signal, TestLap notices the reset once the handler returns.
    mCurrentDataCollector->Reset();
    mMind->Reset();
}

// The lap goes on and pays for the respawn when it ends: two respawns with a malus of 3 s turn a
// ridden 62 s into 68 s. The collector is not reset.
void AITuningDirector::RespawnInPlace() {
    mMalusTime += mRespawnMalusTime;
    mRespawnCount += 1;
    mMind->Vehicle()->GetSplineRepositioner()->Reposition(ESplineSide::eCenter, 0.0f);
}

// Begins a new step without judging the old one, so the try and failure counters stay as they are.
// In tuning, the best values return before new ones are drawn.
void AITuningDirector::ForceRestart() {
    if (!mReadyToTune)
        return;
    mBestConfigLapDataCandidate.reset();
    mLapTime = mBestConfigLapData ? mBestConfigLapData->mLapTime : Math::MaxFloat;
    mMalusTime = 0.0f;
    mRespawnCount = 0;
    mCurrentConfigLapCount = 0;
    if (mTuningBehaviour == TuningDirectorBehaviour::eTuning) {
        RestoreBestConfiguration();
        UpdateAIConfiguration();
        mLapTimes.clear();
    }
    RestartVehicle();
}

// Laps.

void AITuningDirector::OnCollectorLapDone(AITuningDataCollector::Nodes& nodes, float lapTime) {
    GuiLog += Format("LapTime = {0}{1}", lapTime, LineBreak);
    mCurrentConfigLapCount += 1;

    AILapData lap;
    lap.mLapTime = mMalusTime + lapTime;
    lap.mRespawns = mRespawnCount;
    // The record takes its copy before the slip peaks are zeroed in the collector's own list.
    // Speeds and distances stay in that list and carry over into the next lap.
    lap.mNodesCollectedInfos = nodes;
    mMalusTime = 0.0f;
    mRespawnCount = 0;
    for (AITuningDataCollector::NodeCollectedInfo& node : nodes) {
        node.mMaxLateralDrag = 0.0f;
        node.mForwardDrag = 0.0f;
    }

    using enum TuningDirectorBehaviour;
    switch (mTuningBehaviour) {
    case eTuning:
        mLapTimes.push_back(lap.mLapTime);
        ConsiderLap(lap);
        TestStep();
        break;
    case eFindBestWorst:
        ConsiderLap(lap);
        TestMeasurement();
        break;
    case eSimpleRun: ConsiderLap(lap); break;
    case eTrackSpeed: EvaluateTrackSpeed(nodes); break;
    }
}

bool AITuningDirector::ConsiderLap(const AILapData& lap) {
    // With eBest the fastest lap of the step stands for the configuration, with the other setting
    // a slow one does. There, with a best of 60 and a candidate of 58, a lap of 59 replaces the
    // candidate because it fails to beat 58.
    const bool candidate = mThisStepConsideredResult == ThisStepConsideredResult::eBest
                               ? !mBestConfigLapDataCandidate || lap.mLapTime < mBestConfigLapDataCandidate->mLapTime
                               : !mBestConfigLapDataCandidate || !EvaluateLapStats(lap, true);
    if (candidate) {
        mBestConfigLapDataCandidate = lap;
        mLapTime = lap.mLapTime;
    }
    return candidate;
}

// With considerBest the lap must beat the quicker of the best and the candidate; without it only
// the candidate counts. If there is nothing to compare with, the answer is true.
bool AITuningDirector::EvaluateLapStats(const AILapData& lap, bool considerBest) const {
    if (considerBest && mBestConfigLapData &&
        (!mBestConfigLapDataCandidate || !(mBestConfigLapDataCandidate->mLapTime < mBestConfigLapData->mLapTime)))
        return lap.mLapTime < mBestConfigLapData->mLapTime;
    return !mBestConfigLapDataCandidate || lap.mLapTime < mBestConfigLapDataCandidate->mLapTime;
}

// Needs a best lap, which TestStep checks first. Behaviour tuning wants the shorter time;
// otherwise the lap nearer the target wins. With a target of 90, a candidate of 87 beats a best of
// 95, and a tie keeps the old best.
bool AITuningDirector::BeatsBest(const AILapData& candidate) const {
    if (mTuningType == AITuningType::eBehavioursConfig)
        return candidate.mLapTime < mBestConfigLapData->mLapTime;
    const double target = mPsycheTargetTime;
    return std::abs(double{candidate.mLapTime} - target) < std::abs(double{mBestConfigLapData->mLapTime} - target);
}

void AITuningDirector::TestStep() {
    // In the slow-lap setting, a candidate no faster than the best ends the step early. With five
    // laps to ride and a best of 60, a second lap of 61 is judged at once.
    const bool judgedAtOnce = mThisStepConsideredResult == ThisStepConsideredResult::eWrost &&
                              mBestConfigLapDataCandidate && mBestConfigLapData &&
                              mBestConfigLapData->mLapTime <= mBestConfigLapDataCandidate->mLapTime;
    if (mCurrentConfigLapCount < mConfigurationTestLaps && !judgedAtOnce)
        return;

    // A candidate at or below mMinValidTime is refused however good it looks. The first valid one
    // becomes the best without a comparison.
    const bool success = mBestConfigLapDataCandidate && mBestConfigLapDataCandidate->mLapTime > mMinValidTime &&
                         (!mBestConfigLapData || BeatsBest(*mBestConfigLapDataCandidate));
    // Reported before either branch, since both empty the candidate, and before the lap times are
    // cleared.
    Report(success, {});
    if (success) {
        mConsecutiveFailsCount = 0;
        mFailsFromLastExtension = 0;
        mSuccessTriesCount += 1;
        mExtensionTimes = 0;
        for (const std::shared_ptr<AITuningParameter>& param : mTuningParameters)
            param->ResetExtension();
        mBestConfigLapData = std::move(mBestConfigLapDataCandidate);
        // A moved-from optional still holds a value, so without this reset the next step would
        // start with a candidate.
        mBestConfigLapDataCandidate.reset();
        mBestLapTime = mBestConfigLapData->mLapTime;
        // Saved while the winning values are still in the elements; UpdateAIConfiguration changes
        // them below.
        StoreConfiguration(mBestparametersMap);
    } else {
        RestoreBestConfiguration();
        mBestConfigLapDataCandidate.reset();
        mTooSplowTriesCount += 1;
        mConsecutiveFailsCount += 1;
        ExtendRangesIfDue();
    }
    mLapTime = Math::MaxFloat;
    mTriesCount += 1;
    UpdateAIConfiguration();
    mLapTimes.clear();
    mCurrentConfigLapCount = 0;
    RestartVehicle();
}

// Expects the failure count to be raised already. With a start at 10 fails and an extension every
// 5, the counter begins at the 10th fail, and the ranges are extended at the 14th and again at the
// 19th.
void AITuningDirector::ExtendRangesIfDue() {
    if (mConsecutiveFailsCount >= mBeginExtendRangesAfterFailsCount)
        mFailsFromLastExtension += 1;
    if (mFailsFromLastExtension < mExtendRangeEveryFailsCount)
        return;
    mFailsFromLastExtension = 0;
    mExtensionTimes += 1;
    for (const std::shared_ptr<AITuningParameter>& param : mTuningParameters)
        param->AddRangeExtension();
}

// Measures once more than there are steps, because the starting skill is included: 4 steps ask for
// 0.25 more each time and yield five entries. After the last one the flag stops further measuring.
void AITuningDirector::TestMeasurement() {
    if (mIsMisuringFinished || mCurrentConfigLapCount < mConfigurationTestLaps ||
        m_bestWorstIndex > m_bestWorstStepsCount)
        return;
    mCurrentConfigLapCount = 0;
    // The candidate is kept from step to step: the list holds the best lap so far at each skill.
    if (mBestConfigLapDataCandidate)
        m_BestWorstPsycheTimes.push_back(mBestConfigLapDataCandidate->mLapTime);
    mMind->AiPsyche().IncreasePsycheSkillBy(1.0f / static_cast<float>(m_bestWorstStepsCount));
    if (m_bestWorstIndex++ == m_bestWorstStepsCount)
        mIsMisuringFinished = true;
}

// Reaches the bike's database record through its competitor in the race. The nodes are still the
// collector's own list, so what one component changes the next one sees; their slip peaks are
// already zeroed.
void AITuningDirector::EvaluateTrackSpeed(AITuningDataCollector::Nodes& nodes) {
    RaceGameState& state = *RaceGameState::Current();
    RaceEvent& race = Require(RaceEventUtils::GetSingleRaceEvent(state.RaceEvent));
    const RaceDataProvider::VehicleData* vehicleData =
        state.RequireProvider<RaceDataProvider>().GetVehicleData(mMind->Vehicle());
    if (!vehicleData)
        ThrowMissingReference(typeid(RaceDataProvider::VehicleData*));
    const RaceEventCompetitor& competitor = Require(race.GetCompetitor(vehicleData->CompetitorId()));
    const DBVehicle& vehicle = *Require(competitor.Data).Driver->Vehicle;
    for (const Ref<AITuningComponentBase>& component : mTuningComponents)
        component->EvaluateResults(nodes, &vehicle, vehicle.AIVehicleSpec.Get(), race.Track.Get(), race.Weather.Get());
}

// Disruptions.

void AITuningDirector::OnStuck() {
    Disrupted("OnStuck", mRespawnONStuck, mRestartONStuck);
}

void AITuningDirector::OnFlip() {
    Disrupted("OnFlip", mRespawnONFlip, mRestartONFlip);
}

void AITuningDirector::OnOutOfTrack() {
    Disrupted("OnOutOfTrack", mRespawnOnOutOfTrack, mRestartOnOutOfTrack);
}

// Respawning takes precedence over restarting, and with neither set the event is only logged. A
// restart while tuning counts as a failed try.
void AITuningDirector::Disrupted(std::string_view event, bool respawn, bool restart) {
    GuiLog.append(event).append(LineBreak);
    if (respawn) {
        RespawnInPlace();
        return;
    }
    if (!restart)
        return;
    const bool tuning = mTuningBehaviour == TuningDirectorBehaviour::eTuning;
    if (tuning)
        Report(false, event);
    // The names are compared as text and must match the handlers' literals; in tuning, a name that
    // matches neither comparison counts as a flip. Leaving the track drops the lap bookkeeping in
    // every kind of run, the other two events only in tuning.
    const bool outOfTrack = event == "OnOutOfTrack";
    if (outOfTrack) {
        mCurrentConfigLapCount = 0;
        mBestConfigLapDataCandidate.reset();
        mMalusTime = 0.0f;
        mRespawnCount = 0;
        mLapTime = Math::MaxFloat;
    }
    if (tuning) {
        (outOfTrack ? mOutOfTrackTriesCount : event == "OnStuck" ? mStuckTriesCount : mFlipTriesCount) += 1;
        mTriesCount += 1;
        mConsecutiveFailsCount += 1;
        if (outOfTrack) {
            mLapTimes.clear();
            ExtendRangesIfDue();
        } else {
            mLapTime = Math::MaxFloat;
            mBestConfigLapDataCandidate.reset();
            ExtendRangesIfDue();
            mLapTimes.clear();
            mMalusTime = 0.0f;
            mRespawnCount = 0;
            mCurrentConfigLapCount = 0;
        }
        // The best values come back before the draw, and a range extension that was due has
        // already been added.
        RestoreBestConfiguration();
        UpdateAIConfiguration();
    }
    RestartVehicle();
}

void AITuningDirector::Report(bool success, std::string_view disruption) {
    if (OnStepJudged.IsEmpty())
        return;
    OnStepJudged.Raise(StepReport{
        .LapTimes = mLapTimes, .Candidate = mBestConfigLapDataCandidate, .Success = success, .Disruption = disruption});
}

// The on-screen log.

void AITuningDirector::DrawGui(UI::ImmediateGui& gui) {
    if (gui.Button(GuiClearRect, "Clear Log", GuiFontSize))
        GuiLog.clear();
    // One line of the log a row, the latest at the bottom, as many as the rectangle holds.
    std::vector<std::string_view> lines;
    // The pieces are views into GuiLog, so the log must not change until they are drawn; the
    // button clears it before the split.
    for (const auto line : std::views::split(std::string_view(GuiLog), LineBreak))
        lines.emplace_back(line.begin(), line.end());
    // Each log entry ends in a line break, which leaves an empty piece at the end.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    // A height of 100 holds 4 rows of 22, so of 10 lines those with index 6 to 9 are drawn.
    const auto rows = static_cast<size_t>(GuiMsgRect.Height / GuiLineHeight);
    const size_t first = lines.size() > rows ? lines.size() - rows : 0;
    for (size_t i = first; i < lines.size(); ++i) {
        const Rect row{GuiMsgRect.X, GuiMsgRect.Y + GuiLineHeight * static_cast<float>(i - first), GuiMsgRect.Width,
                       GuiLineHeight};
        gui.Label(row, lines[i], GuiFontSize, false);
    }
}

} // namespace Orvo::Velmora
