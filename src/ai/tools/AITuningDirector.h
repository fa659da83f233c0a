// A development tool that searches for good AI settings by letting one AI rider lap a track again and again, and
// judging each configuration by its lap times. It sits on an object of a tuning scene, a race set up for tuning.
//
// The mind rides; the director changes its settings between steps (a step is a few laps of one configuration)
// through the tuning elements on the rider, which hold the tuning parameters; the data collector on the rider tells
// it of laps and of a bike stuck, flipped or off the track. It keeps the best configuration found so far, and goes
// back to it when a changed one does worse. Results stay in memory and in its on-screen log.
//
// While an enabled director exists, tuning elements, collectors and start markers live; the parameters apply when
// their tuning type is the director's. Everything runs on the main thread: laps arrive inside fixed steps.
#pragma once

#include "ai/tools/AITuningConfiguration.h"
#include "ai/tools/AITuningDataCollector.h"
#include "core/foundation/Singleton.h"
#include "platform/math/Bounds.h"

namespace Platform::UI {
class ImmediateGui;
}

namespace Orvo::Velmora {

class AIMind;
class AITuningElement;
class Spline;

class AITuningDirector final : public Singleton<AITuningDirector> {
public:
    enum class TuningDirectorBehaviour { eTuning, eFindBestWorst, eSimpleRun, eTrackSpeed };
    /// Which lap stands for a step: its best, or its worst.
    enum class ThisStepConsideredResult { eBest, eWrost };

    /// What a step of the search came to, for a developer's tools to read before the next step begins.
    struct StepReport {
        std::vector<float> LapTimes; ///< With the malus.
        std::optional<AILapData> Candidate;
        bool Success = false;
        std::string_view Disruption; ///< "OnStuck", "OnFlip" or "OnOutOfTrack" when one ended the step.
    };

    void OnStart() override;
    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RegisterMind(Ref<AIMind> mind) { mMind = mind; }
    void SetSpline(Asset<Velmora::Spline> spline) { mSpline = std::move(spline); }
    void SetConfigurationTestLaps(int newLapCount) { mConfigurationTestLaps = newLapCount; }
    AITuningType MyTuningType() const { return mTuningType; }

    /// Prepares a run once the track line, the rider and its collector are known; until then it looks again.
    void Init();
    /// Abandons the running step and starts again.
    void ForceRestart();
    /// Ends the run; the next frame prepares another.
    void Uninit();

    // The collector's notifications.
    void OnCollectorLapDone(AITuningDataCollector::Nodes& nodes, float lapTime);
    void OnStuck();
    void OnFlip();
    void OnOutOfTrack();

    /// Each element's values from the map, where it has an entry, applied.
    void ApplyConfiguration(const AITuningParametersMap& parameters);
    bool ReadyToTune() const { return mReadyToTune; }
    const std::vector<Ref<AITuningElement>>& TuningElements() const { return mTuningElements; }
    const std::vector<std::shared_ptr<AITuningParameter>>& TuningParameters() const { return mTuningParameters; }
    int TuningParametersCount() const { return mTuningParametersCount; }
    const AITuningParametersMap& BestParameters() const { return mBestparametersMap; }
    const AITuningParametersMap& BaseParameters() const { return mBaseParametersMap; }
    const std::optional<AILapData>& BestConfigLapData() const { return mBestConfigLapData; }
    const std::optional<AILapData>& Candidate() const { return mBestConfigLapDataCandidate; }
    Ref<AITuningDataCollector> DataCollector() const { return mCurrentDataCollector; }

    /// After each step is judged, and after a disruption that ends one; the configuration has not changed yet.
    Signal<const StepReport&> OnStepJudged;

