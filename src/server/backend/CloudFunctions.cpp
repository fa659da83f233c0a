/*
 * Keeps handlers in a map by name; a pointer from Find survives later Register calls, and sees the
 * replacement if its name is registered again.
 */
#include "server/backend/CloudFunctions.h"

namespace Orvo::Server {

void CloudFunctions::Register(std::string name, FunctionHandler handler) {
    m_handlers.insert_or_assign(std::move(name), std::move(handler));
}

const FunctionHandler* CloudFunctions::Find(std::string_view name) const {
    const auto found = m_handlers.find(name);
    return found != m_handlers.end() ? &found->second : nullptr;
}

} // namespace Orvo::Server
