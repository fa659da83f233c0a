/*
 * Steps the registered agents through observing, deciding and acting, and reports each finished
 * episode to the trainer, if one is connected. Agents join the academy's list when enabled and
 * leave it when disabled, and a step touches only that list. StepAgent begins an agent's first
 * episode; after that EndEpisode begins the next one itself. The in-process trainer holds one
 * action set for a whole episode, because only the reward at the end tells how good the set was.
 */
#include "ai/tools/LearningToolkit.h"

namespace Orvo::Velmora {

REFLECT(LearningAgent, Component) {
    FIELD(ContinuousActionsCount);
}

LearningAcademy& LearningAcademy::Instance() {
    static LearningAcademy academy;
    return academy;
}

void LearningAcademy::EnvironmentStep() {
    ++m_stepCount;
    ++m_totalStepCount;
    std::erase_if(m_agents, [](const Ref<LearningAgent>& agent) { return !agent; });
    // An agent may end or enable others while it steps.
    const std::vector<Ref<LearningAgent>> agents = m_agents;
    // An agent disabled earlier in this step is skipped at its turn, and one enabled during it is
    // not in the copy and waits for the next step.
    for (const Ref<LearningAgent>& agent : agents)
        if (agent && agent->IsEnabled())
            StepAgent(*agent);
}

void LearningAcademy::StepAgent(LearningAgent& agent) {
    if (!agent.m_episodeBegun) {
        agent.m_episodeBegun = true;
        agent.m_episodeSteps = 0;
        agent.OnEpisodeBegin();
    }
    ++agent.m_episodeSteps;
    LearningObservations observations;
    agent.CollectObservations(observations);
    // A negative count gives an empty vector instead of a huge size.
    std::vector<float> actions(static_cast<size_t>(std::max(agent.ContinuousActionsCount, 0)), 0.0f);
    if (m_trainer)
        m_trainer->Decide(agent, observations.Values, actions);
    else
        agent.Heuristic(actions);
    agent.OnActionReceived(actions);
}

void LearningAcademy::Connect(std::shared_ptr<LearningTrainer> trainer) {
    m_trainer = std::move(trainer);
    m_stepCount = 0;
}

void LearningAcademy::Reset() {
    m_automaticStepping = true;
    m_stepCount = 0;
    m_totalStepCount = 0;
    m_trainer = nullptr;
    m_statistics.clear();
}

void LearningAcademy::RecordStatistic(const std::string& name, float value) {
    Mean& mean = m_statistics[name];
    mean.Sum += value;
    ++mean.Count;
}

float LearningAcademy::Statistic(const std::string& name) const {
    const auto found = m_statistics.find(name);
    if (found == m_statistics.end() || found->second.Count == 0)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(found->second.Sum / found->second.Count);
}

int LearningAcademy::StatisticCount(const std::string& name) const {
    const auto found = m_statistics.find(name);
    return found == m_statistics.end() ? 0 : found->second.Count;
}

void LearningAgent::OnEnable() {
    std::vector<Ref<LearningAgent>>& agents = LearningAcademy::Instance().m_agents;
    if (std::ranges::find(agents, Ref<LearningAgent>(this)) == agents.end())
        agents.emplace_back(this);
}

void LearningAgent::OnDisable() {
    std::erase(LearningAcademy::Instance().m_agents, Ref<LearningAgent>(this));
}

void LearningAgent::EndEpisode() {
    if (const std::shared_ptr<LearningTrainer>& trainer = LearningAcademy::Instance().m_trainer)
        trainer->EpisodeEnded(*this, m_reward);
    ++m_completedEpisodes;
    m_reward = 0.0f;
    m_episodeSteps = 0;
    // Keeps the next StepAgent from calling OnEpisodeBegin a second time.
    m_episodeBegun = true;
    OnEpisodeBegin();
}

// The in-process trainer.

float InProcessTrainer::Next() {
    // xorshift64*: the same seed tries the same sets.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    // The top 24 bits of the product fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>((m_state * 2685821657736338717ull) >> 40) / static_cast<float>(1u << 24);
}

void InProcessTrainer::Decide(const LearningAgent&, std::span<const float> observations, std::span<float> actions) {
    ++Decisions;
    LastObservations.assign(observations.begin(), observations.end());
    // The set is empty when an episode starts, so it is drawn once and then repeated until
    // EpisodeEnded clears it. With a best value of 0.95, a Spread of 0.15 and a draw of 0.9, the
    // try is 0.95 + 0.8 * 0.15 = 1.07, clamped to 1.
    if (m_tried.size() != actions.size()) {
        m_tried.resize(actions.size());
        for (size_t i = 0; i < actions.size(); ++i) {
            const float draw = Next();
            m_tried[i] = BestActions.size() == actions.size()
                             ? std::clamp(BestActions[i] + (2.0f * draw - 1.0f) * Spread, 0.0f, 1.0f)
                             : draw;
        }
    }
    std::ranges::copy(m_tried, actions.begin());
}

void InProcessTrainer::EpisodeEnded(const LearningAgent&, float reward) {
    Rewards.push_back(reward);
    // An episode that ended before any decision has no set to keep, whatever its reward.
    if (reward > BestReward && !m_tried.empty()) {
        BestReward = reward;
        BestActions = m_tried;
    }
    m_tried.clear();
}

} // namespace Orvo::Velmora
