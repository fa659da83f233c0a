// The resources that are made by code and shared by all: each is made when first wanted and lives while it is held.
#pragma once

#include "platform/reflect/Asset.h"

namespace Platform {

/// Every lambda has its own type, and so its own resource.
template<class Make>
auto SharedResource(std::string_view name, Make make) {
    using Handle = decltype(make());
    static std::weak_ptr<std::remove_pointer_t<decltype(Handle().Get())>> s_shared;
    Handle resource = s_shared.lock();
    if (!resource) {
        resource = make();
        resource->SetAssetName(std::string(name));
        s_shared = resource.Shared();
    }
    return resource;
}

} // namespace Platform
