// Clocks that count game time, in seconds, while they are enabled. Each comes as a race data provider, which stops in
// the post-race state, and as a plain component.
#pragma once

#include "platform/math/TimeSpan.h"
#include "platform/scene/CallList.h"
#include "race/providers/BaseRaceDataProvider.h"

namespace Orvo::Velmora {

template<class Base>
class Stopwatch : public Base {
public:
    REFLECT_INSIDE(Stopwatch, Base) {
        FIELD(ElapsedSeconds);
        FIELD(localTimeScale);
    }

    void OnFrame() override { UpdateElapsedSeconds(Time::Delta()); }
    void UpdateElapsedSeconds(float deltaTime) { ElapsedSeconds += localTimeScale * deltaTime; }
    /// In whole milliseconds.
    TimeSpan ElapsedTime() const { return TimeSpan::FromSeconds(ElapsedSeconds); }

    float ElapsedSeconds = 0.0f;
    float localTimeScale = 1.0f;
};

/// Adds calls that are made when the clock passes a limit. A clock that starts at or beyond it never makes them.
template<class Clock>
class WithLimit : public Clock {
public:
    REFLECT_INSIDE(WithLimit, Clock) {
        FIELD(limit);
        FIELD(looping);
        FIELD(limitReachedEvent);
    }

    void OnFrame() override {
        const float previous = this->ElapsedSeconds;
        Clock::OnFrame();
        RaiseLimitReachedIfNeeded(previous);
    }

    bool IsLimitReached(float previousElapsedSeconds) const {
        return previousElapsedSeconds < limit && limit <= this->ElapsedSeconds;
    }
    void RaiseLimitReached() { limitReachedEvent.Invoke(); }

    float limit = 0.0f;
    bool looping = false; ///< Starts over at the limit, as often as that fits into the frame.
    CallList limitReachedEvent;

private:
    void RaiseLimitReachedIfNeeded(float previous) {
        while (IsLimitReached(previous)) {
            RaiseLimitReached();
            if (!looping || limit <= 0.0f)
                return;
            this->ElapsedSeconds -= limit;
        }
    }
};

class RaceTimer : public Stopwatch<BaseRaceDataProvider> {
public:
    void Init(RaceGameState& gameState) override;
    void Uninit() override;

private:
    void OnPostRace() { SetEnabled(false); }
};

class CountdownRaceTimer final : public WithLimit<RaceTimer> {};

class Timer : public Stopwatch<Component> {};
class CountdownTimer final : public WithLimit<Timer> {};

} // namespace Orvo::Velmora
