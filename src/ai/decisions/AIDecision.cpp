/*
 * Joins a list of tests into one condition by "and" or "or", and passes them the sensors that the
 * decision holds. Init gathers the sensors that the tests ask for, and the sensors must be in
 * place before EnableDecision, since tests may look theirs up there.
 */
#include "ai/decisions/AIDecision.h"

#include "ai/mind/AIMind.h"

namespace Orvo::Velmora {

REFLECT(AIDecisionTest, AIMindComponent) {
    FIELD(mIsNot);
}

REFLECT_ENUM(AIDecision::DecisionBoolean, eAnd, eOr);

REFLECT(AIDecision, AISensorsListener) {
    FIELD(mDecisionBoolean);
    FIELD(mTransitionName);
    FIELD(mDecisionTests);
}

void AIDecisionTest::Init(AIMind& mind) {
    mMind = mind;
    OnInit();
}

void AIDecision::Init(AIMind& mind) {
    mMind = mind;
    for (const Ref<AIDecisionTest>& test : mDecisionTests) {
        // A test declares its sensors in its OnInit, so its list is complete only after this call.
        test->Init(mind);
        for (const ObjectId sensorId : test->SensorsDependenciesIds())
            AddDependency(sensorId);
    }
}

void AIDecision::EnableDecision() {
    for (const Ref<AIDecisionTest>& test : mDecisionTests)
        test->EnableTest(mSensors);
}

void AIDecision::Reset() {
    mSensors.clear();
    for (const Ref<AIDecisionTest>& test : mDecisionTests)
        test->Reset();
}

bool AIDecision::CheckDecision(float deltaTime) {
    const auto holds = [&](const Ref<AIDecisionTest>& test) { return test->DoTest(deltaTime, mSensors); };
    // Without tests, "and" holds at once and "or" never does.
    return mDecisionBoolean == DecisionBoolean::eAnd ? std::ranges::all_of(mDecisionTests, holds)
                                                     : std::ranges::any_of(mDecisionTests, holds);
}

} // namespace Orvo::Velmora
