/*
 * Drives each frame through a fixed sequence of service phases, component hooks and resumed steps,
 * and owns the services from construction to teardown. Calls from other threads wait in a locked
 * mailbox until the frame loop takes them. Services, posted calls and focus notices run guarded,
 * so that one that throws a standard exception is logged and the rest still run.
 */
#include "platform/scene/Runtime.h"

#include "platform/assets/AssetStore.h"
#include "platform/scene/HookLists.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/StepScheduler.h"

#include <mutex>

namespace Platform {
namespace {

/// The one meeting point of the main thread and the others.
class Mailbox {
public:
    using Calls = std::vector<std::function<void()>>;

    void Put(std::function<void()> call) {
        // The open flag is tested under the same lock as the push, so no call can slip in once
        // SetOpen(false) has returned.
        const std::scoped_lock lock(m_mutex);
        if (m_open)
            m_calls.push_back(std::move(call));
    }

    Calls Take() {
        const std::scoped_lock lock(m_mutex);
        // The calls are moved out and run without the lock. One that posts another therefore does
        // not deadlock, and the new call waits for the next frame.
        return std::exchange(m_calls, {});
    }

    void SetOpen(bool open) {
        const std::scoped_lock lock(m_mutex);
        m_open = open;
    }

private:
    std::mutex m_mutex;
    Calls m_calls;
    bool m_open = false;
};

Mailbox mailbox;

// The description is asked for only after a failure, so the normal path builds no string.
void RunGuarded(auto work, auto describe) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Error("{}: {}", describe(), error.what());
    }
}

} // namespace

REFLECT(RuntimeSettings, DataAsset) {
    FIELD(FixedStep);
    FIELD(Layers);
    FIELD(RunFirst);
    FIELD(RunLast);
}

Runtime::Runtime() {
    if (s_current)
        throw std::logic_error("there is a Runtime already");
    // Set before the first Install, which reaches the service list through Current().
    s_current = this;
    Time::s_state = {};
    mailbox.SetOpen(true);
    // Made first so that they end last: any other service may use them in its destructor.
    Install<AssetStore>();
    Install<HookLists>();
    Install<StepScheduler>();
    Install<SceneList>();
}

Runtime::~Runtime() {
    // Scenes go first, while every service that their components may use still exists. The mailbox
    // is closed before it is emptied, so that nothing is left in it for a later Runtime.
    m_shuttingDown = true;
    Use<SceneList>().UnloadAll();
    Use<StepScheduler>().StopAll();
    mailbox.SetOpen(false);
    mailbox.Take();
    Assets().ReleaseAll();
    while (!m_services.empty()) {
        const InstalledService last = std::move(m_services.back());
        m_services.pop_back();
        // Find<T>() already returns null when the service's destructor runs, because the instance
        // is held by the local until the end of this pass.
        last.Forget();
    }
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!s_current)
        throw std::logic_error("there is no Runtime");
    return *s_current;
}

void Runtime::Configure(const RuntimeSettings& settings) {
    Time::SetFixedDelta(settings.FixedStep);
    Layers::SetNames(settings.Layers);
    Use<HookLists>().SetClassOrder(settings.RunFirst, settings.RunLast);
}

void Runtime::RunFrame(double realSeconds) {
    HookLists& hooks = Use<HookLists>();
    StepScheduler& steps = Use<StepScheduler>();
    Time::BeginFrame(realSeconds);

    RunPhase(FramePhase::Input);
    RunPostedCalls();
    Use<SceneList>().RunRequests();
    RunPhase(FramePhase::Loading);
    hooks.RunPendingStarts();

    RunFixedSteps();
    RunPhase(FramePhase::Interpolation);

    hooks.Run(FrameHook::Frame);
    steps.Resume(Wait::Moment::Frame);
    // A second round, so that starts left pending by the frame hooks and steps come before this
    // frame's timelines and animation.
    hooks.RunPendingStarts();
    RunPhase(FramePhase::Timelines);
    RunPhase(FramePhase::Animation);
    hooks.Run(FrameHook::LateFrame);

    for (const FramePhase phase : {FramePhase::CameraRig, FramePhase::Audio, FramePhase::Layout, FramePhase::Cameras,
                                   FramePhase::Interface, FramePhase::Present})
        RunPhase(phase);

    steps.Resume(Wait::Moment::EndOfFrame);
    Use<SceneList>().DestroyDoomed();
}

void Runtime::RunFixedSteps() {
    // The body may run several times in a frame or not at all, as BeginFixedStep decides.
    while (Time::BeginFixedStep()) {
        RunPhase(FramePhase::BeforeFixedStep);
        Use<HookLists>().Run(FrameHook::FixedStep);
        RunPhase(FramePhase::Physics);
        Use<StepScheduler>().Resume(Wait::Moment::FixedStep);
    }
}

void Runtime::RunPhase(FramePhase phase) {
    // By index, because a service may bring another into use.
    for (size_t i = 0; i < m_services.size(); ++i) {
        // The reference outlasts growth of the list, since the service itself lives behind a
        // shared pointer. A service added during the phase is still reached by it.
        Service& service = *m_services[i].Instance;
        RunGuarded([&] { service.OnPhase(phase); }, [&] { return TypeName(typeid(service)); });
    }
}

void Runtime::Post(std::function<void()> call) {
    mailbox.Put(std::move(call));
}

void Runtime::RunPostedCalls() {
    for (const auto& call : mailbox.Take())
        RunGuarded(call, [] { return "A posted call failed"; });
}

void Runtime::SetFocus(bool focused) {
    // The new state is stored before anyone is told, so HasFocus() agrees with the notice.
    if (focused == std::exchange(m_focused, focused))
        return;
    for (const Ref<Component> component : FindComponents<Component>())
        if (component)
            RunGuarded([&] { component->OnFocusChanged(focused); },
                       [&] { return component ? component->Describe() : "A destroyed component"; });
}

} // namespace Platform
