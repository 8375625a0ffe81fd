/*
 * Builds the garage's interface pages and two of its scene rigs in code. RegisterGarageScreens
 * hands the engine one builder per template; when a template is instantiated, its builder creates
 * the widgets and fills in the references and click handlers of the page's controller. The garage
 * page itself instantiates the card template for its carousel, so registration has to come first.
 * BuildGarageCelebration and BuildGarageSkinSwap work differently and create their objects in the
 * scene at once: a camera timeline round the car, and the start and end poses of the plane that
 * sweeps it when the skin changes.
 */
#include "content/garage/GarageScreens.h"

#include <string>

#include "content/photomode/PhotoMode.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "customization/workshop/UICameraCarPurchase.h"
#include "customization/workshop/UICarPurchaseAnimation.h"
#include "customization/apply/SkinSwap.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frontend/garage/AnchorWithBanner.h"
#include "frontend/garage/CameraCarPurchase.h"
#include "frontend/garage/GaragePaintOrbitCam.h"
#include "frontend/garage/UIGarageCarPreview.h"
#include "content/garage/CarPackPicture.h"
#include "playerdata/ManagerBundlesData.h"
#include "frontend/garage/CarBundleToast.h"
#include "frontend/garage/UIDailyGarage.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/menu/UIStarterPackSuggest.h"
#include "frontend/garage/UIGarageCarAdded.h"
#include "frontend/garage/UIGarageCarAlsoInBundle.h"
#include "frontend/garage/UIGarageInteractionBtn.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "frontend/garage/UIGarageScroll.h"
#include "frontend/garage/UIGarageScrollItem.h"
#include "frontend/garage/UIScrollReposition.h"
#include "platform/camera.h"
#include "platform/asset_packs.h"
#include "platform/engine.h"
#include "platform/shader.h"
#include "platform/timeline.h"
#include "platform/ui_toolkit.h"
#include "platform/virtual_camera.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Rows step down the panel by 0.22 from 0.78; the third ends at 0.14, and a fourth would end at
// -0.08, below the panel.
constexpr int kRequirementRows = 3;
// The carousel's pitch, gap included: the card itself is 20 units narrower. Five pitches fill the
// 1500-unit view.
constexpr float kCardWidth = 300.0f;
constexpr float kCarouselViewWidth = 1500.0f;

// The transition is set after the shared topbar is listed, so cross-fading is the value that
// stays.
void ListCrossFadingTopbar(NavScreen& screen)
{
    ListSharedTopbar(screen);
    screen.topBarSequenceType = TopbarSequenceType::CrossFade;
}

// A button whose label the code writes (price, drive, claim): no localisation item on it.
Button& CodeLabelledButton(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, const Color& color,
                           Ref<Text>& label)
{
    // The caption goes back through label because the caller has to give it to the component that
    // writes the text.
    GameObject& object = Box(parent, name, min, max, color);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(object.GetComponent<Image>());
    label = Caption(object, "Label", {0.04f, 0.0f}, {0.96f, 1.0f}, UiTheme::kTypeBody);
    return button;
}

// The slot starts switched off, so nothing shows until other code turns it on. No click handler is
// attached here; the caller gets a reference to a component that the button's object owns.
UIGarageInteractionBtn& ActionSlot(GameObject& column, const std::string& name, Vector2 min, Vector2 max,
                                   const Color& color)
{
    Ref<Text> label;
    Button& button = CodeLabelledButton(column, name, min, max, color, label);
    button.gameObject().AddComponent<CanvasGroup>();
    UIGarageInteractionBtn& slot = button.gameObject().AddComponent<UIGarageInteractionBtn>();
    slot.interactionButton = button;
    slot.lbButton = label;
    button.gameObject().SetActive(false);
    return slot;
}

