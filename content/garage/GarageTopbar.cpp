/*
 * Builds the garage's top bar, the store page's tabs and scrolled blocks, and the daily calendar's
 * developer panel as object trees, handing each finished widget to the component that drives it.
 * BuildGarageTopbarAndPages is the garage's way in: the bar is made first, because the pages built
 * after it are given a reference to it. RegisterStorePage reaches the same store body by another
 * route, as a template built on demand. The store is laid out from one table, kStoreKinds, whose
 * order fixes the order of the tabs, separators and content blocks, so these three lists of
 * UIStore match index by index.
 */
#include "content/garage/GarageTopbar.h"

#include <iterator>
#include <string>

#include "content/devtools/DeveloperResources.h"
#include "content/garage/StoreFreeBlock.h"
#include "content/menu/MainMenuScreens.h"
#include "content/garage/StorePackPicture.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "content/workshop/WorkshopScreen.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "content/menu/MenuCheats.h"
#include "content/menu/MenuSettings.h"
#include "frame/BuildFlavour.h"
#include "playerdata/DailyRewards_Debug.h"
#include "frontend/menu/UICheats.h"
#include "frontend/menu/UIProgressPopup.h"
#include "frontend/menu/UISettings.h"
#include "monetization/store/RemoveAdsButton.h"
#include "monetization/store/ShopBlockCarPacks.h"
#include "monetization/store/ShopBlockCurrency.h"
#include "monetization/store/ShopBlockFree.h"
#include "monetization/store/ShopBlockOffers.h"
#include "monetization/store/ShopContentBlock.h"
#include "monetization/store/StarterPackButton.h"
#include "monetization/store/ShopTab.h"
#include "monetization/store/UIStore.h"
#include "monetization/store/UIStoreCarPack.h"
#include "monetization/store/UIStorePack.h"
#include "platform/enum_names.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/animation/UITopbarSequences.h"
#include "ui/navigation/TopbarBackSwap.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// The base of nearly every widget here. The anchor is a single point of the parent, and callers
// treat the position as the child's centre measured from that point, so an element flush with a
// left edge passes half its own width as x. Anchored also leaves the child with a RectTransform,
// which callers fetch afterwards with GetComponent.
GameObject& TopbarChild(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    return object;
}

// The label stretches over its whole parent, so the parent's rectangle is what bounds and aligns
// the text. Callers that need room for an icon therefore create a narrower child first and put the
// caption in that.
Text& Caption(GameObject& parent, const std::string& text, float fontSize, TextAnchor alignment)
{
    GameObject& object = parent.engine().CreateGameObject("Label", parent.transform());
    Stretched(object);
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    return label;
}

// A counter chip of the right-hand group: its currency's icon and its number.
Text& Counter(GameObject& group, const std::string& name, float x, Icon icon)
{
    // Anchored to the group's right edge, so x is negative. In the 230-wide chip the icon ends 61
    // units from the left and the value runs from 60 to 220; with right alignment a growing number
    // extends left towards the icon.
    GameObject& chip = TopbarChild(group, name, {1.0f, 0.5f}, {x, 0.0f}, {230.0f, 70.0f});
    FaceOn(chip, UiShape::Pill, UiTheme::kCard);
    IconAt(chip, "Icon", icon, {0.0f, 0.5f}, {35.0f, 0.0f}, {52.0f, 52.0f});
    GameObject& value = TopbarChild(chip, "Value", {0.5f, 0.5f}, {25.0f, 0.0f}, {160.0f, 60.0f});
    return Caption(value, "0", UiTheme::kTypeText, TextAnchor::MiddleRight);
}

// Returns the button without a listener or a caption; the caller adds both. The face is made the
// target graphic before ButtonStates is applied, so the states have an image to act on.
Button& TopbarButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color)
{
    GameObject& object = TopbarChild(parent, name, anchor, position, size);
    Image& face = FaceOn(object, UiShape::Button, color);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    return button;
}

// Hands back two things for two owners: the icon goes out through iconImage, for the component
// that changes sprites, and the CanvasGroup is returned, for the one that runs the bar's
// sequences. The arrow is only the starting sprite.
CanvasGroup& Slot(GameObject& container, const std::string& name, Ref<Image>& iconImage)
{
    GameObject& slot = container.engine().CreateGameObject(name, container.transform());
    Stretched(slot);
    iconImage = UiTheme::IconFace(slot.AddComponent<Image>(), Icon::ArrowLeft);
    iconImage->SetRaycastTarget(false);
    return slot.AddComponent<CanvasGroup>();
}

// Adds a new component on each call, so one object can carry several sounds. The caller has to
// keep the returned reference if it needs to tell them apart.
UI_AudioEvent_Panel& ButtonSound(GameObject& button, UI_SOUND_TYPE sound)
{
    UI_AudioEvent_Panel& event = button.AddComponent<UI_AudioEvent_Panel>();
    event.uiSoundType = sound;
    return event;
}

