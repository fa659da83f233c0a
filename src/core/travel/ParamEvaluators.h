// Lets a graph branch on the travel parameters of the current scene configuration.
#pragma once

#include "core/travel/SceneData.h"
#include "core/travel/SceneSystem.h"
#include "platform/device/Log.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class IParamEvaluator {
public:
    virtual ~IParamEvaluator() = default;

    virtual const std::string& GetParamName() const = 0;
    /// Empty when the bundle does not match.
    virtual FsmEvent Evaluate(const ParametersBundle& inBundle) const = 0;
};

enum class ParamOperator { Equals, Greater, Less };

/// Compares the stored value, which is none when it is of another type, with its own.
template<class T>
class BaseParamEvaluator : public IParamEvaluator {
public:
    using Operator = ParamOperator;
    using Operand = std::optional<T>;

    REFLECT_INSIDE(BaseParamEvaluator, void) {
        FIELD(Event);
        FIELD(ParamName);
        FIELD(Value);
        FIELD(Op);
    }

    const std::string& GetParamName() const override { return ParamName; }
    FsmEvent Evaluate(const ParametersBundle& inBundle) const override {
        return inBundle.Has(ParamName) && Matches(inBundle.Get<T>(ParamName)) ? Event : FsmEvent();
    }

    FsmEvent Event;
    std::string ParamName;
    Operand Value;
    Operator Op = Operator::Equals;

protected:
    virtual bool EqualsOperator(const Operand&, const Operand&) const { return false; }
    virtual bool GreaterOperator(const Operand&, const Operand&) const { return false; }
    virtual bool LessOperator(const Operand&, const Operand&) const { return false; }

private:
    bool Matches(const Operand& stored) const {
        switch (Op) {
        case Operator::Equals: return EqualsOperator(stored, Value);
        case Operator::Greater: return GreaterOperator(stored, Value);
        case Operator::Less: return LessOperator(stored, Value);
        }
        return false;
    }
};

class StringParamEvaluator final : public BaseParamEvaluator<std::string> {
protected:
    bool EqualsOperator(const Operand& a, const Operand& b) const override { return a == b; }
};

/// Sends the event of the first evaluator that matches.
template<std::derived_from<IParamEvaluator> TParamsEvaluator>
class EvaluateParamsFsmAction : public FsmAction {
public:
    REFLECT_INSIDE(EvaluateParamsFsmAction, FsmAction) {
        FIELD(Evaluators);
        FIELD(RemoveParamsAfterEvaluation);
    }

    void OnEnter() override {
        const Ref<SceneSystem> scenes = SceneSystem::Instance();
        if (!scenes || !scenes->SceneConfiguration) {
            // Nothing to decide on: the graph goes on by its Finished transition rather than wait for ever.
            Log::Error("{0}: there is no scene configuration whose parameters to evaluate, so no event is sent",
                       Owner().Path());
            Finish();
            return;
        }
        ParametersBundle& bundle = scenes->SceneConfiguration->Parameters;
        FsmEvent event;
        for (const TParamsEvaluator& evaluator : Evaluators)
            if ((event = evaluator.Evaluate(bundle)))
                break;
        if (RemoveParamsAfterEvaluation)
            for (const TParamsEvaluator& evaluator : Evaluators)
                bundle.Remove(evaluator.GetParamName());
        Finish(event);
    }

    std::vector<TParamsEvaluator> Evaluators;
    bool RemoveParamsAfterEvaluation = true; ///< The keys of all evaluators, not only of the one that matched.
};

class StringEvaluateParamsFsmAction final : public EvaluateParamsFsmAction<StringParamEvaluator> {};

} // namespace Orvo::Velmora