    // Settings.
    TuningDirectorBehaviour mTuningBehaviour = TuningDirectorBehaviour::eTuning;
    AITuningType mTuningType = AITuningType::eBehavioursConfig;
    ThisStepConsideredResult mThisStepConsideredResult = ThisStepConsideredResult::eBest;
    int mConfigurationTestLaps = 3;
    float mMinValidTime = 90.0f; ///< Seconds: a step's lap must be longer to count.
    Ref<AIMind> mMind;
    Asset<Velmora::Spline> mSpline;
    bool mRestartONFlip = true;
    bool mRespawnONFlip = false;
    bool mRestartONStuck = true;
    bool mRespawnONStuck = false;
    bool mRestartOnOutOfTrack = true;
    bool mRespawnOnOutOfTrack = false;
    float mRespawnMalusTime = 5.0f; ///< Seconds added to a lap for each respawn.
    int mMinChangedParamsOnStep = 1;
    int mMaxChangedParamsOnStep = 4;       ///< Excluded.
    bool mMaxChangedIsTotalParams = false; ///< Stored, with no effect: what it should change is open.
    bool mMaxParamsChangedUntilValidBestLap = false;
    int mBeginExtendRangesAfterFailsCount = 100;
    int mExtendRangeEveryFailsCount = 10;
    std::string mConfigurationFolder = "/TuningConfigurations";                 ///< Read by nothing in a run.
    std::string mPerformancesFolder = "/Prefabs/Scriptables/AI/AIPerformances"; ///< Likewise.
    float mDirectorTimeScale = 2.0f;
    float mPsycheTargetTime = 120.0f; ///< Seconds: the lap that ePsycheConfig aims at.
    int m_bestWorstStepsCount = 40;
    Ref<SceneObject> mTuningComponentsRoot;

    // The run, stored for a developer to watch.
    int mCurrentConfigLapCount = 0;
    std::vector<float> mLapTimes;
    float mLapTime = Math::MaxFloat;     ///< The candidate's.
    float mBestLapTime = Math::MaxFloat; ///< The best configuration's.
    int mTriesCount = 0;
    int mSuccessTriesCount = 0;
    int mStuckTriesCount = 0;
    int mOutOfTrackTriesCount = 0;
    int mFlipTriesCount = 0;
    int mTooSplowTriesCount = 0; ///< Steps that did not beat the best.
    int mConsecutiveFailsCount = 0;
    int mExtensionTimes = 0; ///< Range widenings since the last success.
    int mFailsFromLastExtension = 0;
    std::vector<float> m_BestWorstPsycheTimes;

    std::string GuiLog;
    Rect GuiClearRect{100.0f, 180.0f, 200.0f, 40.0f};
    Rect GuiMsgRect{100.0f, 220.0f, 200.0f, 800.0f};

    /// Makes every parameter apply whatever its type. Nothing in the game sets it.
    static inline bool sForceApply = false;

private:
    void FindRider();
    void Subscribe();
    void Unsubscribe();
    void CollectElements();
    void CollectComponents();
    void GiveInitialConfiguration();
    void StoreConfiguration(AITuningParametersMap& target) const;
    void RestoreBestConfiguration();
    void UpdateAIConfiguration();
    void RestartVehicle();
    void RespawnInPlace();

    bool ConsiderLap(const AILapData& lap);
    bool EvaluateLapStats(const AILapData& lap, bool considerBest) const;
    bool BeatsBest(const AILapData& candidate) const;
    void TestStep();
    void ExtendRangesIfDue();
    void TestMeasurement();
    void EvaluateTrackSpeed(AITuningDataCollector::Nodes& nodes);
    void Disrupted(std::string_view event, bool respawn, bool restart);
    void Report(bool success, std::string_view disruption);

    void DrawGui(UI::ImmediateGui& gui);

    bool mReadyToTune = false;
    int mRespawnCount = 0;
    float mMalusTime = 0.0f;
    std::optional<AILapData> mBestConfigLapData;
    std::optional<AILapData> mBestConfigLapDataCandidate;
    AITuningParametersMap mBestparametersMap;
    AITuningParametersMap mBaseParametersMap;
    std::vector<Ref<AITuningElement>> mTuningElements;
    std::vector<std::shared_ptr<AITuningParameter>> mTuningParameters;
    int mTuningParametersCount = 0;
    std::vector<Ref<AITuningComponentBase>> mTuningComponents;
    Ref<AITuningStartPosition> mTuningStartPosition;
    Ref<AITuningDataCollector> mCurrentDataCollector;
    int m_bestWorstIndex = 0;
    bool mIsMisuringFinished = false;
};

} // namespace Orvo::Velmora