// The top-left button: back or home with a cancel sound, settings with an accept sound.
void BuildLeftButton(GameObject& bar, UITopbar& topbar, UITopbarSequences& sequences)
{
    // One button serves all three roles, so it has a single listener, and the choice between back,
    // home and settings is left to TopLeftButtonAction. Both sound components sit on this same
    // object; the two fields of the bar are what distinguishes the cancel sound from the accept
    // sound.
    Button& back = TopbarButton(bar, "TopbarBackButton", {0.0f, 0.5f}, {90.0f, 0.0f}, {120.0f, 90.0f}, UiTheme::kClear);
    back.onClick.Add(&topbar, &UITopbar::TopLeftButtonAction);
    topbar.btBack = back;
    topbar.backAudioEvent = ButtonSound(back.gameObject(), UI_SOUND_TYPE::SFX_Cancel);
    topbar.settingsAudioEvent = ButtonSound(back.gameObject(), UI_SOUND_TYPE::SFX_Accept);
    // Two full-size slots lie on top of each other in this container. TopbarBackSwap gets their
    // images and the three possible sprites, while the sequences get their groups and rectangles.
    // Both components work on the same pair, so A and B must mean the same slot in each.
    GameObject& container = TopbarChild(back.gameObject(), "Slots", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 80.0f});
    sequences.topbarBackContainer = container.GetComponent<RectTransform>();
    TopbarBackSwap& swap = container.AddComponent<TopbarBackSwap>();
    sequences.topbarBackA = Slot(container, "SlotA", swap.backIconA);
    sequences.topbarBackB = Slot(container, "SlotB", swap.backIconB);
    const IconAtlas& atlas = IconAtlas::Of(bar.engine());
    swap.backSprite = atlas.Get(Icon::ArrowLeft);
    swap.homeSprite = atlas.Get(Icon::Home);
    swap.settingsSprite = atlas.Get(Icon::Settings);
    sequences.topbarBackARect = sequences.topbarBackA->GetComponent<RectTransform>();
    sequences.topbarBackBRect = sequences.topbarBackB->GetComponent<RectTransform>();
    topbar.backSwap = swap;
}

void BuildRightGroup(GameObject& bar, UITopbar& topbar, UITopbarSequences& sequences)
{
    // The group is 1400 wide with its centre 700 left of the bar's right edge, so the two right
    // edges coincide. Offsets inside the group can therefore be read as offsets from the bar's
    // edge; changing the width without halving it into the position would shift every chip.
    GameObject& group = TopbarChild(bar, "RightGroup", {1.0f, 0.5f}, {-700.0f, 0.0f}, {1400.0f, 90.0f});
    sequences.topbarStore = group.AddComponent<CanvasGroup>();
    topbar.statsContainer = group.GetComponent<RectTransform>();
    topbar.currencyLabel = Counter(group, "SoftCurrency", -980.0f, Icon::Coin);
    topbar.hardCurrency_label = Counter(group, "HardCurrency", -740.0f, Icon::Gem);
    // This wrapper has the size of a chip and takes the place of one in the row, 240 units after
    // the gem counter. The counter inside sits at -115, half of 230, which centres it in the
    // wrapper. The bar thus holds the whole token display as one object, separate from its label.
    GameObject& videoTokens = TopbarChild(group, "VideoTokens", {1.0f, 0.5f}, {-500.0f, 0.0f}, {230.0f, 70.0f});
    topbar.CurrencyParentVideoCoin = videoTokens;
    topbar.videoCoin_label = Counter(videoTokens, "VideoTokenCount", -115.0f, Icon::VideoToken);
    Button& store = TopbarButton(group, "TopbarStoreButton", {1.0f, 0.5f}, {-120.0f, 0.0f}, {180.0f, 80.0f},
                                 UiTheme::kHighlight);
    store.onClick.Add(&topbar, &UITopbar::GoToStore);
    IconAt(store.gameObject(), "Icon", Icon::Store, {0.0f, 0.5f}, {40.0f, 0.0f}, {48.0f, 48.0f}, UiTheme::kInk);
    // The caption is kept clear of the icon: in the 180-wide button the icon spans 16 to 64 from
    // the left and the caption 64 to 168. Changing one of these widths means moving the other.
    GameObject& storeCaption = TopbarChild(store.gameObject(), "Caption", {1.0f, 0.5f}, {-64.0f, 0.0f}, {104.0f, 60.0f});
    Caption(storeCaption, "Store", UiTheme::kTypeSmall, TextAnchor::MiddleCenter).SetColor(UiTheme::kInk);
    topbar.ButtonStore = store.gameObject();
    // Raycasts are off so that the badge doesn't take the pointer from the corner of the store
    // button it covers.
    GameObject& warning = TopbarChild(store.gameObject(), "Warning", {1.0f, 1.0f}, {-10.0f, -10.0f}, {26.0f, 26.0f});
    FaceOn(warning, UiShape::Disc, UiTheme::kNegative).SetRaycastTarget(false);
    topbar.warningTomate = warning;
    // A child of the bar, not of the group, with its own CanvasGroup, so fading the store group
    // leaves it alone. It fits the gap between the token chip, which ends at -385, and the store
    // button, which starts at -210.
    GameObject& vip = TopbarChild(bar, "VIP", {1.0f, 0.5f}, {-300.0f, 0.0f}, {100.0f, 60.0f});
    FaceOn(vip, UiShape::Pill, UiTheme::kHighlight);
    Caption(vip, "VIP", UiTheme::kTypeSmall, TextAnchor::MiddleCenter);
    sequences.topbarVIP = vip.AddComponent<CanvasGroup>();
    topbar.vipObject = vip;
}

