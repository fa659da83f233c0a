// Resumable steps: work that spans frames, written top to bottom as a coroutine.
//
// A Step does nothing until it is started on a component (StartStep) or awaited by another step. Either runs it at
// once, to its first wait; an awaiting parent goes on in the very frame in which the child ends. Take parameters by
// value, since the caller's may be gone by the next frame. A step that is a method of an Object pins that object.
#pragma once

#include "platform/reflect/Object.h"
#include "platform/scene/Recycled.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace Platform {

class RunningStep;

/// The base of everything that a step can wait for. It lives in the waiting step's frame.
class Wait {
public:
    enum class Moment { Frame, EndOfFrame, FixedStep };

    explicit Wait(Moment moment = Moment::Frame) : ResumeAt(moment) {}
    virtual ~Wait() = default;

    /// Asked once a frame, from the frame after the wait began.
    virtual bool IsOver() { return true; }

    bool await_ready() { return false; }
    template<class Promise>
    void await_suspend(std::coroutine_handle<Promise> step) {
        Park(*step.promise().Run, step);
    }
    void await_resume() {}

    Moment ResumeAt;

private:
    void Park(RunningStep& run, std::coroutine_handle<> step);
};

struct [[nodiscard]] NextFrame : Wait {};

/// After everything is drawn, before objects are destroyed.
struct [[nodiscard]] EndOfFrame : Wait {
    EndOfFrame() : Wait(Moment::EndOfFrame) {}
};

/// After the physics of the next fixed step.
struct [[nodiscard]] NextFixedStep : Wait {
    NextFixedStep() : Wait(Moment::FixedStep) {}
};

/// In game time, which stands still at time scale 0.
class [[nodiscard]] WaitSeconds : public Wait {
public:
    explicit WaitSeconds(double seconds);
    bool IsOver() override;

private:
    double m_end;
};

class [[nodiscard]] WaitRealSeconds : public Wait {
public:
    explicit WaitRealSeconds(double seconds);
    bool IsOver() override;

private:
    double m_end;
};

/// Does not wait at all when the predicate already holds.
template<std::invocable Predicate>
class [[nodiscard]] WaitUntil : public Wait {
public:
    explicit WaitUntil(Predicate predicate) : m_predicate(std::move(predicate)) {}
    bool IsOver() override { return static_cast<bool>(m_predicate()); }
    bool await_ready() { return IsOver(); }

private:
    Predicate m_predicate;
};

template<std::invocable Predicate>
[[nodiscard]] auto WaitWhile(Predicate predicate) {
    return WaitUntil([predicate = std::move(predicate)]() mutable { return !predicate(); });
}

/// A started step. Awaiting it waits for its end; dropping it lets the step run on.
class StepHandle {
public:
    StepHandle() = default;
    explicit StepHandle(std::weak_ptr<RunningStep> run) : m_run(std::move(run)) {}

    /// False once the step has ended or was stopped, which may be before the call that starts it returns.
    bool IsRunning() const;
    /// From inside the step itself, this takes effect at its next wait.
    void Stop();

    auto operator co_await() const {
        return WaitWhile([handle = *this] { return handle.IsRunning(); });
    }

private:
    std::weak_ptr<RunningStep> m_run;
};

namespace Detail {

struct StepPromiseBase {
    struct FinalAwaiter : std::suspend_always {
        template<class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> step) noexcept {
            return step.promise().Continue(step.promise().Parent);
        }
    };

    /// Frames are of recycled memory, so that a step started each time something happens allocates nothing.
    static void* operator new(size_t size) { return Recycled::Take(size); }
    static void operator delete(void* frame, size_t size) noexcept { Recycled::Give(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { Exception = std::current_exception(); }

    /// `next`, unless there is none or the whole step has been stopped.
    std::coroutine_handle<> Continue(std::coroutine_handle<> next) const noexcept;

    RunningStep* Run = nullptr;
    std::coroutine_handle<> Parent;
    std::exception_ptr Exception;
    std::shared_ptr<const Object> Pinned;
};

template<class T>
struct StepResult : StepPromiseBase {
    void return_value(T value) { Value.emplace(std::move(value)); }
    std::optional<T> Value;
};

template<>
struct StepResult<void> : StepPromiseBase {
    void return_void() {}
};

} // namespace Detail

/// An exception passes to the awaiting parent; at the top it ends the step and is logged. A default Step ends at once.
template<class T = void>
class [[nodiscard]] Step {
public:
    struct promise_type : Detail::StepResult<T> {
        promise_type() = default;
        template<class Self>
            requires std::derived_from<std::remove_cvref_t<Self>, Object>
        promise_type(Self& self, const auto&...) {
            this->Pinned = self.weak_from_this().lock();
        }
        Step get_return_object() { return Step(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Step() = default;
    Step(Step&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, nullptr)) {}
    Step& operator=(Step other) noexcept {
        std::swap(m_coroutine, other.m_coroutine);
        return *this;
    }
    ~Step() {
        if (m_coroutine)
            m_coroutine.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(m_coroutine); }

    bool await_ready() const { return !m_coroutine; }
    template<class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        m_coroutine.promise().Run = parent.promise().Run;
        m_coroutine.promise().Parent = parent;
        return m_coroutine.promise().Continue(m_coroutine);
    }
    T await_resume() {
        if (m_coroutine && m_coroutine.promise().Exception)
            std::rethrow_exception(m_coroutine.promise().Exception);
        if constexpr (!std::is_void_v<T>) {
            if (!m_coroutine)
                ThrowMissingReference(typeid(Step*));
            return std::move(*m_coroutine.promise().Value);
        }
    }

private:
    friend class RunningStep;

    explicit Step(std::coroutine_handle<promise_type> coroutine) : m_coroutine(coroutine) {}

    std::coroutine_handle<promise_type> m_coroutine;
};

/// The step of a coroutine lambda, with the lambda and its captures kept alive for as long as it runs.
template<std::invocable Function>
Step<> StepOf(Function function) {
    co_await function();
}

/// Starts a step that belongs to no component, and so runs until it ends or is stopped.
StepHandle StartDetachedStep(Step<> step);

} // namespace Platform
