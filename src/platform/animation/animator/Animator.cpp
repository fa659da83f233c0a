/*
 * Plays a graph's layers and writes their blended result to the objects below. Prepare builds the
 * parameters, layers and targets once, and the methods that need them call it first, so they work
 * before OnEnable too. Evaluate updates the layers, then writes the pose, then runs the IK pass,
 * which works on the pose just written. Culling can end an update early, and a held pose stops the
 * writing and the IK but not the states.
 */
#include "platform/animation/animator/Animator.h"

#include "platform/animation/AnimationService.h"
#include "platform/graphics/Renderer.h"

namespace Platform {

namespace {

/// By index, since a listener may add or remove components.
template<class Listener>
void ForEachListener(const SceneObject& object, auto call) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = object.Components()[static_cast<std::ptrdiff_t>(i)];
        if (auto* listener = dynamic_cast<Listener*>(&component))
            call(component, *listener);
    }
}

} // namespace

REFLECT_ENUM(Animator::CullingMode, AlwaysAnimate, CullPose, CullEverything);

REFLECT(Animator, Component) {
    FIELD(Graph);
    FIELD(Culling);
    FIELD(UnscaledTime);
    FIELD(KeepStateWhileDisabled);
    METHOD(Play);
}

void Animator::OnEnable() {
    Prepare();
    Runtime::Use<AnimationService>().Animators.Add(*this);
}

void Animator::OnDisable() {
    Runtime::Use<AnimationService>().Animators.Remove(*this);
    // This writes no pose, so the objects stay as they were last posed until a later update.
    if (!KeepStateWhileDisabled)
        Restart();
}

void Animator::Prepare() {
    // The graph is taken once: a Graph assigned after that changes nothing, while one that is
    // still missing is looked for again at the next call.
    if (m_graph || !Graph)
        return;
    m_graph = Graph;
    for (const auto& [name, type] : m_graph->Parameters)
        m_values.push_back({.Id = name, .Type = type});
    for (const AnimatorLayer& layer : m_graph->Layers)
        m_layers.emplace_back(layer);
    FindTargets();
}

void Animator::FindTargets() {
    m_pose.Bind(*this, m_graph->Channels());
    m_figure = GetComponent<Figure>();
    m_renderers = GetComponentsInChildren<Renderer>(true);
}

void Animator::Restart() {
    // The velocity goes too, or a damped parameter would set off from 0 with its old speed.
    for (ParameterValue& parameter : m_values)
        parameter.Value = parameter.Velocity = 0.0f;
    for (LayerPlayer& layer : m_layers)
        layer.Restart();
}

void Animator::Rebind() {
    Prepare();
    if (!m_graph)
        return;
    Restart();
    // Or the pose of the moment would be taken for the rest pose.
    m_pose.Reset();
    m_pose.Write();
    FindTargets();
}

std::span<LayerPlayer> Animator::Layers() {
    Prepare();
    return m_layers;
}

ParameterValue* Animator::FindParameter(ParameterId id) {
    Prepare();
    if (const auto found = std::ranges::find(m_values, id, &ParameterValue::Id); found != m_values.end())
        return &*found;
    if (std::ranges::count(m_unknownParameters, id) == 0) {
        m_unknownParameters.push_back(id);
        Log::Warning("{0}: the graph has no parameter with the hash {1}.", Describe(), id.Hash);
    }
    return nullptr;
}

void Animator::SetFloat(ParameterId id, float value) {
    if (ParameterValue* parameter = FindParameter(id)) {
        parameter->Value = value;
        parameter->Velocity = 0.0f;
    }
}

void Animator::SetFloat(ParameterId id, float value, float dampSeconds, float deltaSeconds) {
    if (dampSeconds <= 0.0f)
        return SetFloat(id, value);
    // When no time has passed, as in a paused game, value and velocity stay as they are.
    if (ParameterValue* parameter = FindParameter(id); parameter && deltaSeconds > 0.0f)
        parameter->Value = Math::SmoothDamp(parameter->Value, value, parameter->Velocity, dampSeconds, deltaSeconds);
}