UIGarageRequirement& RequirementRow(GameObject& panel, int index)
{
    // Each row is 0.2 high with a gap of 0.02: index 0 spans 0.58 to 0.78, index 1 spans 0.36 to
    // 0.56, index 2 spans 0.14 to 0.34.
    const float top = 0.78f - 0.22f * static_cast<float>(index);
    GameObject& row = Box(panel, "Requirement" + std::to_string(index), {0.04f, top - 0.2f}, {0.96f, top},
                          UiTheme::kCard);
    UIGarageRequirement& requirement = row.AddComponent<UIGarageRequirement>();
    requirement.lbConditionType = Caption(row, "Title", {0.2f, 0.5f}, {0.98f, 0.95f}, UiTheme::kTypeSmall,
                                          TextAnchor::MiddleLeft);
    requirement.lbConditionState = Caption(row, "Progress", {0.2f, 0.15f}, {0.98f, 0.5f}, UiTheme::kTypeSmall,
                                           TextAnchor::MiddleLeft);
    requirement.spCondition = Box(row, "Icon", {0.03f, 0.2f}, {0.16f, 0.8f}, UiTheme::kHighlight).GetComponent<Image>();
    // Both icons fill the same rectangle, so the one in front hides the other unless one of them
    // is switched off.
    requirement.spConditionBlueprint = Box(row, "IconB", {0.03f, 0.2f}, {0.16f, 0.8f}, UiTheme::kHighlight)
        .GetComponent<Image>();
    GameObject& fill = Box(row, "Fill", {0.2f, 0.04f}, {0.98f, 0.12f}, UiTheme::kHighlight);
    Image& bar = *fill.GetComponent<Image>();
    // A filled image shows progress through its fill amount, so the box keeps its full width and
    // needs no resizing.
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    requirement.fillRequirement = bar;
    row.SetActive(false);
    return requirement;
}

// The rows are made once, here, and start hidden, as does the panel. The garage keeps both the
// list component and the panel object that carries it.
void BuildRequirementPanel(GameObject& page, UIGarage& garage)
{
    GameObject& panel = Box(page, "RequirementsPanel", {0.03f, 0.33f}, {0.36f, 0.82f}, UiTheme::kPanel);
    panel.AddComponent<CanvasGroup>();
    UIGarageRequirements& list = panel.AddComponent<UIGarageRequirements>();
    list.lbStatus = Caption(panel, "Status", {0.05f, 0.82f}, {0.95f, 0.97f}, UiTheme::kTypeText,
                            TextAnchor::MiddleLeft);
    for (int i = 0; i < kRequirementRows; ++i) list.requirements.emplace_back(RequirementRow(panel, i));
    garage.requirements = list;
    garage.requirementsPanel = panel;
    // Read back from the status caption, so lbStatus has to be set before this line.
    garage.requirements_spCuad = list.lbStatus->GetComponent<RectTransform>();
    panel.SetActive(false);
}

// Five buttons share three heights: drive lies exactly on the soft-currency slot and customise on
// the hard-currency one. All five start switched off; turning on both of a pair would stack them,
// so whatever shows one has to hide the other.
void BuildActionColumn(GameObject& page, UIGarage& garage)
{
    GameObject& column = page.engine().CreateGameObject("Actions", page.transform());
    Span(column, {0.68f, 0.3f}, {0.97f, 0.72f});
    UIGarageInteractionBtn& soft = ActionSlot(column, "BuySoftButton", {0.0f, 0.76f}, {1.0f, 1.0f},
                                              UiTheme::kSoftCurrency);
    // This slot carries two object names, one for buying and one for claiming. The first repeats
    // the name it is built with, so a rename has to change both.
    soft.buyObjectName = "BuySoftButton";
    soft.claimObjectName = "ClaimButton";
    garage.interactionBtn = soft;
    garage.interactionBtn_hard = ActionSlot(column, "BuyHardButton", {0.0f, 0.51f}, {1.0f, 0.73f},
                                            UiTheme::kHardCurrency);
    garage.interactionBtn_videoToken = ActionSlot(column, "BuyVideoButton", {0.0f, 0.26f}, {1.0f, 0.48f},
                                                  UiTheme::kVideo);
    garage.playBtn = ActionSlot(column, "DriveButton", {0.0f, 0.76f}, {1.0f, 1.0f}, UiTheme::kPositive);
    Button& customise = ActionButton(column, "CustomizeButton", "str_garage_customize", {0.0f, 0.51f}, {1.0f, 0.73f},
                                     UiTheme::kNeutral, UiTheme::kTypeBody);
    // The only handler attached in this column; the four slots go to the garage without one.
    customise.onClick.Add(&garage, &UIGarage::CustomizeCar);
    garage.btnCustomizationObject = customise.gameObject();
    customise.gameObject().SetActive(false);
}

