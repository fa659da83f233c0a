// A proportional-integral-derivative controller. Its owner sets the gains and calls Control once a step.
#pragma once

namespace Orvo::Utils {

class PID {
public:
    PID() = default;
    PID(float pFactor, float iFactor, float dFactor) : m_pFactor(pFactor), m_iFactor(iFactor), m_dFactor(dFactor) {}

    /// Limits the output from now on; the integral is never limited.
    void Clamp(float min, float max);
    /// Forgets the previous error and the integral.
    void Reset();
    /// Returns `control` with the correction added. `timeFrame` is the step, in seconds.
    float Control(float control, float readOutput, float wishedOutput, float timeFrame);

    float m_pFactor = 0.0f;
    float m_iFactor = 0.0f;
    float m_dFactor = 0.0f; ///< Multiplies the rate at which the error falls, so a negative gain damps.

private:
    bool m_derivativeLastValid = false;
    float m_derivativeLastDelta = 0.0f; ///< The previous error.
    float m_integrativeAmount = 0.0f;   ///< Error times seconds.
    bool m_clamp = false;
    float m_lowerLimit = 0.0f;
    float m_upperLimit = 0.0f;
};

} // namespace Orvo::Utils