void BuildProgress(GameObject& bar, UITopbar& topbar, UITopbarSequences& sequences)
{
    // Two objects of equal size are nested here. The outer one carries the CanvasGroup and is the
    // bar's distancePanel; the inner pill is progressDistanceObject and can be switched separately
    // from it.
    GameObject& progress = TopbarChild(bar, "Progress", {0.0f, 0.5f}, {700.0f, 0.0f}, {240.0f, 70.0f});
    sequences.topbarProgress = progress.AddComponent<CanvasGroup>();
    topbar.distancePanel = progress;
    GameObject& distance = TopbarChild(progress, "Distance", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 70.0f});
    FaceOn(distance, UiShape::Pill, UiTheme::kCard);
    IconAt(distance, "Icon", Icon::Beacon, {0.0f, 0.5f}, {36.0f, 0.0f}, {40.0f, 40.0f}, UiTheme::kPrimary);
    GameObject& distanceValue = TopbarChild(distance, "Value", {0.5f, 0.5f}, {24.0f, 0.0f}, {176.0f, 60.0f});
    topbar.distanceLabel = Caption(distanceValue, "0.00 KM", UiTheme::kTypeText, TextAnchor::MiddleCenter);
    topbar.progressDistanceObject = distance;
    // The pill itself is the button, so a press anywhere on the distance opens the progress popup.
    // It is not made with TopbarButton, so the theme's button states are not applied to it.
    Button& next = distance.AddComponent<Button>();
    next.onClick.Add(&topbar, &UITopbar::ShowProgressPopUp);
}

}  // namespace

// The anchors span the parent's top edge and the pivot is at the top, so a width delta of 0 means
// the full width of the safe area and the height hangs down from the edge. Both components are
// added before the three part builders run, because those builders only fill in fields of existing
// ones.
UITopbar& BuildTopbar(GameObject& safeArea)
{
    GameObject& bar = safeArea.engine().CreateGameObject("UITopbar", safeArea.transform());
    RectTransform& rect = bar.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, UiTheme::kTopBarHeight});
    bar.AddComponent<Canvas>();
    // A nested Canvas takes over the graphics below it, so it needs a raycaster of its own;
    // without this one the bar's buttons would not receive the pointer.
    bar.AddComponent<GraphicRaycaster>();
    bar.AddComponent<CanvasGroup>();
    FaceOn(bar, UiShape::Plain, UiTheme::kOverlayPanel);
    UITopbar& topbar = bar.AddComponent<UITopbar>();
    UITopbarSequences& sequences = bar.AddComponent<UITopbarSequences>();
    topbar.topbarSequences = sequences;
    GameObject& title = TopbarChild(bar, "Title", {0.0f, 0.5f}, {390.0f, 0.0f}, {420.0f, 80.0f});
    topbar.screenTitle = Caption(title, "", UiTheme::kTypeLarge, TextAnchor::MiddleLeft);
    // A title longer than its 420 units runs on to the right on one line instead of wrapping
    // within the bar.
    topbar.screenTitle->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    BuildLeftButton(bar, topbar, sequences);
    BuildProgress(bar, topbar, sequences);
    BuildRightGroup(bar, topbar, sequences);
    return topbar;
}

