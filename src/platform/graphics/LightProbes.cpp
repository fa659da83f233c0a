/*
 * Keeps the number of rebuild requests in one counter shared by the whole program, which nothing
 * resets.
 */
#include "platform/graphics/LightProbes.h"

namespace Platform {

REFLECT(LightProbeGroup, Component) {
    FIELD(ProbePositions);
}

namespace {

int s_requests = 0;

} // namespace

void LightProbes::TetrahedralizeAsync() {
    ++s_requests;
}

int LightProbes::TetrahedralizeRequests() {
    return s_requests;
}

} // namespace Platform
