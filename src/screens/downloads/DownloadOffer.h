// The offers that stand before missing content: the download offer, which says how large it is and whether it is free,
// costs hard currency or is paid for by an advert; and the unlock of a locked rider's maker, for hard currency or an
// advert. Each decides its variant once, as it opens; the purchase, the advert and the download are the graph's.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/ui/drawing/Graphic.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

class DownloadContentViewController final : public ViewController {
public:
    enum class Variant { Free, Paid, WatchAd };

    /// With less hard currency than the price, the shop opens on its hard-currency page instead.
    void OnBuyButtonPressed();
    Variant Shown() const { return m_variant; }

    ObjectId freeTextId, watchAdTextId, paidTextId; ///< Patterns with the size in megabytes as {0}.
    /// In place of the last two when the price is more than the player's hard currency, as the unlock's are.
    ObjectId shortWatchAdTextId, shortPaidTextId;
    Ref<UI::Label> textField;
    Ref<UI::Label> hcPriceLabel;
    Ref<SceneObject> freeButtonRoot, watchAdButtonRoot, paidButtonRoot;
    Asset<GameEvent> goToShopEvent;
    Asset<GameEvent> buyItemEvent;

protected:
    void OnInit() override;

private:
    Variant m_variant = Variant::Paid;
};

class ManufacturerUnlockViewController final : public ViewController {
public:
    void OnBuyButtonPressed();

    ObjectId freeTextId, watchAdTextId, paidTextId; ///< Patterns with the maker's name as {0}; there is no free one.
    /// In place of the two above when the price is more than the player's hard currency: they say so and where to get
    /// more, with the price as {1} and the balance as {2}. Unset, the two above serve.
    ObjectId shortWatchAdTextId, shortPaidTextId;
    Ref<UI::Label> textField;
    Ref<UI::Label> hcPriceLabel;
    Ref<SceneObject> watchAdButtonRoot, paidButtonRoot;
    Asset<GameEvent> goToShopEvent;
    Asset<GameEvent> buyItemEvent;

protected:
    void OnInit() override;
};

/// Keeps a button untouchable while the content it needs is missing or downloading, as it stood when the button was
/// made, and gives it back once the content has arrived.
class DependencyButtonLock final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override;

    void SetButtonAsAvailable();
    void SetButtonAsUnavailable();

    ObjectId addressablesDependencyKey;
    Ref<UI::Graphic> interactableGraphic;
    Ref<UI::Image> backgroundImage;
    Color availableColor = Color::White;
    Color unavailableColor = Color::Gray;
    bool lockIfMissing = true;
    bool lockIfDownloading = true;
};

/// Whole megabytes, rounded up: 1 byte is 1 MB and 1,048,576 bytes are 1 MB.
int MegabytesOf(int bytes);

} // namespace Orvo::VKZ
