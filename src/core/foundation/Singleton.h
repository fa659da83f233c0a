// The base of every global service: a component that is reached through its class. Nothing makes one on demand; the
// first to wake becomes the instance, and later ones remove themselves.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Utils {

/// What all singletons share, whatever their class.
class SingletonBase : public Component {
public:
    /// The object survives scene changes, and takes over from an instance that woke before it.
    bool IsPersistent = false;

protected:
    /// Also runs on a duplicate that is about to be destroyed.
    virtual void OnAwake() {}

    /// Lives as long as the Runtime, so that a flag held as a Ref to it lasts for exactly one run.
    static Ref<Object> CurrentRun();
};

/// T is the class that names the service. Its subclasses share its instance: `T::Instance().As<Subclass>()`.
template<class T>
class Singleton : public SingletonBase {
public:
    REFLECT_INSIDE(Singleton, SingletonBase) {}

    /// None before the instance has woken and after its end.
    static Ref<T> Instance() { return s_instance; }
    /// True for the rest of the run once any T, even a duplicate, has been destroyed.
    static bool IsDestroy() { return static_cast<bool>(s_applicationIsQuitting); }

    void OnWake() final {
        m_run = CurrentRun();
        if (s_instance && !IsInstance() && !IsPersistent)
            Owner().Destroy();
        else
            s_instance = static_cast<T&>(*this);
        if (IsPersistent)
            Owner().SurviveSceneChanges();
        OnAwake();
    }

    /// An override calls this too.
    void OnDestroy() override {
        s_applicationIsQuitting = m_run;
        if (IsInstance())
            s_instance = nullptr;
    }

private:
    bool IsInstance() const { return s_instance.Identity() == Identity(); }

    static inline Ref<T> s_instance;
    static inline Ref<Object> s_applicationIsQuitting;

    Ref<Object> m_run;
};

} // namespace Orvo::Utils
