/*
 * Sums the given control value and the three correction terms. Control keeps the last error and
 * the integral between calls, so each controlled quantity needs its own instance.
 */
#include "core/math/PID.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Utils {

REFLECT(PID) {
    FIELD(m_pFactor);
    FIELD(m_iFactor);
    FIELD(m_dFactor);
}

void PID::Clamp(float min, float max) {
    m_clamp = true;
    m_lowerLimit = min;
    m_upperLimit = max;
}

void PID::Reset() {
    m_derivativeLastValid = false;
    m_derivativeLastDelta = 0.0f;
    m_integrativeAmount = 0.0f;
}

float PID::Control(float control, float readOutput, float wishedOutput, float timeFrame) {
    const float error = wishedOutput - readOutput;
    float output = error * m_pFactor + control;
    // The first call after construction or Reset has no earlier error to compare with, so it skips
    // this term. Later calls need a timeFrame other than 0.
    if (m_derivativeLastValid)
        output += m_dFactor * (m_derivativeLastDelta - error) / timeFrame;
    // This step's error joins the integral only afterwards, so it first counts here in the next
    // call.
    output += m_iFactor * m_integrativeAmount;

    m_derivativeLastDelta = error;
    m_derivativeLastValid = true;
    m_integrativeAmount += error * timeFrame;
    return m_clamp ? Platform::Math::Clamp(output, m_lowerLimit, m_upperLimit) : output;
}

} // namespace Orvo::Utils