namespace {
// A page listing the bar.
template <class Page>
Page& PageOf(GameObject& safeArea, UITopbar& topbar, TopbarSequenceType sequence)
{
    // Works for a page type that has the topBars and topBarSequenceType fields. The object is
    // named after the type, and the page lists exactly the one bar passed in, so that bar must
    // already exist.
    GameObject& object = safeArea.engine().CreateGameObject(TypeName<Page>(), safeArea.transform());
    Page& page = UiTheme::Page(object).AddComponent<Page>();
    page.topBars = {Ref<NavTopBar>(topbar)};
    page.topBarSequenceType = sequence;
    return page;
}
// The store's kinds of block, left to right, each with its tab; only the video-gift chain is new on a first run.
struct StoreKind {
    // The type selects what StoreBlockContent builds. The title serves as the caption of both tab
    // and block and as part of their object names, so changing it renames the objects too.
    UIStore::ShopTabTypes type;
    const char* title;
    Color color;
    float width;
};
constexpr float kStoreCardWidth = 250.0f;
// The step is the card width plus a gap of 20. CarPacksBlock derives its spacing from the
// difference, so the step must stay larger than the width.
constexpr float kStoreCardStep = 270.0f;
constexpr int kHardCards = 6;
constexpr int kSoftCards = 4;
// The order here is the order in which the cards are created, and the number of entries sets the
// width of both the row and its block.
constexpr BundleID kStoreCarPacks[] = {BundleID::bundle_greenlight, BundleID::bundle_racingheroes,
                                       BundleID::bundle_pursuitmadness, BundleID::bundle_offroadoverland,
                                       BundleID::bundle_spiritoffreedom};
// Card blocks get their width from their card count plus 60. For gems that is 60 + 270 * 6 = 1680;
// the panel is 40 narrower, 1640, and the last card ends at 1630. Adding a card through the
// constants widens the block, but the widths of the offers and free blocks are fixed and must be
// changed by hand.
const StoreKind kStoreKinds[] = {
    {UIStore::ShopTabTypes::rud_avezuze_zida, "OFFERS", UiTheme::kStarterPackCard, 700.0f},
    {UIStore::ShopTabTypes::offer_packs, "CAR PACKS", UiTheme::kPremium, 60.0f + kStoreCardStep * static_cast<float>(std::size(kStoreCarPacks))},
    {UIStore::ShopTabTypes::get_hardCurrency, "GEMS", UiTheme::kHardCurrencyFace, 60.0f + kStoreCardStep * kHardCards},
    {UIStore::ShopTabTypes::get_gold, "COINS", UiTheme::kSoftCurrencyFace, 60.0f + kStoreCardStep * kSoftCards},
    {UIStore::ShopTabTypes::free, "FREE", UiTheme::kPositive, 900.0f},
};

ShopTab& StoreTab(GameObject& row, ToggleGroup& group, const StoreKind& kind, float x)
{
    const std::string name = kind.type == UIStore::ShopTabTypes::free ? std::string("FreeTab") : std::string("Tab_") + kind.title;
    GameObject& object = TopbarChild(row, name, {0.0f, 0.5f}, {x, 0.0f}, {210.0f, 70.0f});
    // The tab stays inactive while it is put together, so that ShopTab first becomes active with
    // its toggle, type, underline and badge already assigned. Activating it earlier would expose
    // it half filled.
    object.SetActive(false);
    Image& face = FaceOn(object, UiShape::Button, UiTheme::kCard);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&face);
    // The shared group makes the tabs exclusive: switching one on switches the previous one off.
    toggle.SetGroup(&group);
    Caption(object, kind.title, UiTheme::kTypeLabel, TextAnchor::MiddleCenter);
    GameObject& underline = TopbarChild(object, "Selected", {0.5f, 0.0f}, {0.0f, 4.0f}, {190.0f, 8.0f});
    FaceOn(underline, UiShape::Pill, UiTheme::kHighlight).SetRaycastTarget(false);
    GameObject& badge = TopbarChild(object, "Warning", {1.0f, 1.0f}, {-10.0f, -10.0f}, {24.0f, 24.0f});
    FaceOn(badge, UiShape::Disc, UiTheme::kNegative).SetRaycastTarget(false);
    ShopTab& tab = object.AddComponent<ShopTab>();
    tab.toggle = toggle;
    tab.type = kind.type;
    tab.firstTimeWarning = kind.type == UIStore::ShopTabTypes::free;
    tab.selectedItems = {Ref<GameObject>(underline)};
    tab.warning = badge;
    object.SetActive(true);
    return tab;
}

