/*
 * Offers a content download or a manufacturer unlock for hard currency or for watching an ad, and
 * locks buttons whose content is not ready. On opening, each offer picks one variant, shows its
 * button, moves the first focus there and writes the matching message. The buy handlers compare
 * price and balance through Buy, which raises an event for the shop or for the purchase; no
 * currency is taken here. DependencyButtonLock works apart from the offers: it reads the content
 * state on waking and frees its button when the content has arrived.
 */
#include "screens/downloads/DownloadOffer.h"

#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "platform/ui/controls/Selectable.h"
#include "screens/common/ScreenText.h"
#include "screens/selection/ContentGate.h"

#include <cmath>

namespace Orvo::VKZ {

REFLECT(DownloadContentViewController, ViewController) {
    FIELD(freeTextId);
    FIELD(watchAdTextId);
    FIELD(paidTextId);
    FIELD(shortWatchAdTextId);
    FIELD(shortPaidTextId);
    FIELD(textField);
    FIELD(hcPriceLabel);
    FIELD(freeButtonRoot);
    FIELD(watchAdButtonRoot);
    FIELD(paidButtonRoot);
    FIELD(goToShopEvent);
    FIELD(buyItemEvent);
    METHOD(OnBuyButtonPressed);
}

REFLECT(ManufacturerUnlockViewController, ViewController) {
    FIELD(freeTextId);
    FIELD(watchAdTextId);
    FIELD(paidTextId);
    FIELD(shortWatchAdTextId);
    FIELD(shortPaidTextId);
    FIELD(textField);
    FIELD(hcPriceLabel);
    FIELD(watchAdButtonRoot);
    FIELD(paidButtonRoot);
    FIELD(goToShopEvent);
    FIELD(buyItemEvent);
    METHOD(OnBuyButtonPressed);
}

REFLECT(DependencyButtonLock, Component) {
    FIELD(addressablesDependencyKey);
    FIELD(interactableGraphic);
    FIELD(backgroundImage);
    FIELD(availableColor);
    FIELD(unavailableColor);
    FIELD(lockIfMissing);
    FIELD(lockIfDownloading);
}

namespace {

constexpr float BytesToMegabytes = 1.0f / (1024.0f * 1024.0f);
constexpr float LockFadeSeconds = 0.3f;

bool IsAdReady() {
    const Ref<Ads::AdsSystem> ads = Ads::AdsSystem::Instance();
    return ads && ads->IsAdReady();
}

// Prices are floats, so a tiny remainder still counts as zero.
bool IsAboutZero(float price) {
    return std::abs(price) < 1e-6f;
}

/// The price falls short of the balance: the shop opens on its hard-currency page, and nothing is bought.
void Buy(float price, const Asset<GameEvent>& goToShop, const Asset<GameEvent>& buy) {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    // A price equal to the balance can be paid: 2.5 against 3 buys, and 2.5 against 2 goes to the
    // shop. Without a profile there is no balance to pay from, so that leads to the shop too.
    if (!profile || price > static_cast<float>(profile->HC())) {
        // The page is chosen before the event, so that it is already set when the shop opens.
        if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
            player->ShopCurrentState = VKZMainPlayerState::ShopState::HardCurrency;
        GameEvent::RaiseIfSet(goToShop);
        return;
    }
    GameEvent::RaiseIfSet(buy);
}

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

/// The offer's way to take it, which stands right of Cancel as in every dialog: the focus opens on it.
Ref<UI::Selectable> MainChoice(std::initializer_list<Ref<SceneObject>> roots) {
    // The first root that is active and carries a selectable wins, so the variant's roots must be
    // shown and hidden before this is called. If none qualifies, the callers leave the first focus
    // as it was.
    for (const Ref<SceneObject>& root : roots)
        if (const Ref<UI::Selectable> button =
                root && root->IsActiveSelf() ? root->GetComponent<UI::Selectable>() : nullptr)
            return button;
    return nullptr;
}

/// The offer's message: its pattern with the subject as {0}, or, when the price is more than the player's hard
/// currency and there is a pattern for it, the one that says so, with the price as {1} and the balance as {2}.
template<class Subject>
std::string OfferText(ObjectId pattern, ObjectId shortPattern, float price, const Subject& subject) {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    // Without a profile the balance counts as 0, so a positive price selects the short pattern
    // when there is one.
    const int64_t balance = profile ? static_cast<int64_t>(profile->HC()) : 0;
    if (price > static_cast<float>(balance) && !shortPattern.IsNull())
        return FormatLocalized(shortPattern, subject, FloatText(price), balance);
    return FormatLocalized(pattern, subject);
}

} // namespace

int MegabytesOf(int bytes) {
    // Rounds up, so that a small download never reads as 0 MB: 1,572,864 bytes are 1.5 MB and show
    // as 2. Negative sizes count as 0.
    return static_cast<int>(std::ceil(static_cast<float>(std::max(0, bytes)) * BytesToMegabytes));
}

void DownloadContentViewController::OnInit() {
    // The local player's state and the database must exist when the view opens, and the key and
    // size of the download must already be selected. The profile alone may be absent.
    const VKZMainPlayerState& player = *VKZMainPlayerState::OfLocalHuman();
    const GameDBSystem& database = *GameDBSystem::Instance();
    const int megabytes = MegabytesOf(player.SelectedDownloadSize);
    const float price = database.DownloadHcPrice;
    const std::string keyName = player.SelectedDownloadKey.GetName();
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    // A download is free when its key is on the database's list or the profile has already
    // unlocked it.
    const bool free = std::ranges::find(database.FreeDownloadKeys, keyName) != database.FreeDownloadKeys.end() ||
                      (profile && profile->IsDependencyKeyDownloadUnlocked(keyName));
    // Free comes first. Otherwise the ad is offered only for a price above zero with an ad ready:
    // a price of 5 gives WatchAd with an ad and Paid without one, and a price of 0 gives Paid
    // either way. The result is kept in m_variant because ad readiness can change, and the button
    // and message must agree.
    m_variant = free ? Variant::Free : IsAboutZero(price) || !IsAdReady() ? Variant::Paid : Variant::WatchAd;
    Show(freeButtonRoot, m_variant == Variant::Free);
    Show(paidButtonRoot, m_variant == Variant::Paid);
    Show(watchAdButtonRoot, m_variant == Variant::WatchAd);
    // Runs after the three Show calls, since MainChoice passes over roots that are not active.
    if (const Ref<UI::Selectable> main = MainChoice({freeButtonRoot, paidButtonRoot, watchAdButtonRoot}))
        FirstFocusableObject = main;
    if (textField && m_variant == Variant::Free)
        textField->SetText(FormatLocalized(freeTextId, megabytes));
    else if (textField && m_variant == Variant::Paid)
        textField->SetText(OfferText(paidTextId, shortPaidTextId, price, megabytes));
    else if (textField)
        textField->SetText(OfferText(watchAdTextId, shortWatchAdTextId, price, megabytes));
    // The label is set for each variant, including the free one.
    if (hcPriceLabel)
        hcPriceLabel->SetText(FloatText(price));
}

void DownloadContentViewController::OnBuyButtonPressed() {
    // The price is read again at the press, and Buy checks it against the balance of that moment,
    // which may differ from the one in the message.
    Buy(GameDBSystem::Instance()->DownloadHcPrice, goToShopEvent, buyItemEvent);
}

void ManufacturerUnlockViewController::OnInit() {
    const VKZMainPlayerState& player = *VKZMainPlayerState::OfLocalHuman();
    const Asset<VKZDBDriver>& driver = player.SelectedDriverToUnlock;
    const Asset<VKZDBBike> bike = driver ? driver->GetVehicle() : nullptr;
    // The brand is reached through driver and bike. If a link is missing the id stays a default
    // one, and when Localized finds no text it leaves the name empty, so the message still
    // appears, just without a brand.
    const ObjectId brandName = bike && bike->Brand ? bike->Brand->TextId : ObjectId();
    std::string name;
    Localized(brandName, name);
    const float price = GameDBSystem::Instance()->ManufacturerUnlockHcPrice;
    // There is no free variant here: the choice is paid or ad, by the same rule as for downloads.
    // Ad readiness is read once, so that the button and the text cannot disagree.
    const bool paid = IsAboutZero(price) || !IsAdReady();
    Show(paidButtonRoot, paid);
    Show(watchAdButtonRoot, !paid);
    if (const Ref<UI::Selectable> main = MainChoice({paidButtonRoot, watchAdButtonRoot}))
        FirstFocusableObject = main;
    if (textField && paid)
        textField->SetText(OfferText(paidTextId, shortPaidTextId, price, name));
    else if (textField)
        textField->SetText(OfferText(watchAdTextId, shortWatchAdTextId, price, name));
    if (hcPriceLabel)
        hcPriceLabel->SetText(FloatText(price));
}

void ManufacturerUnlockViewController::OnBuyButtonPressed() {
    Buy(GameDBSystem::Instance()->ManufacturerUnlockHcPrice, goToShopEvent, buyItemEvent);
}

void DependencyButtonLock::OnWake() {
    // The two flags act separately. With only lockIfDownloading set, a button whose content is
    // missing but not being fetched stays usable, for instance to start the download, and is
    // locked if a fetch is under way on waking.
    const bool missing = ContentGate::IsMissing(addressablesDependencyKey);
    const bool downloading = ContentGate::IsResolving(addressablesDependencyKey);
    if ((missing && lockIfMissing) || (downloading && lockIfDownloading)) {
        SetButtonAsUnavailable();
        // The handler that frees the button is the same method that OnWake calls directly when no
        // lock is needed.
        ContentGate::Listen(addressablesDependencyKey, {this, &DependencyButtonLock::SetButtonAsAvailable});
    } else {
        SetButtonAsAvailable();
    }
}

void DependencyButtonLock::SetButtonAsUnavailable() {
    // Pointer blocking, the control's interactable state and the background colour are changed
    // together; SetButtonAsAvailable must undo each of them. A part that is absent is skipped.
    if (interactableGraphic)
        interactableGraphic->BlocksPointer = false;
    if (const Ref<UI::Selectable> control = GetComponent<UI::Selectable>())
        control->SetInteractable(false);
    if (backgroundImage)
        backgroundImage->CrossFadeColor(unavailableColor, LockFadeSeconds, false);
}

void DependencyButtonLock::SetButtonAsAvailable() {
    // Ends the registration on the first arrival. This also runs from OnWake with nothing
    // registered, so StopListening has to accept a handler that it does not know. The key must
    // still be the one that Listen was given.
    ContentGate::StopListening(addressablesDependencyKey, {this, &DependencyButtonLock::SetButtonAsAvailable});
    if (interactableGraphic)
        interactableGraphic->BlocksPointer = true;
    if (const Ref<UI::Selectable> control = GetComponent<UI::Selectable>())
        control->SetInteractable(true);
    if (backgroundImage)
        backgroundImage->CrossFadeColor(availableColor, LockFadeSeconds, false);
}

void DependencyButtonLock::OnDestroy() {
    // A button destroyed while still locked is registered with a pointer to itself, which has to
    // go before the object does.
    ContentGate::StopListening(addressablesDependencyKey, {this, &DependencyButtonLock::SetButtonAsAvailable});
}

} // namespace Orvo::VKZ
