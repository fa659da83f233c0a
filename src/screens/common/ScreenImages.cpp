#include "screens/common/ScreenImages.h"

#include "platform/ui/drawing/Sprite.h"

namespace Orvo::VKZ {

bool LoadIntoImage(AddressablesHelper& helper, Object& receiver, const AssetReference& sprite, Ref<UI::Image> image,
                   float fadeSeconds) {
    if (!image)
        return false;
    image->CrossFadeAlpha(0.0f, 0.0f);
    return helper.LoadAtlasedSprite(sprite, {&receiver, [image, fadeSeconds](const AssetReference& loaded) {
                                                 const Asset<Sprite> picture = loaded.GetAsset<Sprite>();
                                                 if (!image || !picture)
                                                     return;
                                                 image->SetSprite(picture);
                                                 image->CrossFadeAlpha(1.0f, fadeSeconds);
                                             }});
}

} // namespace Orvo::VKZ