void BuildPackOffer(GameObject& page, UIGarage& garage)
{
    GameObject& offer = Box(page, "CarPackOfferButton", {0.03f, 0.22f}, {0.25f, 0.31f}, UiTheme::kNeutral);
    Button& tap = offer.AddComponent<Button>();
    tap.SetTargetGraphic(offer.GetComponent<Image>());
    tap.onClick.Add(&garage, &UIGarage::GoToBundle);
    CarBundleToast& toast = offer.AddComponent<CarBundleToast>();
    toast.bundleColors = {UiTheme::kPremium, UiTheme::kUrgent, UiTheme::kHardCurrencyFace};
    toast.bgImages = {Ref<Image>(*offer.GetComponent<Image>())};
    // The managers painted the packs' pictures at start-up; a garage built without them paints its own.
    const ManagerBundlesData* packs = ManagerBundlesData::instance();
    // The null test comes before the list is read, and painting, which goes pixel by pixel,
    // happens only when there is no list to use. The conditional mixes a member with a temporary,
    // so pictures is a copy and the service's own list stays untouched.
    const std::vector<ManagerBundlesData::BundleSprite> pictures =
        packs && !packs->bundleSprites.empty() ? packs->bundleSprites : CarPackPicture::Pictures(page.engine());
    for (const ManagerBundlesData::BundleSprite& picture : pictures) {
        toast.bundleSprites.push_back({picture.bundleId, picture.sprite, picture.bgSprite});
    }
    Image& packPicture = *Box(offer, "CarPackPicture", {0.02f, 0.06f}, {0.46f, 0.94f}, UiTheme::kText)
                              .GetComponent<Image>();
    // The painted pictures are 256 by 128, twice as wide as high; keeping the aspect stops this
    // slot from stretching them.
    packPicture.SetPreserveAspect(true);
    toast.carPackImage = packPicture;
    toast.lbDiscount = Caption(offer, "Discount", {0.48f, 0.45f}, {0.98f, 0.95f}, UiTheme::kTypeLabel);
    // The timer is a child of this clear box, so switching the box off hides the timer too.
    GameObject& limited = Box(offer, "LimitedOffer", {0.48f, 0.05f}, {0.98f, 0.45f}, UiTheme::kClear);
    toast.limittedOffer = limited;
    toast.lbTimmer = Caption(limited, "Timer", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeSmall);
    limited.SetActive(false);
    garage.bundleBtn = toast;
    garage.bundleRect = offer.GetComponent<RectTransform>();
    garage.bundleGroup = offer.AddComponent<CanvasGroup>();
    offer.SetActive(false);
    GameObject& starter = Box(page, "StarterPackButton", {0.26f, 0.22f}, {0.4f, 0.31f}, UiTheme::kHighlight);
    Button& starterTap = starter.AddComponent<Button>();
    starterTap.SetTargetGraphic(starter.GetComponent<Image>());
    // No click handler is added here; the garage is given the button itself.
    garage.btnStarterPack = starterTap;
    garage.starterPackBtn = starter;
    garage.starterRect = starter.GetComponent<RectTransform>();
    garage.starterGroup = starter.AddComponent<CanvasGroup>();
    UIStarterPackSuggest& price = starter.AddComponent<UIStarterPackSuggest>();
    price.lbPrice = Caption(starter, "Price", {0.05f, 0.05f}, {0.95f, 0.55f}, UiTheme::kTypeLabel);
    price.lbOldPrice = Caption(starter, "OldPrice", {0.05f, 0.55f}, {0.95f, 0.95f}, UiTheme::kTypeSmall);
    price.lbOldPrice->SetColor(UiTheme::kTextSoft);
    starter.SetActive(false);
}

