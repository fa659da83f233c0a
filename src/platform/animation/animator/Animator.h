// Plays an AnimatorGraph on the objects below it, once a frame, between OnFrame and OnLateFrame: first the states
// and their behaviours, then the pose, then the IK pass of the Figure on the same object, if there is one.
#pragma once

#include "platform/animation/animator/LayerPlayer.h"
#include "platform/animation/animator/PoseBuffer.h"
#include "platform/animation/figure/Figure.h"

namespace Platform {

class Renderer;

class Animator final : public Component {
public:
    /// What is left out while no camera has drawn any renderer below the animator.
    /// CullPose keeps the states going and writes the pose only twice a second.
    enum class CullingMode { AlwaysAnimate, CullPose, CullEverything };

    void OnEnable() override;
    void OnDisable() override;

    // A parameter that the graph does not declare reads as 0; using it logs a warning, once.
    void SetFloat(ParameterId id, float value);
    /// Moves the value smoothly, taking about `dampSeconds` to arrive. To be called every frame.
    void SetFloat(ParameterId id, float value, float dampSeconds, float deltaSeconds);
    void SetInteger(ParameterId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetBool(ParameterId id, bool value) { SetFloat(id, value ? 1.0f : 0.0f); }
    void SetTrigger(ParameterId id) { SetBool(id, true); }
    float GetFloat(ParameterId id);
    int GetInteger(ParameterId id) { return Math::RoundToInt(GetFloat(id)); }
    bool GetBool(ParameterId id) { return GetFloat(id) != 0.0f; }

    /// Jumps to the start of a state of any layer, and shows it. An unknown name is an error in the log.
    void Play(const std::string& state);
    /// Clears the parameters, goes back to the first states, and finds the animated objects and renderers anew.
    void Rebind();
    /// Advances at once, in addition to the update of each frame. With 0 it only brings the pose up to date.
    void Evaluate(float seconds);
    /// The seconds by which the update in progress advances, for the behaviours that count time.
    float UpdateSeconds() const { return m_updateSeconds; }

    /// Empty when there is no such layer.
    std::string_view StateName(size_t layer = 0);
    /// Runs through the current state's motion; it goes on past 1. Without such a layer it is 1, so no wait is endless.
    float NormalizedTime(size_t layer = 0);

    /// This animator's copies, of all states, in written order.
    template<class T>
    std::vector<Ref<T>> GetBehaviours() {
        std::vector<Ref<T>> found;
        for (const LayerPlayer& layer : Layers())
            for (const auto& behaviour : layer.AllBehaviours() | std::views::join)
                if (T* match = dynamic_cast<T*>(behaviour.get()))
                    found.emplace_back(match);
        return found;
    }
    template<class T>
    Ref<T> GetBehaviour() {
        const std::vector<Ref<T>> found = GetBehaviours<T>();
        return found.empty() ? nullptr : found.front();
    }

    /// To be filled in during the IK pass, which begins with every weight at 0.
    IKRequest& IK() { return m_ik; }
    /// None without a figure. The IK pass may turn it: the next pose starts afresh.
    Ref<Transform> Head();

    /// While held the states go on, but the objects are left to whatever moves them instead, such as a ragdoll.
    void HoldPose(bool held) { m_isPoseHeld = held; }

    Asset<AnimatorGraph> Graph; ///< Read at the first use.
    CullingMode Culling = CullingMode::AlwaysAnimate;
    bool UnscaledTime = false;
    bool KeepStateWhileDisabled = false; ///< Otherwise disabling clears the parameters and restarts the layers.

private:
    friend class LayerPlayer;

    /// Other components may call before this one has woken, so everything is set up on first use.
    void Prepare();
    void FindTargets();
    void Restart();
    std::span<LayerPlayer> Layers();
    ParameterValue* FindParameter(ParameterId id);
    bool IsSeen() const;
    bool IsPoseOverdue(float seconds);
    void WritePose();
    void RunIKPass();
    void RaiseClipEvent(const std::string& text);

    Asset<AnimatorGraph> m_graph;
    ParameterValues m_values;
    std::vector<ParameterId> m_unknownParameters;
    std::vector<LayerPlayer> m_layers;
    PoseBuffer m_pose;
    IKRequest m_ik;
    Ref<Figure> m_figure;
    std::vector<Ref<Renderer>> m_renderers;
    float m_secondsToCulledPose = 0.0f;
    float m_updateSeconds = 0.0f;
    bool m_isPoseHeld = false;
};

} // namespace Platform
