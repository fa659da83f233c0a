// One layer of one animator as it runs: the current state, and those that are still fading out beneath it.
#pragma once

#include "platform/animation/animator/AnimatorGraph.h"

namespace Platform {

class PoseBuffer;

class LayerPlayer {
public:
    using Behaviours = std::vector<std::shared_ptr<StateBehaviour>>;

    /// Copies the states' behaviours. The layer must outlive the player.
    explicit LayerPlayer(const AnimatorLayer& layer);

    /// Back to the first state, which the next update enters. No behaviour hears of it.
    void Restart();
    /// Jumps to the start of a state. False when the layer has none of that name.
    bool Play(Animator& animator, std::string_view state);
    void Update(Animator& animator, ParameterValues& values, float seconds);
    void AddTo(PoseBuffer& pose, const ParameterValues& values) const;
    /// Calls a hook of the current state's behaviours.
    void Notify(Animator& animator, void (StateBehaviour::*hook)(Animator&)) const;

    const std::string& StateName() const;
    /// How many runs through its motion the current state has made.
    double Runs() const { return m_playing.front().Runs; }
    /// For each state.
    const std::vector<Behaviours>& AllBehaviours() const { return m_behaviours; }

private:
    struct PlayingState {
        size_t Index = 0;
        double Runs = 0.0;
        float Weight = 0.0f; ///< Of one that is fading out: its share of what the current state leaves over.
    };

    void Enter(Animator& animator, size_t state, float fadeSeconds);
    void MakeRoomInFront();
    void Advance(const ParameterValues& values, float seconds);
    void RaiseClipEvents(Animator& animator, const ParameterValues& values);
    const AnimatorTransition* DueTransition(const ParameterValues& values) const;
    const AnimatorState& Current() const { return m_layer->State(m_playing.front().Index); }
    float CurrentWeight() const;

    /// Changes of state in quick succession push the faintest out.
    static constexpr size_t MaxPlaying = 4;

    const AnimatorLayer* m_layer;
    std::vector<Behaviours> m_behaviours;
    std::array<PlayingState, MaxPlaying> m_playing; ///< The current state first, then ever older ones.
    float m_fadeSeconds = 0.0f;
    float m_secondsInState = 0.0f;
    double m_eventsRaisedTo = 0.0; ///< In runs.
    bool m_hasEntered = false;
};

} // namespace Platform
