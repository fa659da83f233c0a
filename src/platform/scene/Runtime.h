// The frame loop and the services that take part in it. One Runtime exists at a time, and all of it runs on the
// thread that made it.
#pragma once

#include "platform/scene/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class RuntimeSettings;

/// The moments of a frame at which services work, in order. What the runtime does between them is noted.
enum class FramePhase {
    Input,           ///< Then posted calls, then scene loads.
    Loading,         ///< Asynchronous loads complete.
    BeforeFixedStep, ///< Then OnFixedStep. This and the next come once for each fixed step.
    Physics,
    Interpolation, ///< Then OnFrame, then steps.
    Timelines,
    Animation, ///< Then OnLateFrame.
    CameraRig,
    Audio,
    Layout,
    Cameras,
    Interface,
    Present, ///< Then end-of-frame steps, then destruction.
};

/// A part of the platform of which there is one for each Runtime: the physics world, the mixer, the asset store.
/// It is made on first use, with its back end for tests, unless the application has installed one before that.
/// Services end after all scenes and assets, the latest made first.
class Service : public Object {
public:
    virtual void OnPhase(FramePhase /*phase*/) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static bool Exists() { return s_current != nullptr; }
    /// Throws when there is none.
    static Runtime& Current();

    /// Takes over the layer names, the order of classes and the fixed step.
    void Configure(const RuntimeSettings& settings);

    /// Runs one frame that lasted `realSeconds`.
    void RunFrame(double realSeconds);

    /// The service T, made now if there is none.
    template<std::derived_from<Service> T>
    static T& Use() {
        if (!s_service<T>) [[unlikely]]
            Install<T>();
        return *s_service<T>;
    }
    /// Null when T was never used, or has ended: for destructors.
    template<std::derived_from<Service> T>
    static T* Find() {
        return s_service<T>;
    }
    /// Makes the service T, or a subclass to stand for it, ahead of its first use.
    template<std::derived_from<Service> T, std::derived_from<T> Concrete = T, class... Args>
    static Concrete& Install(Args&&... args) {
        if (s_service<T>)
            throw std::logic_error(TypeName(typeid(T)) + " is already in use");
        const auto service = std::make_shared<Concrete>(std::forward<Args>(args)...);
        Current().m_services.push_back({service, [] { s_service<T> = nullptr; }});
        s_service<T> = service.get();
        return *service;
    }

    /// Runs a call on the main thread at the start of the next frame. Any thread may ask; without a Runtime the call is
    /// dropped.
    static void Post(std::function<void()> call);

    bool HasFocus() const { return m_focused; }
    /// Tells the components, on a change.
    void SetFocus(bool focused);

    /// Asks the application to end after this frame.
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }
    /// Raised when the system warns that memory is running out, before it ends programs to free some.
    Signal<> OnLowMemory;
    /// What the program returns when it ends: EXIT_SUCCESS unless a failure that the player was shown still stands.
    int ExitCode() const { return m_exitCode; }
    void SetExitCode(int code) { m_exitCode = code; }
    /// True while the Runtime is taking everything down.
    bool IsShuttingDown() const { return m_shuttingDown; }

private:
    struct InstalledService {
        std::shared_ptr<Service> Instance;
        void (*Forget)();
    };

    void RunPhase(FramePhase phase);
    void RunPostedCalls();
    void RunFixedSteps();

    template<class T>
    static inline T* s_service = nullptr;
    static inline Runtime* s_current = nullptr;

    std::vector<InstalledService> m_services;
    bool m_focused = true;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    bool m_shuttingDown = false;
};

} // namespace Platform