// The daily-reward card under the car count: its title and the days left to the big reward; a tap opens the
// daily-reward popup.
void BuildDailyCard(GameObject& page)
{
    GameObject& card = Box(page, "DailyGarageButton", {0.78f, 0.74f}, {0.97f, 0.8f}, UiTheme::kDailyCard);
    card.AddComponent<CanvasGroup>();
    UIDailyGarage& daily = card.AddComponent<UIDailyGarage>();
    Text& title = LocalisedCaption(card, "Title", "str_daily_reward_menu_title", {0.05f, 0.5f}, {0.95f, 0.98f}, 26.0f,
                                   TextAnchor::MiddleLeft);
    // Translations differ in length; best fit shrinks a long title instead of letting it spill out
    // of the card.
    title.SetResizeTextForBestFit(true);
    daily.lbDaysToClaim = Caption(card, "DaysToClaim", {0.05f, 0.04f}, {0.95f, 0.5f}, UiTheme::kTypeCaption,
                                  TextAnchor::MiddleLeft);
    daily.lbDaysToClaim->SetResizeTextForBestFit(true);
    // Best fit works between these limits: no smaller than 12 and no larger than the size the
    // caption was built with.
    daily.lbDaysToClaim->SetResizeTextBounds(12.0f, UiTheme::kTypeCaption);
    Button& tap = card.AddComponent<Button>();
    tap.SetTargetGraphic(card.GetComponent<Image>());
    // The target is a component on the button's own object, so the handler does not outlive it.
    tap.onClick.Add(&daily, &UIDailyGarage::ClickAction);
}

// Registration and the carousel both use this constant; under two different names the carousel
// would find no card to copy.
constexpr const char* kCardTemplate = "GarageCarCard";

// A round mark in a card's corner: new content, a new car.
GameObject& Badge(GameObject& card, const std::string& name, Vector2 min, Vector2 max, const Color& color)
{
    GameObject& badge = Box(card, name, min, max, color);
    Image& face = *badge.GetComponent<Image>();
    UiTheme::Face(face, UiShape::Disc);
    // Otherwise the mark would catch a tap meant for the card under it.
    face.SetRaycastTarget(false);
    return badge;
}

// One card: the car's name over its picture, the badges in its corners, a frame when selected. The carousel
// copies it once per car, so it is a template.
void BuildCard(GameObject& card)
{
    // The card is 280 units wide in its pitch of 300 and is placed at 750, half the view's width.
    Anchored(card, {0.0f, 0.5f}, {kCarouselViewWidth / 2.0f, 0.0f}, {kCardWidth - 20.0f, 150.0f});
    FaceOn(card, UiShape::Card, UiTheme::kCard);
    UIGarageScrollItem& item = card.AddComponent<UIGarageScrollItem>();
    item.canvasGroup = card.AddComponent<CanvasGroup>();
    // A bar along the lowest 6 percent of the card marks the selection; it ignores taps so that
    // they reach the card.
    item.selectedBG = Box(card, "Selected", {0.0f, 0.0f}, {1.0f, 0.06f}, UiTheme::kHighlight);
    item.selectedBG->GetComponent<Image>()->SetRaycastTarget(false);
    item.spCarIconRaw = card.engine().CreateGameObject("Picture", card.transform()).AddComponent<RawImage>();
    Span(item.spCarIconRaw->gameObject(), {0.05f, 0.1f}, {0.95f, 0.7f});
    item.lbCarName = Caption(card, "Name", {0.04f, 0.7f}, {0.96f, 0.98f}, UiTheme::kTypeSmall);
    // Covers the whole card yet lets taps through, or a dimmed card could not be picked. It is
    // built after the picture and the name and before the corner marks; keep that order if the
    // marks are to stay above the dimming.
    item.fadeBG = Box(card, "Dim", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kDim);
    item.fadeBG->GetComponent<Image>()->SetRaycastTarget(false);
    item.lockedIcon = IconSpan(card, "Locked", Icon::Lock, {0.82f, 0.08f}, {0.96f, 0.34f}).gameObject();
    item.warningUnlockedParent = IconSpan(card, "ReadyToClaim", Icon::Check, {0.82f, 0.66f}, {0.96f, 0.92f},
                                          UiTheme::kPositive).gameObject();
    item.warngingNewContentParent = Badge(card, "NewContent", {0.04f, 0.66f}, {0.18f, 0.92f}, UiTheme::kHighlight);
    item.warningNewCar = Badge(card, "NewCar", {0.04f, 0.08f}, {0.18f, 0.34f}, UiTheme::kNegative);
    // Both developer captions share this clear parent, so one switch shows or hides them together.
    GameObject& developer = Box(card, "Developer", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kClear);
    item.editorObjets = developer;
    item.label_Editor_pos = Caption(developer, "Position", {0.0f, 0.0f}, {0.3f, 0.3f}, UiTheme::kTypeTiny);
    item.label_Editor = Caption(developer, "Template", {0.3f, 0.0f}, {1.0f, 0.3f}, UiTheme::kTypeMicro);
    developer.SetActive(false);
}

