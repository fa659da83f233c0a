// The learning toolkit that the training agent speaks to: agents, their episodes, observations, continuous actions
// and rewards, the environment steps and averaged statistics. It is our own small stand-in for an outside trainer,
// and none is connected to the game: without a trainer every step takes an agent's heuristic actions; a trainer in
// the same process (InProcessTrainer, or a test's own) takes its observations and decides its actions.
//
// An environment step, for every enabled agent in the order they were enabled: the first step of an episode begins it
// (OnEpisodeBegin), then the agent's observations are collected and its actions decided and received. EndEpisode
// hands the reward to the trainer and begins the next episode at once. The agent never asks for a decision of its
// own: each step observes and acts. Main thread only.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

#include <map>
#include <span>

namespace Orvo::Velmora {

class LearningAgent;

/// What decides an agent's actions, in place of its heuristic.
class LearningTrainer {
public:
    virtual ~LearningTrainer() = default;
    /// As many actions as the span holds, from the observations.
    virtual void Decide(const LearningAgent& agent, std::span<const float> observations, std::span<float> actions) = 0;
    virtual void EpisodeEnded(const LearningAgent& /*agent*/, float /*reward*/) {}
};

class LearningAcademy {
public:
    static LearningAcademy& Instance();

    /// Without automatic stepping, the agents step only when EnvironmentStep is called.
    void SetAutomaticSteppingEnabled(bool enabled) { m_automaticStepping = enabled; }
    bool AutomaticSteppingEnabled() const { return m_automaticStepping; }
    void EnvironmentStep();
    /// Steps since the trainer connected or went (the environment's reset).
    int StepCount() const { return m_stepCount; }
    int TotalStepCount() const { return m_totalStepCount; }

    void Connect(std::shared_ptr<LearningTrainer> trainer);
    void Disconnect() { Connect(nullptr); }
    bool IsCommunicatorOn() const { return m_trainer != nullptr; }

    /// Kept as the mean of every value recorded under the name.
    void RecordStatistic(const std::string& name, float value);
    /// NaN for a name never recorded.
    float Statistic(const std::string& name) const;
    int StatisticCount(const std::string& name) const;
    void ClearStatistics() { m_statistics.clear(); }
    /// As at the program's start: no trainer, no steps, no statistics, automatic stepping on.
    void Reset();

private:
    friend class LearningAgent;
    struct Mean {
        double Sum = 0.0;
        int Count = 0;
    };

    void StepAgent(LearningAgent& agent);

    bool m_automaticStepping = true;
    int m_stepCount = 0;
    int m_totalStepCount = 0;
    std::shared_ptr<LearningTrainer> m_trainer;
    std::vector<Ref<LearningAgent>> m_agents;
    std::map<std::string, Mean, std::less<>> m_statistics;
};

/// The observations of one step, in the order added.
class LearningObservations {
public:
    void AddObservation(float value) { Values.push_back(value); }
    std::vector<float> Values;
};

/// The agent base: a component whose subclass observes, acts and is rewarded.
class LearningAgent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnEpisodeBegin() {}
    virtual void CollectObservations(LearningObservations& /*sensor*/) {}
    virtual void OnActionReceived(std::span<const float> /*actions*/) {}
    /// The actions taken without a trainer; zeros unless the subclass writes them.
    virtual void Heuristic(std::span<float> /*actions*/) {}

    void SetReward(float reward) { m_reward = reward; }
    void AddReward(float reward) { m_reward += reward; }
    float Reward() const { return m_reward; }
    /// Hands the reward to the trainer and begins the next episode.
    void EndEpisode();
    int CompletedEpisodes() const { return m_completedEpisodes; }
    /// Steps of the running episode.
    int EpisodeStepCount() const { return m_episodeSteps; }

    int ContinuousActionsCount = 0; ///< The size of the action vector.

private:
    friend class LearningAcademy;

    bool m_episodeBegun = false;
    float m_reward = 0.0f;
    int m_completedEpisodes = 0;
    int m_episodeSteps = 0;
};

/// A trainer for runs without an outside one: a random search that tries actions drawn uniformly in 0..1 for an
/// episode and keeps the set of the best reward, drawing near it once it has one.
class InProcessTrainer final : public LearningTrainer {
public:
    explicit InProcessTrainer(uint64_t seed) : m_state(seed | 1u) {}
    void Decide(const LearningAgent& agent, std::span<const float> observations, std::span<float> actions) override;
    void EpisodeEnded(const LearningAgent& agent, float reward) override;

    float Spread = 0.15f; ///< How far a try lies from the best set, in the 0..1 of an action.
    int Decisions = 0;
    std::vector<float> Rewards;
    std::vector<float> LastObservations;
    std::vector<float> BestActions;
    float BestReward = -Math::MaxFloat;

private:
    float Next();

    uint64_t m_state;
    std::vector<float> m_tried;
};

} // namespace Orvo::Velmora