// y is measured from the card's top edge, so larger negative values lie lower. The text starts
// empty and is filled through the returned reference; raycasts are off so presses reach the card's
// button.
Text& StoreCardLine(GameObject& card, const std::string& name, float y, float height, float fontSize)
{
    GameObject& line = TopbarChild(card, name, {0.5f, 1.0f}, {0.0f, y}, {kStoreCardWidth - 20.0f, height});
    Text& text = Caption(line, "", fontSize, TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

// One pack card: its name, the amount, the bonus line and the price; the soft card adds its confirmation overlay
// with a buy and a cancel button. The block names each card after what it sells.
UIStorePack& StoreCard(GameObject& row, float x, bool hard)
{
    Button& button = TopbarButton(row, "Card", {0.0f, 0.5f}, {x, -20.0f}, {kStoreCardWidth, 400.0f}, UiTheme::kCard);
    GameObject& card = button.gameObject();
    UIStorePack& pack = card.AddComponent<UIStorePack>();
    // No listener is added to the card here; the pack receives the button itself instead. Only the
    // two buttons of the confirmation overlay are wired in this function.
    pack.button = button;
    pack.isHardCurrency = hard;
    pack.packNameText = StoreCardLine(card, "Name", -40.0f, 50.0f, UiTheme::kTypeSmall);
    pack.packImage = IconAt(card, "Picture", hard ? Icon::Gem : Icon::Coin, {0.5f, 1.0f}, {0.0f, -128.0f},
                            {124.0f, 124.0f});
    pack.packRewardText = StoreCardLine(card, "Reward", -210.0f, 60.0f, UiTheme::kTypeHeading);
    pack.packExtraText = StoreCardLine(card, "Bonus", -260.0f, 40.0f, UiTheme::kTypeTiny);
    GameObject& price = TopbarChild(card, "Price", {0.5f, 0.0f}, {0.0f, 50.0f}, {kStoreCardWidth - 40.0f, 64.0f});
    FaceOn(price, UiShape::Pill, UiTheme::kHighlight).SetRaycastTarget(false);
    pack.packPriceText = Caption(price, "", UiTheme::kTypeText, TextAnchor::MiddleCenter);
    pack.packPriceText->SetColor(UiTheme::kInk);
    pack.packPriceText->SetRaycastTarget(false);
    // A gem card ends here, so its confirmation and lbConfirmationPrice stay unset. Code that
    // handles both kinds must check isHardCurrency or the reference before using them.
    if (hard) return pack;
    // Same size as the card and created last, so it draws over the name, picture and price once
    // shown. It is built while active and hidden at the end, so a coin card starts out showing its
    // normal face.
    GameObject& overlay = TopbarChild(card, "Confirmation", {0.5f, 0.5f}, {0.0f, 0.0f}, {kStoreCardWidth, 400.0f});
    FaceOn(overlay, UiShape::Panel, UiTheme::kPanel);
    pack.confirmation = overlay;
    pack.lbConfirmationPrice = StoreCardLine(overlay, "ConfirmationPrice", -80.0f, 60.0f, UiTheme::kTypeHeading);
    Button& buy = TopbarButton(overlay, "ConfirmBuyButton", {0.5f, 0.0f}, {0.0f, 150.0f}, {200.0f, 70.0f},
                               UiTheme::kPositive);
    LocalisedCaption(buy.gameObject(), "Label", "str_general_buy", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText,
                     TextAnchor::MiddleCenter);
    buy.onClick.Add(&pack, &UIStorePack::PurchasePack);
    Button& cancel = TopbarButton(overlay, "ConfirmCancelButton", {0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 60.0f},
                                  UiTheme::kCard);
    LocalisedCaption(cancel.gameObject(), "Label", "str_general_cancel", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeSmall,
                     TextAnchor::MiddleCenter);
    cancel.onClick.Add(&pack, &UIStorePack::UnconfirmButton);
    overlay.SetActive(false);
    return pack;
}

ShopContentBlock& CurrencyBlock(GameObject& block, bool hard)
{
    ShopBlockCurrency& currency = block.AddComponent<ShopBlockCurrency>();
    currency.hardCurrency = hard;
    currency.packImages = hard ? StorePackPicture::GemPictures() : StorePackPicture::CoinPictures();
    const int cards = hard ? kHardCards : kSoftCards;
    for (int k = 0; k < cards; ++k) {
        // The position is the card's centre: a margin of 30, half a card, then one step for each
        // earlier card. That gives 155 for the first and 425 for the second, so their left edges
        // are at 30 and 300. The packs list keeps this left-to-right order.
        currency.packs.emplace_back(StoreCard(block, 30.0f + kStoreCardWidth / 2.0f + kStoreCardStep * static_cast<float>(k), hard));
    }
    return currency;
}

// One car-pack card, named after its pack: what the pack holds, its old and its current price, and for the pack
// of the day its limited-offer discount and countdown above the card.
UIStoreCarPack& CarPackCard(GameObject& row, BundleID id)
{
    // An id without a known name gives the bare prefix, so the card is still created, just without
    // a distinguishing name.
    const std::string name = "CarPackCard_" + std::string(EnumName(id).value_or(""));
    // The position is zero because the row's layout group places the card; an offset set here
    // would be overwritten. The size does count, since the layout is told not to control it.
    Button& button = TopbarButton(row, name, {0.0f, 0.5f}, {0.0f, 0.0f}, {kStoreCardWidth, 420.0f}, UiTheme::kCard);
    GameObject& card = button.gameObject();
    UIStoreCarPack& pack = card.AddComponent<UIStoreCarPack>();
    pack.currentBundleID = id;
    // A press opens the pack's popup; no purchase call is wired to the card.
    button.onClick.Add(&pack, &UIStoreCarPack::OpenPopup);
    ButtonSound(card, UI_SOUND_TYPE::SFX_Accept);
    IconAt(card, "Icon", Icon::Car, {0.5f, 1.0f}, {0.0f, -90.0f}, {110.0f, 110.0f});
    pack.lbDisscount = StoreCardLine(card, "Discount", -170.0f, 40.0f, UiTheme::kTypeSmall);
    pack.lbDisscount->SetColor(UiTheme::kHighlight);
    pack.lbCarsIncluded = StoreCardLine(card, "CarsIncluded", -210.0f, 40.0f, UiTheme::kTypeSmall);
    pack.lbSkinsIncluded = StoreCardLine(card, "SkinsIncluded", -250.0f, 40.0f, UiTheme::kTypeSmall);
    pack.lbOldPrize = StoreCardLine(card, "OldPrice", -295.0f, 40.0f, UiTheme::kTypeTiny);
    GameObject& price = TopbarChild(card, "Price", {0.5f, 0.0f}, {0.0f, 50.0f}, {kStoreCardWidth - 40.0f, 64.0f});
    FaceOn(price, UiShape::Pill, UiTheme::kHighlight).SetRaycastTarget(false);
    pack.lbPrize = Caption(price, "", UiTheme::kTypeText, TextAnchor::MiddleCenter);
    pack.lbPrize->SetColor(UiTheme::kInk);
    pack.lbPrize->SetRaycastTarget(false);
    // The banner is centred 10 units above the card's top edge, so most of it sticks out over the
    // card. It is handed over in timeLimitedItems and starts hidden, so a pack without a limited
    // offer shows nothing there.
    GameObject& limited = TopbarChild(card, "TimeLimited", {0.5f, 1.0f}, {0.0f, 10.0f}, {kStoreCardWidth, 44.0f});
    FaceOn(limited, UiShape::Pill, UiTheme::kNegative).SetRaycastTarget(false);
    pack.lbOffer = StoreCardLine(limited, "Offer", 0.0f, 22.0f, UiTheme::kTypeTiny);
    pack.lbTimmer = StoreCardLine(limited, "Timer", -22.0f, 22.0f, UiTheme::kTypeTiny);
    pack.timeLimitedItems = {Ref<GameObject>(limited)};
    limited.SetActive(false);
    return pack;
}

// The car-pack cards sit in a laid-out row, so the pack of the day can move to its front and a bought pack's
// place closes up.
ShopContentBlock& CarPacksBlock(GameObject& block)
{
    GameObject& row = TopbarChild(block, "CarPackRow", {0.5f, 0.5f}, {0.0f, -30.0f},
                                  {kStoreCardStep * static_cast<float>(std::size(kStoreCarPacks)), 440.0f});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    // Five cards of 250 with four gaps of 20 take 1330 of the row's 1350 units. With child control
    // and forced expansion off, cards keep their own size and the gaps stay at 20, so when one is
    // deactivated the other four close up to 1060 and stay centred.
    layout.spacing = kStoreCardStep - kStoreCardWidth;
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    ShopBlockCarPacks& packs = block.AddComponent<ShopBlockCarPacks>();
    for (BundleID id : kStoreCarPacks) packs.carPacks.emplace_back(CarPackCard(row, id));
    return packs;
}

// The offers block: the starter pack (a gift) and remove-ads (a cross), each a product button with its price.
template <class T>
T& StoreProductButton(GameObject& block, const std::string& name, const std::string& labelKey, float x, StoreItem item,
                      Icon picture, const Color& tint)
{
    // T must offer storeItem, placementPurchase and lbPrice, and it is added to the button's own
    // object. The price label starts empty and is handed over in lbPrice.
    Button& button = TopbarButton(block, name, {0.5f, 0.5f}, {x, -20.0f}, {300.0f, 360.0f}, UiTheme::kCard);
    LocalisedCaption(button.gameObject(), "Title", labelKey, {0.05f, 0.72f}, {0.95f, 0.92f}, UiTheme::kTypeText,
                     TextAnchor::MiddleCenter);
    IconSpan(button.gameObject(), "Picture", picture, {0.3f, 0.34f}, {0.7f, 0.7f}, tint).SetRaycastTarget(false);
    GameObject& price = TopbarChild(button.gameObject(), "Price", {0.5f, 0.0f}, {0.0f, 50.0f}, {260.0f, 64.0f});
    FaceOn(price, UiShape::Pill, UiTheme::kHighlight).SetRaycastTarget(false);
    Text& label = Caption(price, "", UiTheme::kTypeText, TextAnchor::MiddleCenter);
    label.SetColor(UiTheme::kInk);
    T& product = button.gameObject().template AddComponent<T>();
    product.storeItem = item;
    product.placementPurchase = InAppsManager::Placements_Purchase::IAP_shop;
    product.lbPrice = label;
    return product;
}

ShopContentBlock& OffersBlock(GameObject& block)
{
    ShopBlockOffers& offers = block.AddComponent<ShopBlockOffers>();
    // The block's panel is 660 wide, so two 300-wide buttons centred at -170 and 170 leave 40
    // between them and 10 at each side. A third product would need a wider entry in kStoreKinds
    // and new offsets.
    offers.products.emplace_back(StoreProductButton<StarterPackButton>(block, "StoreStarterPackButton",
                                                                       "str_store_starter_pack", -170.0f,
                                                                       StoreItem::starter_pack, Icon::Gift,
                                                                       UiTheme::kHighlight));
    offers.products.emplace_back(StoreProductButton<RemoveAdsButton>(block, "RemoveAdsButton", "str_store_remove_ads",
                                                                     170.0f, StoreItem::remove_ads, Icon::Close,
                                                                     UiTheme::kNegative));
    return offers;
}

// Each type yields exactly one block component. A type without a case falls through to a plain
// ShopContentBlock, so a new table entry still gets an entry in contentBlocks and the lists stay
// aligned.
ShopContentBlock& StoreBlockContent(GameObject& block, UIStore::ShopTabTypes type)
{
    switch (type) {
    case UIStore::ShopTabTypes::rud_avezuze_zida: return OffersBlock(block);
    case UIStore::ShopTabTypes::get_hardCurrency: return CurrencyBlock(block, true);
    case UIStore::ShopTabTypes::get_gold: return CurrencyBlock(block, false);
    case UIStore::ShopTabTypes::offer_packs: return CarPacksBlock(block);
    case UIStore::ShopTabTypes::free: return BuildStoreFreeBlock(block);
    }
    return block.AddComponent<ShopContentBlock>();
}

// One block of the scrolled row: a coloured panel with its title and its content, its separator at its left edge.
void StoreBlock(GameObject& content, UIStore& store, const StoreKind& kind, float left)
{
    // The separator has no graphic; it is a marker whose rectangle gives the place where the
    // block's share of the row begins. One is added per block, in the same order as the tabs.
    GameObject& separator = TopbarChild(content, "Separator", {0.0f, 0.5f}, {left, 0.0f}, {4.0f, 4.0f});
    store.scrollSeparators.emplace_back(separator.GetComponent<RectTransform>());
    // The panel is centred in its share of the row and 40 narrower, which leaves 20 at each side.
    // For the car packs, left is 700 and the width 1410, so the centre is at 1405 and the panel
    // runs from 720 to 2090.
    GameObject& block = TopbarChild(content, std::string("Block_") + kind.title, {0.0f, 0.5f},
                              {left + kind.width / 2.0f, 0.0f}, {kind.width - 40.0f, 560.0f});
    FaceOn(block, UiShape::Panel, kind.color);
    GameObject& title = TopbarChild(block, "Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {kind.width - 80.0f, 60.0f});
    Caption(title, kind.title, UiTheme::kTypeHeading, TextAnchor::MiddleCenter);
    store.contentBlocks.emplace_back(StoreBlockContent(block, kind.type));
}

// The store's body under the top bar: the tab row, then the horizontal scroll of blocks.
void BuildStoreBody(UIStore& store)
{
    GameObject& page = store.gameObject();
    FaceOn(page, UiShape::Plain, UiTheme::kPanel);
    GameObject& row = TopbarChild(page, "Tabs", {0.5f, 1.0f}, {0.0f, -180.0f}, {1150.0f, 80.0f});
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    GameObject& view = TopbarChild(page, "Scroll", {0.5f, 0.5f}, {0.0f, -80.0f}, {1800.0f, 620.0f});
    view.AddComponent<RectMask2D>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = view.engine().CreateGameObject("Content", view.transform());
    RectTransform& contentRect = content.AddComponent<RectTransform>();
    // Anchor and pivot are both at the left edge, so an offset of 0 shows the first block and the
    // offsets of blocks and separators count from the row's start.
    contentRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    contentRect.SetPivot({0.0f, 0.5f});
    float width = 0.0f;
    // The content's width has to be the exact sum of the blocks, since it decides how far the view
    // can scroll. The present table gives 5830, which leaves 4030 to scroll in a view of 1800.
    for (const StoreKind& kind : kStoreKinds) width += kind.width;
    contentRect.SetSizeDelta({width, 600.0f});
    scroll.content = contentRect;
    store.shopScroll = scroll;
    store.contentRect = contentRect;
    float left = 0.0f;
    float tabX = 120.0f;
    for (const StoreKind& kind : kStoreKinds) {
        store.shopTabs.emplace_back(StoreTab(row, group, kind, tabX));
        StoreBlock(content, store, kind, left);
        left += kind.width;
        // Tabs are 210 wide, so this leaves 17 between them. The five centres run from 120 to 1028
        // and the last tab ends at 1133 of the row's 1150, so a sixth would need a wider row or a
        // smaller step.
        tabX += 227.0f;
    }
}
// The daily calendar's developer panel, above the cheats button: its toggle, the five rows of day texts
// (hidden until the toggle shows them) and the calendar's buttons.
Text& DebugRowText(GameObject& row, const std::string& name, float x)
{
    GameObject& object = row.engine().CreateGameObject(name, row.transform());
    Anchored(object, {0.0f, 0.5f}, {x, 0.0f}, {150.0f, 30.0f});
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(UiTheme::kTypeTiny);
    return text;
}

}  // namespace

// The daily calendar's developer panel, the resource "DebugDailyRewards" its checker creates under the
// garage's safe area.
void BuildDailyRewardsDebug(GameObject& root)
{
    Stretched(root);
    DailyRewards_Debug& debug = root.AddComponent<DailyRewards_Debug>();
    Button& toggle = DeveloperToolButton(root, "DailyDebugToggleButton", "Daily", {0.0f, 0.0f}, {130.0f, 130.0f});
    toggle.onClick.Add(&debug, &DailyRewards_Debug::Pressed_Toggle);
    // Reads the label that DeveloperToolButton gave the toggle, so the panel can write on the
    // button's own caption. This works only while the button has a Text below it.
    debug.versionText = toggle.GetComponentInChildren<Text>();
    // Everything the toggle hides goes under this object, the action buttons included. The toggle
    // itself is a child of the root, so it stays reachable while the rows are hidden.
    GameObject& rows = root.engine().CreateGameObject("DailyRewardInfo_Debug_Rows", root.transform());
    Stretched(rows);
    debug.rowsPanel = &rows;
    for (int index = 0; index < DailyRewards_Debug::kRows; ++index) {
        GameObject& row = root.engine().CreateGameObject("DailyRewardInfo_Debug", rows.transform());
        // Rows are placed from the bottom-left corner and stack downwards: index 0 is at a height
        // of 360, index 1 at 325, each 35 lower. The index also selects the entry of debug.rows,
        // so the first entry is the top row.
        Anchored(row, {0.0f, 0.0f}, {660.0f, 360.0f - 35.0f * static_cast<float>(index)}, {1100.0f, 30.0f});
        DailyRewardInfo_Debug& texts = debug.rows[static_cast<std::size_t>(index)];
        texts.Day = &DebugRowText(row, "Day", 40.0f);
        texts.FirsTime = &DebugRowText(row, "FirsTime", 120.0f);
        texts.CurrentDaily = &DebugRowText(row, "CurrentDaily", 220.0f);
        texts.Status = &DebugRowText(row, "Status", 340.0f);
        texts.LastClaim = &DebugRowText(row, "LastClaim", 520.0f);
        texts.ClaimedDate = &DebugRowText(row, "ClaimedDate", 720.0f);
        texts.SkipTime = &DebugRowText(row, "SkipTime", 920.0f);
    }
    // The buttons below are still added under rows after this; being children of an inactive
    // object, they appear only together with it.
    rows.SetActive(false);
    struct Action {
        const char* name;
        const char* caption;
        void (DailyRewards_Debug::*pressed)();
    };
    // Each entry pairs a button with the member function it calls, so a new action needs only a
    // line here. The order is the order on screen, starting at x = 130 in steps of 230, which puts
    // the sixth at 1280.
    static constexpr Action kActions[] = {
        {"DailyDebugSkipDayButton", "Skip day", &DailyRewards_Debug::Pressed_SkipDay},
        {"DailyDebugBack6hButton", "-6 h", &DailyRewards_Debug::Pressed_Back6Hours},
        {"DailyDebugBack1hButton", "-1 h", &DailyRewards_Debug::Pressed_Back1Hour},
        {"DailyDebugBack15mButton", "-15 min", &DailyRewards_Debug::Pressed_Back15Minutes},
        {"DailyDebugBack1mButton", "-1 min", &DailyRewards_Debug::Pressed_Back1Minute},
        {"DailyDebugClaimNextButton", "Claim next", &DailyRewards_Debug::Pressed_ClaimNext},
    };
    float x = 130.0f;
    for (const Action& action : kActions) {
        DeveloperToolButton(rows, action.name, action.caption, {0.0f, 0.0f}, {x, 200.0f})
            .onClick.Add(&debug, action.pressed);
        x += 230.0f;
    }
}

void RegisterStorePage(Engine& engine)
{
    // The function runs when the template is built, not at registration, and captures nothing, so
    // it doesn't depend on any object alive now. With no bar at hand, it uses ListSharedTopbar
    // where PageOf would store a direct reference.
    engine.RegisterTemplate(std::string(UINavigationManager::kResourcePrefix) + "UIStore", [](GameObject& root) {
        UIStore& store = UiTheme::Page(root).AddComponent<UIStore>();
        ListSharedTopbar(store);
        store.topBarSequenceType = TopbarSequenceType::CrossFade;
        BuildStoreBody(store);
    });
}

void BuildGarageTopbarAndPages(GameObject& safeArea)
{
    UITopbar& topbar = BuildTopbar(safeArea);
    BuildMainMenuPages(safeArea, topbar);
    BuildSettingsPage(PageOf<UISettings>(safeArea, topbar, TopbarSequenceType::CrossFade));
    // Outside developer builds neither the cheats page nor the checkers are created, so other code
    // can't count on finding them in the safe area.
    if (IsDeveloperBuild()) {
        BuildCheatsPage(PageOf<UICheats>(safeArea, topbar, TopbarSequenceType::CrossFade));
        AddDeveloperCheckers(safeArea, &safeArea);
    }
    BuildStoreBody(PageOf<UIStore>(safeArea, topbar, TopbarSequenceType::CrossFade));
    BuildWorkshopPage(safeArea, topbar);
    // Made without PageOf, so unlike the settings and store pages it is given no top bar and no
    // bar sequence here.
    GameObject& popup = safeArea.engine().CreateGameObject("UIProgressPopup", safeArea.transform());
    UiTheme::Page(popup).AddComponent<UIProgressPopup>();
}