// The click handler is left to the caller, which knows the carousel and the direction.
Button& Arrow(GameObject& parent, const std::string& name, Icon glyph, Vector2 anchor, Vector2 position)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, {100.0f, 150.0f});
    Image& face = FaceOn(object, UiShape::Button, UiTheme::kNeutral);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    IconSpan(object, "Icon", glyph, {0.2f, 0.3f}, {0.8f, 0.7f});
    return button;
}

// The carousel with its arrows rides up when a banner shows below it.
void BuildCarousel(GameObject& page)
{
    // The holder carries the view and both arrows, so moving it moves all three. It is 280 units
    // wider than the view, which leaves 140 on each side for an arrow 100 wide.
    GameObject& holder = page.engine().CreateGameObject("CarouselHolder", page.transform());
    // Resting 260 units up with a banner below (its lower edge clear of the veil's 160 units), half as high
    // without one.
    Anchored(holder, {0.5f, 0.0f}, {0.0f, 260.0f}, {kCarouselViewWidth + 280.0f, 180.0f});
    holder.AddComponent<AnchorWithBanner>();
    GameObject& view = page.engine().CreateGameObject("GarageCarousel", holder.transform());
    Anchored(view, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCarouselViewWidth, 180.0f});
    FaceOn(view, UiShape::Card, UiTheme::kWell);
    // Cuts off the cards that reach past the view, since the content can be wider than what is
    // shown.
    view.AddComponent<RectMask2D>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = view.engine().CreateGameObject("Content", view.transform());
    RectTransform& contentRect = content.AddComponent<RectTransform>();
    // Anchor and pivot both sit at the middle of the left edge, so position 0 lines the strip up
    // with the view's left edge and a change of width extends it to the right only.
    contentRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    contentRect.SetSizeDelta({kCarouselViewWidth, 170.0f});
    scroll.content = contentRect;
    UIGarageScroll& carousel = view.AddComponent<UIGarageScroll>();
    carousel.scroll = scroll;
    // These have to agree with the sizes built here: a pitch of 300 per card, and 750 from the
    // view's centre to either edge.
    carousel.cardSpacing = kCardWidth;
    carousel.visibleHalfWidth = kCarouselViewWidth / 2.0f;
    UIScrollReposition& reposition = view.AddComponent<UIScrollReposition>();
    reposition.scrollRect = scroll;
    reposition.timeToCenter = 0.25f;
    carousel.scrollReposition = reposition;
    // A null result leaves the prefab unset, and the rest of the carousel is still built. The copy
    // made here is a live child of the content.
    if (GameObject* card = page.engine().Instantiate(kCardTemplate, {.parent = &content.transform()})) {
        carousel.scrollItemPrefab = card->GetComponent<UIGarageScrollItem>();
    }
    // The arrows mirror each other, 60 units in from either end of the holder, hence the opposite
    // signs of their offsets.
    Button& left = Arrow(holder, "CarouselLeftButton", Icon::ArrowLeft, {0.0f, 0.5f}, {60.0f, 0.0f});
    left.onClick.Add(&carousel, &UIGarageScroll::LeftScrollElement);
    carousel.btLeft = left;
    Button& right = Arrow(holder, "CarouselRightButton", Icon::ArrowRight, {1.0f, 0.5f}, {-60.0f, 0.0f});
    right.onClick.Add(&carousel, &UIGarageScroll::RightScrollElement);
    carousel.btRight = right;
}

