#pragma once

#include "core/Namespaces.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

/// Hears that a load or an unload has ended, and reads the asset from the reference: `reference.GetAsset<Sprite>()`.
/// Written as `{this, &View::OnLoaded}` or `{this, [this](const AssetReference& reference) { ... }}`.
using AssetReferenceDelegate = Handler<void(const AssetReference&)>;

} // namespace Orvo::Velmora
