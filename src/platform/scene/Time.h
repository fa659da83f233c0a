// The clocks of the frame loop, in seconds. They advance only by what the loop is told, so a run can be replayed.
#pragma once

namespace Platform {

class Time {
public:
    /// Scaled. Inside a fixed step it is the fixed step's length.
    static float Delta() { return s_state.InFixedStep ? s_state.FixedDelta : s_state.Delta; }
    static float UnscaledDelta() { return s_state.UnscaledDelta; }
    /// The scaled frame time, averaged over the last few frames.
    static float SmoothDelta() { return s_state.SmoothDelta; }

    static float FixedDelta() { return s_state.FixedDelta; }
    static void SetFixedDelta(float seconds);

    /// Game time: scaled, and inside a fixed step that step's own.
    static float Now() { return static_cast<float>(PreciseNow()); }
    static double PreciseNow() { return s_state.InFixedStep ? s_state.FixedNow : s_state.Now; }
    static float FixedNow() { return static_cast<float>(s_state.FixedNow); }
    /// Since start-up, whatever the time scale.
    static float RealNow() { return static_cast<float>(s_state.RealNow); }
    static double PreciseRealNow() { return s_state.RealNow; }

    /// At 0 no fixed step runs and Delta() is 0. A change shows from the next frame.
    static float Scale() { return s_state.Scale; }
    static void SetScale(float scale);

    static int FrameCount() { return s_state.FrameCount; }
    static int FixedStepCount() { return s_state.FixedStepCount; }
    static bool InFixedStep() { return s_state.InFixedStep; }
    /// How far the frame lies between the latest fixed step and the next, 0 to 1.
    static float FixedStepFraction();

private:
    friend class Runtime;

    struct State {
        double Now = 0.0;
        double FixedNow = 0.0;
        double RealNow = 0.0;
        float Delta = 0.0f;
        float UnscaledDelta = 0.0f;
        float SmoothDelta = 0.0f;
        float FixedDelta = 0.01f;
        float Scale = 1.0f;
        int FrameCount = 0;
        int FixedStepCount = 0;
        bool InFixedStep = false;
    };

    static void BeginFrame(double realSeconds);
    /// False when the fixed steps have caught up with the frame.
    static bool BeginFixedStep();

    static State s_state;
};

} // namespace Platform