void BuildGarage(GameObject& root)
{
    GameObject& page = UiTheme::Page(root);
    AddEnterFreeCameraArea(page);
    // The controller sits on the root and the widgets under the page. It has to exist before the
    // blocks below, as the first three store their references in it.
    UIGarage& garage = root.AddComponent<UIGarage>();
    ListCrossFadingTopbar(garage);
    garage.lbCarCollection = Caption(page, "CarCollection", {0.8f, 0.8f}, {0.97f, 0.87f}, UiTheme::kTypeBody,
                                     TextAnchor::MiddleRight);
    // Only their page fractions keep the blocks apart: the requirements end at 0.36 across and the
    // actions start at 0.68, while the pack offer ends at 0.31 up and the requirements start at
    // 0.33. Check the neighbours when moving one.
    BuildRequirementPanel(page, garage);
    BuildActionColumn(page, garage);
    BuildPackOffer(page, garage);
    BuildDailyCard(page);
    BuildCarousel(page);
}

// Only skipping is wired here; the customise and later buttons are handed to the controller as
// references. The entry box and the collection panel both start hidden, so of the widgets built
// here the skip button alone shows at first.
void BuildCarUnlocked(GameObject& root)
{
    GameObject& page = UiTheme::Page(root);
    UICameraCarPurchase& unlocked = root.AddComponent<UICameraCarPurchase>();
    Button& skip = ActionButton(page, "CarUnlockedSkipButton", "str_garage_skip", {0.84f, 0.88f}, {0.98f, 0.97f},
                                UiTheme::kNeutral, UiTheme::kTypeLabel);
    skip.onClick.Add(&unlocked, &UICameraCarPurchase::SkipCameraPurchase);
    GameObject& entry = Box(page, "CustomizationEntry", {0.3f, 0.06f}, {0.7f, 0.4f}, UiTheme::kPanel);
    unlocked.customizationEntry = entry;
    LocalisedCaption(entry, "Title", "str_garage_car_unlocked", {0.05f, 0.72f}, {0.95f, 0.95f}, UiTheme::kTypeLarge);
    unlocked.totalCarsLabel = Caption(entry, "TotalCars", {0.05f, 0.5f}, {0.95f, 0.72f}, UiTheme::kTypeBody);
    unlocked.btnCustomize = ActionButton(entry, "CarUnlockedCustomizeButton", "str_garage_customize", {0.05f, 0.08f},
                                         {0.48f, 0.4f}, UiTheme::kHighlight, UiTheme::kTypeText);
    unlocked.btnClaim = ActionButton(entry, "CarUnlockedLaterButton", "str_garage_later", {0.52f, 0.08f}, {0.95f, 0.4f},
                                     UiTheme::kNeutral, UiTheme::kTypeText);
    entry.SetActive(false);
    UICarPurchaseAnimation& animation = root.AddComponent<UICarPurchaseAnimation>();
    GameObject& collection = Box(page, "Collection", {0.4f, 0.42f}, {0.6f, 0.5f}, UiTheme::kClear);
    animation.collectionPanel = collection;
    animation.currentCarsLabel = Caption(collection, "CurrentCars", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeBody);
    collection.SetActive(false);
    // Linked last, once the animation has its panel and label.
    unlocked.animationController = animation;
}

