/*
 * Shows sprites that may arrive late, either through an addressables helper or from a store item,
 * and keeps the image at zero alpha until there is something to show.
 */
#include "screens/common/ScreenImages.h"

#include "career/store/DBOnlineStoreItem.h"
#include "platform/ui/drawing/Sprite.h"

namespace Orvo::VKZ {

bool LoadIntoImage(AddressablesHelper& helper, Object& receiver, const AssetReference& sprite, Ref<UI::Image> image,
                   float fadeSeconds) {
    if (!image)
        return false;
    // Hidden at once, before the request, so that a sprite from earlier use is not seen during the
    // load.
    image->CrossFadeAlpha(0.0f, 0.0f);
    return helper.LoadAtlasedSprite(sprite, {&receiver, [image, fadeSeconds](const AssetReference& loaded) {
                                                 const Asset<Sprite> picture = loaded.GetAsset<Sprite>();
                                                 // The image may be gone by the time the load ends.
                                                 if (!image || !picture)
                                                     return;
                                                 image->SetSprite(picture);
                                                 image->CrossFadeAlpha(1.0f, fadeSeconds);
                                             }});
}

namespace {

Step<> FadeInWhenLoaded(Ref<UI::Image> image, float fadeSeconds) {
    // The wait also ends when the image is gone, as its sprite could then never appear.
    co_await WaitUntil([image] { return !image || image->Sprite; });
    if (image)
        image->CrossFadeAlpha(1.0f, fadeSeconds);
}

} // namespace

void ShowStorePicture(const Asset<DBOnlineStoreItem>& item, UI::Image& image, float fadeSeconds) {
    if (!item) {
        image.SetSprite(nullptr);
        return image.CrossFadeAlpha(0.0f, 0.0f);
    }
    item->AssignSpriteToImage(image);
    // A picture that is already there is shown at once, without a fade.
    if (image.Sprite)
        return image.CrossFadeAlpha(1.0f, 0.0f);
    image.CrossFadeAlpha(0.0f, 0.0f);
    image.StartStep(FadeInWhenLoaded(image, fadeSeconds));
}

} // namespace Orvo::VKZ
