/*
 * Registers the call records with reflection, each derived record naming its base and the answer's
 * three fields listed on the base alone.
 */
#include "online/system/CallRecords.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(BaseCallArguments) {}
REFLECT(LoginArguments, BaseCallArguments) {}
REFLECT(LogoutArguments, BaseCallArguments) {}

REFLECT(BaseCallResponse) {
    FIELD(code);
    FIELD(success);
    FIELD(message);
}
REFLECT(LoginResponse, BaseCallResponse) {}
REFLECT(LogoutResponse, BaseCallResponse) {}

} // namespace Orvo::Velmora