void BuildCarAdded(GameObject& root)
{
    GameObject& panel = UiTheme::PopupPage(root, UiTheme::kPopupSmall);
    UIGarageCarAdded& popup = root.AddComponent<UIGarageCarAdded>();
    popup.lbCarAdded = Caption(panel, "CarAdded", {0.05f, 0.45f}, {0.95f, 0.9f}, UiTheme::kTypeBody);
    // ClosePopup comes from NavPopUp, so the popup is cast to that base and the target matches the
    // method's class.
    ActionButton(panel, "CarAddedCloseButton", "str_general_close", {0.3f, 0.08f}, {0.7f, 0.32f}, UiTheme::kHighlight,
                 UiTheme::kTypeText)
        .onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

void BuildAlsoInBundle(GameObject& root)
{
    GameObject& panel = UiTheme::PopupPage(root, UiTheme::kPopupSmall);
    UIGarageCarAlsoInBundle& popup = root.AddComponent<UIGarageCarAlsoInBundle>();
    LocalisedCaption(panel, "Text", "str_garage_also_in_bundle", {0.05f, 0.5f}, {0.95f, 0.92f}, UiTheme::kTypeBody);
    // Buying and seeing the pack call the popup's own class, so they need no cast; the close
    // button below does.
    ActionButton(panel, "AlsoInBundleBuyButton", "str_garage_buy_car", {0.05f, 0.22f}, {0.48f, 0.44f},
                 UiTheme::kHighlight, UiTheme::kTypeText)
        .onClick.Add(&popup, &UIGarageCarAlsoInBundle::BuyCar);
    ActionButton(panel, "AlsoInBundlePackButton", "str_garage_see_pack", {0.52f, 0.22f}, {0.95f, 0.44f},
                 UiTheme::kNeutral, UiTheme::kTypeText)
        .onClick.Add(&popup, &UIGarageCarAlsoInBundle::GoToBundle);
    ActionButton(panel, "AlsoInBundleCloseButton", "str_general_close", {0.3f, 0.02f}, {0.7f, 0.18f},
                 UiTheme::kNeutral, UiTheme::kTypeSmall)
        .onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// A shot stores no direction of its own, because all of them aim at one shared look-at point.
struct GarageShot {
    const char* name;
    Vector3 position;
    float fieldOfView;
};

// Three shots round the spot, low front quarter, side, high rear quarter: 1.4 s each.
const GarageShot kShots[] = {
    {"ShotFrontQuarter", {3.2f, 0.8f, 3.6f}, 40.0f},
    {"ShotSide", {-4.6f, 1.1f, 0.4f}, 35.0f},
    {"ShotRearHigh", {-2.4f, 2.8f, -4.2f}, 45.0f},
};
// The shots run end to end at this length: 0 to 1.4, 1.4 to 2.8 and 2.8 to 4.2 seconds.
constexpr double kShotSeconds = 1.4;
}  // namespace

// A page's name is the navigation manager's prefix plus the name of its controller class. The card
// goes without the prefix because the carousel, not the navigation manager, instantiates it.
void RegisterGarageScreens(Engine& engine)
{
    const std::string prefix = UINavigationManager::kResourcePrefix;
    RegisterCarTransitionShaders();
    engine.RegisterTemplate(kCardTemplate, BuildCard);
    engine.RegisterTemplate(prefix + "UIGarage", BuildGarage);
    engine.RegisterTemplate(prefix + "UICameraCarPurchase", BuildCarUnlocked);
    engine.RegisterTemplate(prefix + "UIGarageCarAdded", BuildCarAdded);
    engine.RegisterTemplate(prefix + "UIGarageCarAlsoInBundle", BuildAlsoInBundle);
}

void BuildGarageCelebration(Engine& engine)
{
    GameObject& root = engine.CreateGameObject("CameraCarPurchase");
    CameraCarPurchase& celebration = root.AddComponent<CameraCarPurchase>();
    GameObject& camera = engine.CreateGameObject("carPurchase_Camera", root.transform());
    camera.AddComponent<Camera>();
    CameraBrain& brain = camera.AddComponent<CameraBrain>();
    celebration.carPurchase_Camera = camera;
    GameObject& directorObject = engine.CreateGameObject("carPurchase_director", root.transform());
    PlayableDirector& director = directorObject.AddComponent<PlayableDirector>();
    celebration.carPurchase_director = director;
    auto timeline = std::make_shared<TimelineAsset>();
    CameraTrack track;
    track.brain = brain;
    // This point hangs from the root and not from the swinging pivot, so the aim stays on the car
    // while the cameras drift.
    GameObject& lookAt = engine.CreateGameObject("CelebrationLookAt", root.transform());
    lookAt.transform().SetPosition({0.0f, 0.6f, 0.0f});
    double start = 0.0;
    // The shots hang from a pivot over the spot that swings slowly to and fro, so each shot drifts round the car.
    GameObject& pivot = engine.CreateGameObject("ShotPivot", directorObject.transform());
    GaragePaintOrbitCam& swing = pivot.AddComponent<GaragePaintOrbitCam>();
    swing.maxTime = 6.0f;
    swing.degrees = 8.0f;
    for (const GarageShot& shot : kShots) {
        GameObject& object = engine.CreateGameObject(shot.name, pivot.transform());
        object.transform().SetPosition(shot.position);
        VirtualCamera& lens = object.AddComponent<VirtualCamera>();
        lens.lens.fieldOfView = shot.fieldOfView;
        lens.lookAt = lookAt;
        lens.priority = 0;
        // Start and length go into the clip, and start then moves on by that same length, so the
        // shots leave no gap and do not overlap.
        track.clips.push_back({{start, kShotSeconds}, lens});
        start += kShotSeconds;
    }
    // push_back stores a copy, so the brain and all the clips must be in the track by now.
    timeline->cameraTracks.push_back(track);
    director.playableAsset = timeline;
    // Switched off once everything is linked; left on, this camera would render alongside the
    // scene's main one.
    camera.SetActive(false);
}

namespace {
// The car shaders' transition twins: each draws its side of the wipe plane with a seam of its own colour.
std::shared_ptr<Shader> TransitionShader(const std::string& name)
{
    // Every twin declares the same properties, so the wipe can be driven alike on all of them. By
    // default the plane is at the origin, its direction is +z, its colour is white and no noise
    // texture is set.
    const std::vector<ShaderPropertyInfo> properties = {
        {"_PlanePos", ShaderPropertyType::Vector, Vector4{}},
        {"_PlaneDir", ShaderPropertyType::Vector, Vector4{0.0f, 0.0f, 1.0f, 0.0f}},
        {"_PlaneThick", ShaderPropertyType::Float, 0.33f},
        {"_PlaneCol", ShaderPropertyType::Color, Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {"_ThickTrans", ShaderPropertyType::Float, 0.001f},
        {"_ThickSolid", ShaderPropertyType::Float, 0.001f},
        {"_PerlinNoise", ShaderPropertyType::Texture, std::shared_ptr<Texture>()},
    };
    return std::make_shared<Shader>(name, properties);
}

// Each name serves twice below, as the asset's name in the pack and as the shader's own.
constexpr const char* kTransitionShaders[] = {"TransitionStandard", "CarsTransitionBody", "CarsTransitionWheel",
                                              "CarsTransitionGlass", "CarsTransitionShadow", "CarsTransitionDetails"};

// The twins travel in the car pack of standard quality, next to the shaders they stand in for.
void AddTransitionShaders(AssetBundle& pack, const AssetPackContents& contents)
{
    // Without this test the twins would be added to every pack the builder is called for.
    if (contents.name != Customization::SkinSwap::kSdPack) return;
    for (const char* name : kTransitionShaders) pack.AddAsset(name, TransitionShader(name));
}
}  // namespace

void RegisterCarTransitionShaders()
{
    // Only records the builder; the shaders are made when it is called for the matching pack.
    DeliveryLoader::RegisterBundleBuilder("GarageSkinSwap", AddTransitionShaders);
}

void BuildGarageSkinSwap(Engine& engine)
{
    GameObject& root = engine.CreateGameObject("SkinSwap");
    Customization::SkinSwap& swap = root.AddComponent<Customization::SkinSwap>();
    // The plane sweeps the car from nose to tail, leaning a little, so the seam runs diagonally over the body.
    GameObject& start = engine.CreateGameObject("SkinSwapPlaneStart", root.transform());
    // The plane travels 6.4 units along z, from 3.2 in front of the spot to 3.2 behind it. The
    // half turn points it the way it moves, and the roll goes from 10 to -10 degrees, so the lean
    // at the end is the reverse of the one at the start.
    start.transform().SetPositionAndRotation({0.0f, 0.8f, 3.2f}, Quaternion::Euler(0.0f, 180.0f, 10.0f));
    GameObject& end = engine.CreateGameObject("SkinSwapPlaneEnd", root.transform());
    end.transform().SetPositionAndRotation({0.0f, 0.8f, -3.2f}, Quaternion::Euler(0.0f, 180.0f, -10.0f));
    swap.planeRefStart = start;
    swap.planeRefEnd = end;
    UIGarageCarPreview& preview = root.AddComponent<UIGarageCarPreview>();
    // The preview works through this same swap object, so it shares the plane poses set above.
    preview.skinSwapper = swap;
}
