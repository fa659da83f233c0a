/*
 * Registers the text evaluator and its action for reflection; their fields are declared in the
 * base templates.
 */
#include "core/travel/ParamEvaluators.h"

namespace Orvo::Velmora {

REFLECT_ENUM(ParamOperator, Equals, Greater, Less);
REFLECT(StringParamEvaluator, BaseParamEvaluator<std::string>) {}
REFLECT(StringEvaluateParamsFsmAction, EvaluateParamsFsmAction<StringParamEvaluator>) {}

} // namespace Orvo::Velmora
