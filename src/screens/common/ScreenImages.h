// Pictures that a screen loads from content: the image is transparent until its sprite has loaded, and then fades in
// over ImageFadeSeconds of real time. A sprite that fails leaves the image transparent.
#pragma once

#include "content/assets/AddressablesHelper.h"
#include "core/foundation/ObjectId.h"
#include "platform/ui/drawing/Image.h"

namespace Orvo::Velmora {
class DBOnlineStoreItem;
}

namespace Orvo::VKZ {

inline constexpr float ImageFadeSeconds = 0.3f;

/// Through the owner's helper, which forgets the request when it is released. False when nothing was asked for.
bool LoadIntoImage(AddressablesHelper& helper, Object& receiver, const AssetReference& sprite, Ref<UI::Image> image,
                   float fadeSeconds = ImageFadeSeconds);

/// A store item's picture, which its item downloads first when it has none yet: transparent until then. For none the
/// image has no sprite and stays transparent.
void ShowStorePicture(const Asset<DBOnlineStoreItem>& item, UI::Image& image, float fadeSeconds = ImageFadeSeconds);

} // namespace Orvo::VKZ