float Animator::GetFloat(ParameterId id) {
    const ParameterValue* parameter = FindParameter(id);
    return parameter ? parameter->Value : 0.0f;
}

void Animator::Play(const std::string& state) {
    // The search stops at the first layer that knows the state, so a name found in two layers
    // plays in the earlier one only. The pose is written at once rather than at the next update,
    // but without an IK pass, and not while it is held.
    if (std::ranges::any_of(Layers(), [&](LayerPlayer& layer) { return layer.Play(*this, state); }))
        WritePose();
    else
        Log::Error("{0}: there is no state \"{1}\" to play.", Describe(), state);
}

std::string_view Animator::StateName(size_t layer) {
    // The call to Layers has to come before m_layers is indexed, as it is what fills the list on
    // first use.
    return layer < Layers().size() ? std::string_view(m_layers[layer].StateName()) : std::string_view();
}

float Animator::NormalizedTime(size_t layer) {
    return layer < Layers().size() ? static_cast<float>(m_layers[layer].Runs()) : 1.0f;
}

Ref<Transform> Animator::Head() {
    Prepare();
    return m_figure ? m_figure->Head : nullptr;
}

void Animator::Evaluate(float seconds) {
    m_updateSeconds = seconds;
    const bool isCulled = Culling != CullingMode::AlwaysAnimate && !IsSeen();
    if (isCulled && Culling == CullingMode::CullEverything)
        return;
    for (LayerPlayer& layer : Layers())
        layer.Update(*this, m_values, seconds);
    // The countdown runs only in culled updates, since IsPoseOverdue is not called in the others.
    // A pose written here gets its IK pass as well.
    if (isCulled && !IsPoseOverdue(seconds))
        return;
    WritePose();
    RunIKPass();
}

bool Animator::IsSeen() const {
    // Without any renderer below it the animator counts as unseen, so both culling modes apply to
    // it all the time. Renderers added later count only after a Rebind, and destroyed ones are
    // passed over.
    return std::ranges::any_of(m_renderers,
                               [](const Ref<Renderer>& renderer) { return renderer && renderer->IsVisible(); });
}

// Visibility is known a frame late. Posing the unseen now and then keeps that one frame from looking wrong, and keeps
// their bounds and their ragdolls' starting pose near the truth.
bool Animator::IsPoseOverdue(float seconds) {
    constexpr float CulledPoseInterval = 0.5f;
    // Starting from 0, the first culled update poses at once. With updates of 0.125 s, the next
    // pose then comes on the fourth one after it.
    m_secondsToCulledPose -= seconds;
    if (m_secondsToCulledPose > 0.0f)
        return false;
    m_secondsToCulledPose = CulledPoseInterval;
    return true;
}

void Animator::WritePose() {
    if (m_isPoseHeld)
        return;
    if (m_figure)
        m_figure->Relax();
    // Each pose is built afresh, with the layers added in the graph's order.
    m_pose.Reset();
    for (const LayerPlayer& layer : m_layers)
        layer.AddTo(m_pose, m_values);
    m_pose.Write();
}

void Animator::RunIKPass() {
    if (m_isPoseHeld || !m_figure)
        return;
    // Cleared first, so that a request lasts for one pass and has to be made again in each. The
    // listeners on the object come before the states' behaviours, which can therefore change what
    // the listeners asked for, and Solve has to wait for both.
    m_ik = {};
    ForEachListener<IKPassListener>(Owner(), [](const Component& component, IKPassListener& listener) {
        if (component.IsEnabled())
            listener.OnIKPass();
    });
    for (const LayerPlayer& layer : m_layers)
        layer.Notify(*this, &StateBehaviour::OnStateIKPass);
    m_figure->Solve(m_ik);
}

void Animator::RaiseClipEvent(const std::string& text) {
    // Disabled components get the text as well, unlike in the IK pass.
    ForEachListener<ClipEventListener>(
        Owner(), [&](const Component&, ClipEventListener& listener) { listener.HandleEvent(text); });
}

} // namespace Platform
