/*
 * Builds the home page, the game-mode page and the menu's popups from code.
 * RegisterMainMenuScreens files each builder under the navigation prefix plus a type name, and
 * BuildMainMenuPages then instantiates the two pages under the safe area and ties them to the top
 * bar. A builder creates the visible parts, gives the controlling component references to them and
 * connects the buttons to its methods; texts, pictures and visibility that depend on the game's
 * state are left to those components. Positions are mostly anchor pairs, the lower left and upper
 * right corner as fractions of the parent. Creation order counts, since later siblings lie over
 * earlier ones and some labels are found by their place among the children.
 */
#include "content/menu/MainMenuScreens.h"

#include <string>
#include <utility>

#include "content/photomode/PhotoMode.h"
#include "content/ui/BannerClearance.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/PopupPanel.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/LocalizationItem.h"
#include "frontend/menu/UIDailyCard.h"
#include "frontend/menu/UIDriveCard.h"
#include "frontend/menu/UIEconomyScroll.h"
#include "frontend/menu/UIExit.h"
#include "frontend/menu/UIGameMode.h"
#include "frontend/menu/UIGameModeButton.h"
#include "frontend/menu/UIGarageCard.h"
#include "frontend/menu/UIIAPFeedback.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/menu/UIPackCarOfferCard.h"
#include "frontend/menu/UITLOCard.h"
#include "frontend/menu/UIRateUs.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/UIBundleBuyButton.h"
#include "monetization/store/UIBundleScreen.h"
#include "platform/culture.h"
#include "ui/navigation/UILoadingProcess.h"
#include "monetization/store/UIDailyReward.h"
#include "monetization/store/UIDailyRewardComplete_PopUp.h"
#include "monetization/store/UIDailyRewardElement.h"
#include "monetization/ads/UIRewardButtonDailyX2.h"
#include "monetization/ads/UIRewardButtonHome.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "monetization/store/UIPurchaseFailed.h"
#include "monetization/store/UIStoreSuccess.h"
#include "multiplayer/ui/UIGameModeButtonMultiplayer.h"
#include "multiplayer/ui/RectTransformToViewport.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "multiplayer/ui/UIPlayerColorButton.h"
#include "platform/camera.h"
#include "ui/animation/ZavSequence.h"
#include "ui/animation/ZavSequenceStep.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/rendering.h"
#include "platform/ui_layout.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/DefaultSequencesNavPopUp.h"
#include "ui/navigation/UIGenericPopup.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UINoInternet.h"
#include "ui/navigation/UINewContentPopUp.h"
#include "ui/widgets/UIButtonBlop.h"

namespace {
// ---- home ----

// The starter-pack card of the carousel: its title, the countdown and a tap area over the whole card.
UIPackCarOfferCard& StarterPackCard(GameObject& content)
{
    // The card fills its parent. Box is relied on to leave an Image on the object, because that
    // image serves below as the tap button's target graphic.
    GameObject& card = Box(content, "StarterPackCard", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kStarterPackCard);
    auto& offer = card.AddComponent<UIPackCarOfferCard>();
    LocalisedCaption(card, "Title", "str_pause_starter_pack", {0.06f, 0.62f}, {0.94f, 0.92f}, UiTheme::kTypeHeading,
                     TextAnchor::MiddleLeft)
        .SetResizeTextForBestFit(true);
    // The car picture and the countdown get no content here. The offer component holds the
    // references and is where they can be filled, while the title takes its wording from its key.
    offer.spCar = Box(card, "Car", {0.5f, 0.2f}, {0.94f, 0.6f}, UiTheme::kFaint).GetComponent<Image>();
    offer.lbTimer = Caption(card, "Timer", {0.06f, 0.06f}, {0.94f, 0.26f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    Button& tap = card.AddComponent<Button>();
    tap.SetTargetGraphic(card.GetComponent<Image>());
    // Button and listener sit on the same object, so the offer that the click calls lives as long
    // as the button does.
    tap.onClick.Add(&offer, &UIPackCarOfferCard::ClickAction);
    return offer;
}

// The time-limited car-pack card: title, discount, the old and the new price, the countdown, a tap area.
UITLOCard& TLOCard(GameObject& content)
{
    // White under the pack's own background picture, which carries the colours.
    GameObject& card = Box(content, "TLOCard", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kText);
    auto& offer = card.AddComponent<UITLOCard>();
    // This is the same image the tap button uses as its target graphic, so the pack's background
    // and the button's press feedback act on one picture.
    offer.bgImage = card.GetComponent<Image>();
    LocalisedCaption(card, "Title", "str_offer_pack_of_the_day", {0.06f, 0.7f}, {0.94f, 0.94f}, UiTheme::kTypeLarge,
                     TextAnchor::MiddleLeft)
        .SetResizeTextForBestFit(true);
    Image& cars = *Box(card, "Cars", {0.52f, 0.26f}, {0.96f, 0.7f}, UiTheme::kText).GetComponent<Image>();
    // The picture keeps its own proportions inside its box; without this it would be stretched to
    // the box, whose shape follows the card.
    cars.SetPreserveAspect(true);
    offer.carsImage = cars;
    offer.lbDiscount = Caption(card, "Discount", {0.06f, 0.54f}, {0.5f, 0.68f}, UiTheme::kTypeText,
                               TextAnchor::MiddleLeft);
    offer.lbDiscount->SetColor(UiTheme::kHighlight);
    // Discount, old price and price are stacked edge to edge, at 0.54 to 0.68, 0.42 to 0.54 and
    // 0.28 to 0.42. All end at 0.5 across, just short of the cars, which begin at 0.52.
    offer.lbOldValue = Caption(card, "OldValue", {0.06f, 0.42f}, {0.5f, 0.54f}, UiTheme::kTypeSmall,
                               TextAnchor::MiddleLeft);
    offer.lbOldValue->SetColor(UiTheme::kTextMuted);
    offer.lbValue = Caption(card, "Value", {0.06f, 0.28f}, {0.5f, 0.42f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    offer.lbTimer = Caption(card, "Timer", {0.06f, 0.06f}, {0.94f, 0.24f}, UiTheme::kTypeLabel, TextAnchor::MiddleLeft);
    offer.lbTimer->SetResizeTextForBestFit(true);
    Button& tap = card.AddComponent<Button>();
    tap.SetTargetGraphic(card.GetComponent<Image>());
    tap.onClick.Add(&offer, &UITLOCard::ClickAction);
    return offer;
}

// The daily-reward card: its title, the days left to the big reward, the big reward pictured (car, coins with
// their amount, or skin) and a tap area over the whole card.
UIDailyCard& DailyCard(GameObject& content)
{
    GameObject& card = Box(content, "DailyRewardCardButton", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kDailyCard);
    auto& daily = card.AddComponent<UIDailyCard>();
    LocalisedCaption(card, "Title", UIDailyReward::kTitleKey, {0.06f, 0.7f}, {0.94f, 0.94f}, UiTheme::kTypeHeading,
                     TextAnchor::MiddleLeft)
        .SetResizeTextForBestFit(true);
    // Car, coins and skin share one rectangle and would cover each other if shown together. The
    // component gets a reference to each so that it can switch them separately.
    daily.carComponents = IconSpan(card, "Car", Icon::Car, {0.5f, 0.28f}, {0.94f, 0.68f}).gameObject();
    // Coin picture and amount hang under one object, so switching that object shows or hides both
    // at once.
    GameObject& coins =
        Box(card, "Coins", {0.5f, 0.28f}, {0.94f, 0.68f}, UiTheme::WithAlpha(UiTheme::kSoftCurrency, 0.3f));
    daily.coinsComponents = coins;
    IconSpan(coins, "Coin", Icon::Coin, {0.05f, 0.5f}, {0.95f, 0.95f});
    daily.coinsAmount = Caption(coins, "Amount", {0.05f, 0.05f}, {0.95f, 0.5f}, UiTheme::kTypeBody,
                                TextAnchor::MiddleCenter);
    // The skin reward uses the same car icon as the car reward; the kPremium colour is what tells
    // the two apart.
    daily.skinComponents = IconSpan(card, "Skin", Icon::Car, {0.5f, 0.28f}, {0.94f, 0.68f}, UiTheme::kPremium).gameObject();
    daily.lbDaysToClaim = Caption(card, "DaysToClaim", {0.06f, 0.06f}, {0.94f, 0.26f}, UiTheme::kTypeLabel,
                                  TextAnchor::MiddleLeft);
    daily.lbDaysToClaim->SetResizeTextForBestFit(true);
    Button& tap = card.AddComponent<Button>();
    tap.SetTargetGraphic(card.GetComponent<Image>());
    tap.onClick.Add(&daily, &UIDailyCard::ClickAction);
    return daily;
}

// The carousel on the left: a masked snap view of the cards, the page indicators under it.
UIEconomyScroll& Carousel(GameObject& page)
{
    GameObject& view = Box(page, "EconomyScroll", {0.02f, 0.38f}, {0.32f, 0.86f}, UiTheme::kClear);
    // Clips the cards to the view. Without the mask, neighbouring cards would be drawn over the
    // rest of the page as the row is scrolled.
    view.AddComponent<RectMask2D>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = view.engine().CreateGameObject("Content", view.transform());
    Stretched(content);
    scroll.content = content.GetComponent<RectTransform>();
    ScrollSnap& snap = view.AddComponent<ScrollSnap>();
    // Scroll and snap must work on the same content object, the one the cards are created under;
    // otherwise a drag and the snapping that follows it would move different things.
    snap.content = content.GetComponent<RectTransform>();
    auto& carousel = view.AddComponent<UIEconomyScroll>();
    carousel.scroll = scroll;
    carousel.horizontalScrollSnap = snap;
    // Whatever hangs under this inactive object is hidden without its own active flag being
    // touched. It serves both as the place for cards taken out of the carousel and as the place
    // for unused page indicators.
    GameObject& parked = page.engine().CreateGameObject("DisabledCards", page.transform());
    parked.SetActive(false);
    carousel.disabledContentParent = parked;
    GameObject& shown = Box(page, "PageIndicators", {0.02f, 0.335f}, {0.32f, 0.375f}, UiTheme::kClear);
    HorizontalLayoutGroup& row = shown.AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.spacing = 12.0f;
    // The row only places the indicators. With width and height control off, each keeps the 24 by
    // 24 size it is given below.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    carousel.togglesActiveParent = shown;
    carousel.togglesInActiveParent = parked;
    // The order here is the order of the carousel's elements. Add a further card before the loop
    // below, which makes one indicator per element; that keeps toggles[i] in step with
    // elements[i].
    carousel.elements.emplace_back(StarterPackCard(content));
    carousel.elements.emplace_back(DailyCard(content));
    carousel.elements.emplace_back(TLOCard(content));
    for (std::size_t i = 0; i < carousel.elements.size(); ++i) {
        // Each indicator starts in the parked group, so none is visible until it is moved under
        // PageIndicators.
        GameObject& dot = page.engine().CreateGameObject("Indicator", parked.transform());
        Anchored(dot, {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
        Image& face = FaceOn(dot, UiShape::Disc, UiTheme::kTextMuted);
        Toggle& toggle = dot.AddComponent<Toggle>();
        toggle.SetTargetGraphic(&face);
        carousel.toggles.emplace_back(toggle);
    }
    return carousel;
}

// A big card button of the home screen's right side: title, counter and an optional badge.
Button& HomeCard(GameObject& page, const std::string& name, const std::string& titleKey, Vector2 min, Vector2 max,
                 const Color& color, Ref<Text>& counter)
{
    // The counter is an output: the caller passes an empty reference and gets it back pointing at
    // the new caption, ready to be given to the card's own component.
    Button& button = ActionButton(page, name, titleKey, min, max, color, UiTheme::kTypeDisplay);
    button.gameObject().AddComponent<UIButtonBlop>();
    // Depends on ActionButton creating its label as the first child. The lookup comes before the
    // counter is added, and nothing else may be put in front of the label.
    GameObject& label = button.transform().GetChild(0)->gameObject();   // the button's title
    label.GetComponent<Text>()->SetAlignment(TextAnchor::MiddleLeft);
    label.GetComponent<Text>()->SetResizeTextForBestFit(true);
    // Moves the title into the upper part of the card, from 0.42 to 0.9, which frees the band from
    // 0.1 to 0.4 for the counter.
    label.GetComponent<RectTransform>()->SetAnchors({0.06f, 0.42f}, {0.94f, 0.9f});
    counter = Caption(button.gameObject(), "Counter", {0.06f, 0.1f}, {0.94f, 0.4f}, UiTheme::kTypeBody,
                      TextAnchor::MiddleLeft);
    counter->SetColor(UiTheme::kTextSoft);
    return button;
}

// The video-chain button under the carousel: the step's reward picture and amount, and its wait beside it.
void HomeChainButton(GameObject& root)
{
    GameObject& object = Box(root, "HomeChainButton", {0.02f, 0.05f}, {0.2f, 0.18f}, UiTheme::kPositive);
    Image& face = *object.GetComponent<Image>();
    UiTheme::Face(face, UiShape::Button);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    UIRewardButtonHome& chain = object.AddComponent<UIRewardButtonHome>();
    chain.rewardedPlacement = UIRewardButton::CurrencyRewardPlacement::currency_home;
    IconSpan(object, "Video", Icon::VideoToken, {0.04f, 0.2f}, {0.3f, 0.8f});
    // The coin and gem groups take the same place beside the video icon. The gem group is switched
    // off below, so the button starts out with the coin group showing.
    GameObject& soft = Box(object, "SoftItems", {0.32f, 0.0f}, {1.0f, 1.0f}, UiTheme::kClear);
    IconSpan(soft, "Icon", Icon::Coin, {0.0f, 0.25f}, {0.3f, 0.75f});
    chain.lbAmountSoft = Caption(soft, "Amount", {0.32f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    chain.softItems = soft;
    GameObject& hard = Box(object, "HardItems", {0.32f, 0.0f}, {1.0f, 1.0f}, UiTheme::kClear);
    IconSpan(hard, "Icon", Icon::Gem, {0.0f, 0.25f}, {0.3f, 0.75f});
    chain.lbAmountHard = Caption(hard, "Amount", {0.32f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    hard.SetActive(false);
    chain.hardItems = hard;
    // Anchors above 1 put the countdown outside the button, to its right. The button is 0.18 of
    // the page wide from 0.02, so 1.05 to 2.0 comes to about 0.21 to 0.38 of the page, short of
    // the garage card at 0.5.
    GameObject& counter = Box(object, "Countdown", {1.05f, 0.15f}, {2.0f, 0.85f}, UiTheme::kOverlayPanel);
    chain.lbCountdown = Caption(counter, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeTiny, TextAnchor::MiddleCenter);
    counter.SetActive(false);
    chain.counterObject = counter;
    // The method belongs to the base class, so the object is cast to that base to give the
    // listener a matching pair of object and method.
    button.onClick.Add(static_cast<UIRewardButton*>(&chain), &UIRewardButton::ConsumeIncentivized);
    // Init has to follow the assignments above; called earlier, it would run while the labels and
    // groups were still empty references.
    chain.Init();
    KeepClearOfBanner(object);
}

// Each card's component is added to the button's own object after HomeCard has returned, because
// its counter reference exists only from then on. The menu gets the finished components, and the
// buttons call the menu's navigation methods.
void BuildMainMenu(GameObject& root)
{
    UiTheme::Page(root);
    // Goes in ahead of the carousel and the buttons, so that these come later on the page and are
    // not covered by the area.
    AddEnterFreeCameraArea(root);
    UIMainMenu& menu = root.AddComponent<UIMainMenu>();
    menu.topBarSequenceType = TopbarSequenceType::CrossFade;
    menu.economyScroll = Carousel(root);
    Ref<Text> cars;
    Button& garage = HomeCard(root, "GarageButton", "str_garage", {0.5f, 0.05f}, {0.73f, 0.28f}, UiTheme::kSecondary,
                              cars);
    garage.onClick.Add(&menu, &UIMainMenu::GoToGarage);
    auto& garageCard = garage.gameObject().AddComponent<UIGarageCard>();
    garageCard.lbCars = cars;
    // The warning and new-content badges stand side by side, at 0.88 to 0.96 and 0.78 to 0.86, so
    // both can be shown at once. They start hidden, and the garage card gets references to switch
    // them.
    GameObject& warning = Box(garage.gameObject(), "Warning", {0.88f, 0.8f}, {0.96f, 0.95f}, UiTheme::kNegative);
    warning.SetActive(false);
    garageCard.warningLabel = warning;
    GameObject& alert = Box(garage.gameObject(), "NewContent", {0.78f, 0.8f}, {0.86f, 0.95f}, UiTheme::kHighlight);
    alert.SetActive(false);
    garageCard.newContentAlert = alert;
    menu.garageCard = garageCard;
    KeepClearOfBanner(garage.gameObject());
    Ref<Text> challenges;
    Button& drive = HomeCard(root, "GameModesButton", "str_home_drive", {0.75f, 0.05f}, {0.98f, 0.28f},
                             UiTheme::kHighlight, challenges);
    drive.onClick.Add(&menu, &UIMainMenu::GoToGameModes);
    // HomeCard gives counters the soft text colour. This card has the kHighlight face, so counter
    // and title are both changed to ink afterwards.
    challenges->SetColor(UiTheme::kInk);
    // Finds the first text under the button, which is the title, because the counter was added
    // after it.
    if (Text* title = drive.gameObject().GetComponentInChildren<Text>()) title->SetColor(UiTheme::kInk);
    auto& driveCard = drive.gameObject().AddComponent<UIDriveCard>();
    driveCard.lbChallenges = challenges;
    menu.driveCard = driveCard;
    KeepClearOfBanner(drive.gameObject());
    root.AddComponent<UIIAPFeedback>();
    HomeChainButton(root);
}

// ---- game modes ----

struct ModeButton {
    // Becomes the name of the card's object, not anything shown to the player.
    const char* name;
    // Title and info are localisation keys; the captions made from them shrink to fit, as the
    // length of the translations is not known here.
    const char* titleKey;
    const char* infoKey;
    // Decides two things: which component AddModeComponent puts on the card, and which method of
    // the screen ModeCard connects to the click.
    GameMode mode;
    Color color;
};

// Every mode's card has one size, whichever modes are offered.
constexpr float kModeCardWidth = 440.0f;

// BuildGameMode picks these entries by index, with 0 for free, 1 for multiplayer, 2 for checkpoint
// and 3 for traffic. Reordering the table without changing those indices would give the screen's
// fields the wrong cards.
const ModeButton kModes[] = {
    {"FreeModeButton", "str_game_mode_free", "str_game_mode_free_info", GameMode::Free, UiTheme::kPositive},
    {"MultiplayerModeButton", "str_game_mode_multiplayer", "str_game_mode_multiplayer_info", GameMode::Multiplayer,
     UiTheme::kPremium},
    {"CheckpointModeButton", "str_game_mode_checkpoint", "str_game_mode_checkpoint_info", GameMode::Checkpoint,
     UiTheme::kSecondary},
    {"TrafficModeButton", "str_game_mode_traffic", "str_game_mode_traffic_info", GameMode::Traffic,
     UiTheme::kUrgent},
};

// Multiplayer gets the derived component and returns before gameMode is assigned, so for that card
// the field keeps whatever the component itself gives it. The caller sees either one through the
// base class and fills the shared fields the same way.
UIGameModeButton& AddModeComponent(GameObject& object, GameMode mode)
{
    if (mode == GameMode::Multiplayer) return object.AddComponent<UIGameModeButtonMultiplayer>();
    UIGameModeButton& button = object.AddComponent<UIGameModeButton>();
    button.gameMode = mode;
    return button;
}

// Builds one card, enters its component in the screen's gameModeButtons and returns the rectangle
// for the screen's field of that mode. The order of the calls is thus both the order in the row
// and the order in that list.
RectTransform& ModeCard(GameObject& row, UIGameMode& screen, const ModeButton& mode)
{
    GameObject& object = row.engine().CreateGameObject(mode.name, row.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({kModeCardWidth, 560.0f});
    Image& face = FaceOn(object, UiShape::Panel, mode.color);
    // Each card gets a material of its own, because the saturation is set on the material: with a
    // shared one, changing it for one card would change them all. The face and the mode component
    // hold the same instance, so a change through the component shows on the face.
    auto material = std::make_shared<Material>(ShaderLibrary().Find("UI/Default"));
    material->SetFloat(UIGameModeButton::kSaturation, 1.0f);
    face.SetMaterial(material);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    // The mode names differ much in length between languages: they shrink to fit the thin cards.
    Text& title = LocalisedCaption(object, "Title", mode.titleKey, {0.06f, 0.7f}, {0.94f, 0.92f}, UiTheme::kTypeTitle,
                                   TextAnchor::MiddleLeft);
    title.SetResizeTextForBestFit(true);
    // Sets the limits for the fitting: a long name may go down to kTypeSmall, and a short one does
    // not grow past kTypeTitle.
    title.SetResizeTextBounds(UiTheme::kTypeSmall, UiTheme::kTypeTitle);
    Text& info = LocalisedCaption(object, "Info", mode.infoKey, {0.06f, 0.3f}, {0.94f, 0.68f}, UiTheme::kTypeLabel,
                                  TextAnchor::UpperLeft);
    info.SetColor(UiTheme::kTextSoft);
    info.SetResizeTextForBestFit(true);
    info.SetResizeTextBounds(16.0f, UiTheme::kTypeLabel);
    // The lock covers the whole card with the same panel shape as the face. It is created after
    // the title and the info text and so lies over both.
    GameObject& lock = Box(object, "Lock", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kBackdrop);
    UiTheme::Face(*lock.GetComponent<Image>(), UiShape::Panel);
    IconSpan(lock, "LockMark", Icon::Lock, {0.35f, 0.4f}, {0.65f, 0.6f});
    UIGameModeButton& modeButton = AddModeComponent(object, mode.mode);
    // The progress label is a child of the lock and appears and disappears with it; no separate
    // switching is needed.
    modeButton.progressLabel = Caption(lock, "Progress", {0.06f, 0.05f}, {0.94f, 0.25f}, UiTheme::kTypeLarge,
                                       TextAnchor::MiddleCenter);
    lock.SetActive(false);
    modeButton.lockRoot = lock;
    modeButton.button = button;
    modeButton.material = material;
    screen.gameModeButtons.emplace_back(modeButton);
    // Traffic is handled by the default case. A mode added to the table without a case of its own
    // would therefore open the traffic mode.
    switch (mode.mode) {
    case GameMode::Free: button.onClick.Add(&screen, &UIGameMode::GoToFreeMode); break;
    case GameMode::Multiplayer: button.onClick.Add(&screen, &UIGameMode::GoToMultiPlayerMode); break;
    case GameMode::Checkpoint: button.onClick.Add(&screen, &UIGameMode::GoToCheckpointMode); break;
    default: button.onClick.Add(&screen, &UIGameMode::GoToTrafficMode); break;
    }
    return rect;
}

// A counter under the mode cards: its icon, its caption and its figure on one pill.
Ref<Text> ModeCounter(GameObject& root, const std::string& name, const std::string& captionKey, Icon icon, float left)
{
    // Each pill is 0.2 of the page wide. The callers pass 0.26 and 0.54, giving 0.26 to 0.46 and
    // 0.54 to 0.74, a pair that is symmetrical about the middle.
    GameObject& pill = Box(root, name, {left, 0.06f}, {left + 0.2f, 0.14f}, UiTheme::kOverlayPanel);
    UiTheme::Face(*pill.GetComponent<Image>(), UiShape::Pill);
    // The pill's background is display only and must not catch presses meant for something beneath
    // it.
    pill.GetComponent<Image>()->SetRaycastTarget(false);
    IconSpan(pill, "Icon", icon, {0.04f, 0.15f}, {0.18f, 0.85f}, UiTheme::kPrimary);
    LocalisedCaption(pill, "Caption", captionKey, {0.2f, 0.0f}, {0.66f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft)
        .SetColor(UiTheme::kTextSoft);
    // Returns the figure and not the caption, since the figure is what the screen updates. Both
    // meet at 0.66, with the figure aligned to the right edge.
    return Caption(pill, "Value", {0.66f, 0.0f}, {0.94f, 1.0f}, UiTheme::kTypeBody, TextAnchor::MiddleRight);
}

// The row and its layout are set up before the cards, which are then added as its children from
// left to right. The screen keeps the layout, each card's rectangle and the two counter texts.
void BuildGameMode(GameObject& root)
{
    UiTheme::Page(root);
    UIGameMode& screen = root.AddComponent<UIGameMode>();
    screen.topBarSequenceType = TopbarSequenceType::FallDown;
    GameObject& row = root.engine().CreateGameObject("Modes", root.transform());
    Anchored(row, {0.5f, 0.5f}, {0.0f, -40.0f}, {1430.0f, 560.0f});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = UiTheme::Grid(4);
    layout.childAlignment = TextAnchor::MiddleCenter;
    // With control and forced expansion off in both directions, the layout only positions the
    // cards, and they keep the 440 by 560 set in ModeCard.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    screen.gameModesHorizontalLayout = layout;
    // The screen has separate widths for thick and thin cards, with and without multiplayer. All
    // four get the same value, so whichever one it picks, the cards stay 440 wide.
    screen.multiplayerWidthForModesThick = screen.multiplayerWidthForModesThin = kModeCardWidth;
    screen.notMultiplayerWidthForModesThick = screen.notMultiplayerWidthForModesThin = kModeCardWidth;
    screen.freeMode = ModeCard(row, screen, kModes[0]);
    screen.multiplayerMode = ModeCard(row, screen, kModes[1]);
    screen.checkpointMode = ModeCard(row, screen, kModes[2]);
    screen.trafficMode = ModeCard(row, screen, kModes[3]);
    screen.carCollectionCountText = ModeCounter(root, "CarCount", "str_pause_cars", Icon::Check, 0.26f);
    screen.challengesCountText = ModeCounter(root, "ChallengeCount", "str_pause_challenges", Icon::Trophy, 0.54f);
}

// ---- popups ----

Button& CloseButton(GameObject& panel, const std::string& name)
{
    // Gives the button its usual place and look but connects nothing; each caller has to add its
    // own listener. Popups that need the bottom for other buttons call ActionButton with a
    // different position instead.
    return ActionButton(panel, name, "str_general_close", UiTheme::kCloseButton, UiTheme::kCard, UiTheme::kTypeBody);
}

// The popup builders share this start. PopupPanel is relied on to put the named component on the
// root and to return the panel for the contents, which is why the component is fetched and
// dereferenced without a check.
void BuildRateUs(GameObject& root)
{
    GameObject& panel = PopupPanel<UIRateUs>(root, UiTheme::kPopupMedium);
    auto& popup = *root.GetComponent<UIRateUs>();
    LocalisedCaption(panel, "Title", "str_pause_rate_us", {0.05f, 0.7f}, {0.95f, 0.92f}, UiTheme::kTypeDisplay);
    LocalisedCaption(panel, "Text", "str_rate_us_text", {0.05f, 0.4f}, {0.95f, 0.7f}, UiTheme::kTypeBody);
    Button& accept = ActionButton(panel, "RateUsAcceptButton", "str_rate_us_accept", UiTheme::kAnswerRight,
                                  UiTheme::kHighlight);
    accept.onClick.Add(&popup, &UIRateUs::AcceptButton);
    Button& later = ActionButton(panel, "RateUsLaterButton", "str_rate_us_later", UiTheme::kAnswerLeft, UiTheme::kCard);
    // ClosePopup is a method of NavPopUp, so the popup is cast to that base to match it. This
    // answer just closes the popup and does not pass through UIRateUs.
    later.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// Leaving the game goes through UIExit's AcceptButton, while cancel is connected directly to the
// common ClosePopup.
void BuildExit(GameObject& root)
{
    GameObject& panel = PopupPanel<UIExit>(root, UiTheme::kPopupSmall);
    auto& popup = *root.GetComponent<UIExit>();
    LocalisedCaption(panel, "Text", "str_main_menu_escape_pop_up_exit", {0.05f, 0.4f}, {0.95f, 0.9f},
                     UiTheme::kTypeLarge);
    Button& accept = ActionButton(panel, "ExitAcceptButton", "str_general_accept", UiTheme::kAnswerRight,
                                  UiTheme::kHighlight);
    accept.onClick.Add(&popup, &UIExit::AcceptButton);
    Button& cancel = ActionButton(panel, "ExitCancelButton", "str_general_cancel", UiTheme::kAnswerLeft,
                                  UiTheme::kCard);
    cancel.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// Timer, currency amounts and both prices are created without content and handed to the popup
// component. The builder itself fixes only the title and the button captions through their keys.
void BuildStarterPackPopUp(GameObject& root)
{
    GameObject& panel = PopupPanel<UIStarterPackPopUp>(root, UiTheme::kPopupLarge);
    auto& popup = *root.GetComponent<UIStarterPackPopUp>();
    LocalisedCaption(panel, "Title", "str_pause_starter_pack", {0.05f, 0.82f}, {0.95f, 0.96f}, UiTheme::kTypeDisplay)
        .SetColor(UiTheme::kHighlight);
    popup.lbTimer = Caption(panel, "Timer", {0.05f, 0.72f}, {0.95f, 0.82f}, UiTheme::kTypeText,
                            TextAnchor::MiddleCenter);
    // The two currencies stand side by side at 0.1 to 0.48 and 0.52 to 0.9, mirrored about the
    // middle of the panel.
    popup.lbSoftCurrency = Caption(panel, "SoftCurrency", {0.1f, 0.45f}, {0.48f, 0.65f}, UiTheme::kTypeTitle,
                                   TextAnchor::MiddleCenter);
    popup.lbHardCurrency = Caption(panel, "HardCurrency", {0.52f, 0.45f}, {0.9f, 0.65f}, UiTheme::kTypeTitle,
                                   TextAnchor::MiddleCenter);
    popup.lbPriceOld = Caption(panel, "PriceOld", {0.1f, 0.3f}, {0.9f, 0.4f}, UiTheme::kTypeText,
                               TextAnchor::MiddleCenter);
    popup.lbPriceOld->SetColor(UiTheme::kTextMuted);
    Button& buy = ActionButton(panel, "StarterPackBuyButton", "str_general_buy", {0.3f, 0.1f}, {0.7f, 0.28f},
                               UiTheme::kHighlight);
    // The current price is a child of the buy button, in its lower 0.4, so it moves and hides with
    // the button. The old price stays on the panel above it.
    popup.lbPrice = Caption(buy.gameObject(), "Price", {0.0f, 0.0f}, {1.0f, 0.4f}, UiTheme::kTypeLabel,
                            TextAnchor::MiddleCenter);
    buy.onClick.Add(&popup, &UIStarterPackPopUp::PurchasePack);
    Button& close = ActionButton(panel, "StarterPackCloseButton", "str_general_close", UiTheme::kCornerButton,
                                 UiTheme::kCard, UiTheme::kTypeLabel);
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// Returns the card's object together with its amount text, in the order of the PackCard fields. A
// card is 0.4 wide, so the callers' 0.07 and 0.53 give 0.07 to 0.47 and 0.53 to 0.93, with equal
// margins at both sides.
NeedMoreCredits::PackCard PackCard(GameObject& panel, const std::string& name, float left)
{
    GameObject& card = Box(panel, name, {left, 0.3f}, {left + 0.4f, 0.62f}, UiTheme::kCard);
    // Both cards start hidden, so a recommendation that is not filled leaves no empty card on the
    // panel.
    card.SetActive(false);
    return {card,
            Caption(card, "Amount", {0.05f, 0.1f}, {0.95f, 0.9f}, UiTheme::kTypeHeading, TextAnchor::MiddleCenter)};
}

void BuildNeedMoreCredits(GameObject& root)
{
    GameObject& panel = PopupPanel<NeedMoreCredits>(root, UiTheme::kPopupMedium);
    auto& popup = *root.GetComponent<NeedMoreCredits>();
    LocalisedCaption(panel, "Title", "str_iap_recommended_title", {0.05f, 0.8f}, {0.95f, 0.95f}, UiTheme::kTypeTitle);
    popup.lbRecommendationText = Caption(panel, "Recommendation", {0.05f, 0.64f}, {0.95f, 0.8f}, UiTheme::kTypeBody,
                                         TextAnchor::MiddleCenter);
    popup.firstRecommendedPack = PackCard(panel, "FirstRecommendedPack", 0.07f);
    popup.secondRecommendedPack = PackCard(panel, "SecondRecommendedPack", 0.53f);
    Button& close = CloseButton(panel, "NeedMoreCreditsCloseButton");
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

void BuildPurchaseFailed(GameObject& root)
{
    GameObject& panel = PopupPanel<UIPurchaseFailed>(root, UiTheme::kPopupSmall);
    auto& popup = *root.GetComponent<UIPurchaseFailed>();
    // The title starts with a key of its own but is also handed to the popup, which can therefore
    // reach it later. The reason below it has no text until one is set.
    popup.lbTitle = LocalisedCaption(panel, "Title", "str_iap_shop_purchase_failed", {0.05f, 0.72f}, {0.95f, 0.92f},
                                     UiTheme::kTypeTitle);
    popup.lbFailReasonText = Caption(panel, "Reason", {0.05f, 0.3f}, {0.95f, 0.7f}, UiTheme::kTypeBody,
                                     TextAnchor::MiddleCenter);
    Button& close = CloseButton(panel, "PurchaseFailedCloseButton");
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

void BuildStoreSuccess(GameObject& root)
{
    GameObject& panel = PopupPanel<UIStoreSuccess>(root, UiTheme::kPopupSmall);
    auto& popup = *root.GetComponent<UIStoreSuccess>();
    // The gem is just the starting picture. The popup keeps the image and with it the means to
    // show another currency.
    popup.moneySprite = IconSpan(panel, "Money", Icon::Gem, {0.1f, 0.45f}, {0.3f, 0.85f});
    popup.lbAmount = Caption(panel, "Amount", {0.3f, 0.45f}, {0.9f, 0.85f}, UiTheme::kTypeLarge, TextAnchor::MiddleCenter);
    // The sound component gets its sound type before the popup receives the reference, so the
    // popup has nothing left to set up on it.
    UI_AudioEvent_Panel& sound = root.AddComponent<UI_AudioEvent_Panel>();
    sound.uiSoundType = UI_SOUND_TYPE::SFX_PurchaseReward;
    popup.audioFX = sound;
    Button& close = CloseButton(panel, "StoreSuccessCloseButton");
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// The popup gets the objects of all three buttons as well as the texts of the two answers, so an
// opener can be served with other captions or with a button left out. The keys used here are
// merely the starting captions.
void BuildGenericPopup(GameObject& root)
{
    GameObject& panel = PopupPanel<UIGenericPopup>(root, UiTheme::kPopupSmall);
    auto& popup = *root.GetComponent<UIGenericPopup>();
    popup.txtContent = Caption(panel, "Content", {0.05f, 0.38f}, {0.95f, 0.92f}, UiTheme::kTypeLarge,
                               TextAnchor::MiddleCenter);
    // The accepting answer stands on the left here, while the rate-us and exit popups have theirs
    // on the right.
    Button& good = ActionButton(panel, "GenericGoodOptionButton", "str_general_accept", UiTheme::kAnswerLeft,
                                UiTheme::kSecondary);
    good.onClick.Add(&popup, &UIGenericPopup::ClickedGoodOption);
    popup.btnGoodOption = good.gameObject();
    // Takes the first text below the button, which is the label made by ActionButton. Another text
    // added to the button must not come before it.
    popup.txtGoodOption = good.gameObject().GetComponentInChildren<Text>();
    Button& bad = ActionButton(panel, "GenericBadOptionButton", "str_general_cancel", UiTheme::kAnswerRight,
                               UiTheme::kCard);
    bad.onClick.Add(&popup, &UIGenericPopup::ClickedBadOption);
    popup.btnBadOption = bad.gameObject();
    popup.txtBadOption = bad.gameObject().GetComponentInChildren<Text>();
    Button& close = ActionButton(panel, "GenericCloseButton", "str_general_close", UiTheme::kCornerButton,
                                 UiTheme::kCard, UiTheme::kTypeLabel);
    // All three buttons report to UIGenericPopup's own methods instead of ClosePopup, so the
    // component can tell which of them ended the popup.
    close.onClick.Add(&popup, &UIGenericPopup::ClickedClose);
    popup.btnClose = close.gameObject();
}

// One day card of the daily-reward popup; the car card also tells the days left to it.
UIDailyRewardElement& DailyRewardDay(GameObject& row, int index, bool carCard)
{
    // A day takes a seventh of the row, less a gap of 0.01, with 0.005 free at each end. Index 4
    // runs from about 0.576 to 0.709, and index 6 ends at 0.995. The index counts from zero, while
    // the object's name counts from one.
    const float left = 0.005f + static_cast<float>(index) * (1.0f / 7.0f);
    GameObject& card = Box(row, "Day" + std::to_string(index + 1), {left, 0.0f}, {left + 1.0f / 7.0f - 0.01f, 1.0f},
                           UiTheme::kCard);
    auto& day = card.AddComponent<UIDailyRewardElement>();
    day.isCarReward = carCard;
    day.canvasGroup = card.AddComponent<CanvasGroup>();
    day.lbDay = Caption(card, "Day", {0.05f, 0.82f}, {0.95f, 0.97f}, UiTheme::kTypeText, TextAnchor::MiddleCenter);
    day.lbDay->SetResizeTextForBestFit(true);
    // The four reward pictures lie over each other in the same band and are all left active here.
    // The component holds each one separately so that it can show the one that fits the day's
    // reward.
    day.rewardSoftCurrencyImage = IconSpan(card, "Soft", Icon::Coin, {0.22f, 0.42f}, {0.78f, 0.76f});
    day.rewardHardCurrencyImage = IconSpan(card, "Hard", Icon::Gem, {0.22f, 0.42f}, {0.78f, 0.76f});
    day.rewarSkinImage = IconSpan(card, "Skin", Icon::Car, {0.12f, 0.42f}, {0.88f, 0.76f}, UiTheme::kPremium);
    day.rewardCarImage = IconSpan(card, "CarPicture", Icon::Car, {0.08f, 0.42f}, {0.92f, 0.76f});
    day.lbReward = Caption(card, "Reward", {0.05f, 0.22f}, {0.95f, 0.4f}, UiTheme::kTypeBody, TextAnchor::MiddleCenter);
    day.lbReward->SetResizeTextForBestFit(true);
    // On the other days daysRemainingTextPro stays an empty reference, so code that uses it has to
    // allow for that or check isCarReward first.
    if (carCard) {
        day.daysRemainingTextPro = Caption(card, "DaysRemaining", {0.04f, 0.03f}, {0.96f, 0.2f}, UiTheme::kTypeCaption,
                                           TextAnchor::MiddleCenter);
        day.daysRemainingTextPro->SetResizeTextForBestFit(true);
        day.daysRemainingTextPro->SetResizeTextBounds(10.0f, UiTheme::kTypeCaption);
    }
    // The mask goes over the day's texts and pictures. The claimed mark is created after it and
    // therefore stays clear of the dimming.
    day.mask = Box(card, "Mask", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kBackdrop).GetComponent<Image>();
    GameObject& claimed = IconSpan(card, "Claimed", Icon::Check, {0.3f, 0.46f}, {0.7f, 0.72f}, UiTheme::kPositive).gameObject();
    day.claimedElements = {Ref<GameObject>(claimed)};
    // The strip lies over the ordinary day caption at the top of the card and carries its own
    // text, so showing it replaces the caption for the day that can be claimed.
    GameObject& today = Box(card, "ReadyToClaim", {0.0f, 0.78f}, {1.0f, 1.0f}, UiTheme::kHighlight);
    day.readyToClaimElement = today;
    day.lbDayReadyToClaim = Caption(today, "Today", {0.05f, 0.1f}, {0.95f, 0.9f}, UiTheme::kTypeText,
                                    TextAnchor::MiddleCenter);
    day.lbDayReadyToClaim->SetColor(UiTheme::kInk);
    day.lbDayReadyToClaim->SetResizeTextForBestFit(true);
    today.SetActive(false);
    claimed.SetActive(false);
    return day;
}

// The claim's result panel over the calendar, hidden until shown: the amount with the currency picture, or
// the car picture, and its OK button.
void BuildDailyRewardComplete(GameObject& panel)
{
    GameObject& result = Box(panel, "DailyRewardComplete", {0.25f, 0.25f}, {0.75f, 0.8f}, UiTheme::kCard);
    auto& complete = result.AddComponent<UIDailyRewardComplete_PopUp>();
    // The currency picture and amount overlap the car picture's area, so the two kinds of result
    // are meant as alternatives. The component gets references to all the parts.
    complete.sp_currency = IconSpan(result, "Currency", Icon::Coin, {0.1f, 0.45f}, {0.35f, 0.9f});
    complete.lb_currency = Caption(result, "Amount", {0.4f, 0.45f}, {0.95f, 0.9f}, UiTheme::kTypeTitle,
                                   TextAnchor::MiddleLeft);
    complete.sp_car = Box(result, "Car", {0.2f, 0.4f}, {0.8f, 0.92f}, UiTheme::kSecondary).GetComponent<Image>();
    Button& ok = ActionButton(result, "DailyRewardCompleteOkButton", "str_general_accept", {0.3f, 0.06f},
                              {0.7f, 0.32f}, UiTheme::kHighlight);
    ok.onClick.Add(&complete, &UIDailyRewardComplete_PopUp::RewardsSuccessPopUP_OkButton);
    result.SetActive(false);
}

// The calendar's seven days in a row, the fifth being the car day, and the claim buttons under it.
void BuildDailyReward(GameObject& root)
{
    GameObject& panel = PopupPanel<UIDailyReward>(root, UiTheme::kPopupFull);
    auto& popup = *root.GetComponent<UIDailyReward>();
    LocalisedCaption(panel, "Title", UIDailyReward::kTitleKey, {0.05f, 0.86f}, {0.95f, 0.97f}, UiTheme::kTypeTitle)
        .SetColor(UiTheme::kHighlight);
    GameObject& row = Box(panel, "Days", {0.02f, 0.3f}, {0.98f, 0.83f}, UiTheme::kClear);
    for (int i = 0; i < 7; ++i) DailyRewardDay(row, i, i == 4);
    // The plain claim and the doubled one stand side by side, at 0.2 to 0.48 and 0.52 to 0.8. The
    // car claim and the close button share the middle, 0.36 to 0.64, and overlap both. The popup
    // therefore keeps every button's object, to show just those that suit the moment.
    Button& claim = ActionButton(panel, "DailyRewardClaimButton", "str_general_claim", {0.2f, 0.06f}, {0.48f, 0.22f},
                                 UiTheme::kSecondary);
    claim.onClick.Add(&popup, &UIDailyReward::ClaimButton);
    popup.claimButton = claim.gameObject();
    Button& doubled = ActionButton(panel, "DailyRewardClaimX2Button", "str_general_claim", {0.52f, 0.06f},
                                   {0.8f, 0.22f}, UiTheme::kHighlight);
    auto& video = doubled.gameObject().AddComponent<UIRewardButtonDailyX2>();
    // The label is fetched before the multiplier caption is added, while it is the only text on
    // the button. It is then narrowed to end at 0.7, where the multiplier begins.
    video.lbMainText = doubled.gameObject().GetComponentInChildren<Text>();
    video.lbMainText->GetComponent<RectTransform>()->SetAnchors({0.05f, 0.0f}, {0.7f, 1.0f});
    video.DailyReference = popup;
    Caption(doubled.gameObject(), "Multiplier", {0.7f, 0.0f}, {0.95f, 1.0f}, UiTheme::kTypeLarge,
            TextAnchor::MiddleCenter).SetText("x2");
    doubled.onClick.Add(static_cast<UIRewardButton*>(&video), &UIRewardButton::ConsumeIncentivized);
    popup.claimButtonX2 = doubled.gameObject();
    Button& car = ActionButton(panel, "DailyRewardClaimCarButton", "str_general_claim", {0.36f, 0.06f}, {0.64f, 0.22f},
                               UiTheme::kHighlight);
    // The car day uses the same ClaimButton method as an ordinary day, so the method has to tell
    // from the popup's state what is being claimed.
    car.onClick.Add(&popup, &UIDailyReward::ClaimButton);
    popup.claimCarButton = car.gameObject();
    Button& close = ActionButton(panel, "DailyRewardCloseButton", "str_general_close", {0.36f, 0.06f}, {0.64f, 0.22f},
                                 UiTheme::kCard);
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
    popup.closeButton = close.gameObject();
    // Comes last so that the result panel lies over the day cards and the buttons when it is
    // shown.
    BuildDailyRewardComplete(panel);
}

// The popup's fading error toast: in over 0.3 s, out again after 3.5 s.
ZavSequence& MultiplayerAccessToastFade(GameObject& toast)
{
    ZavSequence& sequence = toast.AddComponent<ZavSequence>();
    // Each pair is a target alpha and a delay: first to 1 without delay, then to 0 with a delay of
    // 3.5. The steps are appended in that order and share the duration and the linear ease.
    for (const auto& [alpha, delay] : {std::pair{1.0f, 0.0f}, std::pair{0.0f, 3.5f}}) {
        ZavSequenceStep step;
        // The steps fade a CanvasGroup, so the toast must have one; the caller adds it before
        // building this sequence.
        step.target = &toast;
        step.animationType = AnimType::FadeCanvasGroup;
        step.duration = 0.3f;
        step.delay = delay;
        step.ease = Ease::Linear;
        step.targetFloat = alpha;
        sequence.sequenceSteps.push_back(step);
    }
    return sequence;
}

// The colours offered on the popup's colour row, each a bright hue that reads on the city's roads.
constexpr Color kMultiplayerAccessColors[] = {
    {0.95f, 0.26f, 0.21f, 1.0f}, {1.0f, 0.6f, 0.0f, 1.0f}, {1.0f, 0.92f, 0.23f, 1.0f},
    {0.3f, 0.69f, 0.31f, 1.0f},  {0.13f, 0.59f, 0.95f, 1.0f}, {0.61f, 0.15f, 0.69f, 1.0f},
};

void MultiplayerAccessIdentity(GameObject& panel, UIMultiplayerAccess& popup)
{
    GameObject& identity = Box(panel, "Identity", {0.52f, 0.56f}, {0.95f, 0.84f}, UiTheme::kClear);
    // The three sign-in marks share one spot and are told apart by icon and colour. They are all
    // left active here, and the popup gets each object so that it can show the one matching the
    // current state.
    popup.authenticatingGO = IconSpan(identity, "Authenticating", Icon::Stopwatch, {0.0f, 0.7f}, {0.1f, 0.95f},
                                      UiTheme::kTextMuted).gameObject();
    popup.authorizedGO = IconSpan(identity, "Authorized", Icon::Check, {0.0f, 0.7f}, {0.1f, 0.95f},
                                  UiTheme::kPositive).gameObject();
    popup.notAuthorizedGO = IconSpan(identity, "NotAuthorized", Icon::Close, {0.0f, 0.7f}, {0.1f, 0.95f},
                                     UiTheme::kNegative).gameObject();
    popup.playerColorImages.emplace_back(
        &FaceOn(Box(identity, "PlayerColor", {0.12f, 0.72f}, {0.2f, 0.93f}, UiTheme::kText), UiShape::Disc,
                UiTheme::kText));
    Text& region = Caption(identity, "Region", {0.22f, 0.7f}, {1.0f, 0.95f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    // Rich text is off so that angle brackets in the string appear as written and are not read as
    // formatting tags. The nickname, status and lobby code texts are treated the same way.
    region.SetSupportRichText(false);
    region.SetColor(UiTheme::kTextMuted);
    popup.regionText = region;
    GameObject& field = Box(identity, "NickNameField", {0.0f, 0.38f}, {1.0f, 0.64f}, UiTheme::kChip);
    FaceOn(field, UiShape::Pill, UiTheme::kChip);
    InputField& nickname = field.AddComponent<InputField>();
    nickname.SetCharacterLimit(static_cast<int>(UIMultiplayerAccess::kNickNameLength));
    Text& shown = Caption(field, "Text", {0.06f, 0.0f}, {0.94f, 1.0f}, UiTheme::kTypeBody, TextAnchor::MiddleLeft);
    shown.SetSupportRichText(false);
    nickname.textComponent = shown;
    // One text component has two users: the input field writes what is typed into it, and the
    // popup holds it as the player's nickname text.
    popup.playerNickNameText = shown;
    // A lambda cannot be told apart by object and method as the other listeners are, so it gets an
    // explicit key made of the popup and a number. It captures the popup by reference, which holds
    // because the field is part of the popup's own object tree.
    nickname.onEndEdit.Add(EventKey::Explicit(&popup, 1), [&popup](const std::string& name) { popup.SetNickName(name); });
    GameObject& colours = Box(identity, "PlayerColors", {0.0f, 0.02f}, {1.0f, 0.3f}, UiTheme::kClear);
    std::vector<UIPlayerColorButton*> buttons;
    // Six colours give each swatch a step of a sixth, of which it uses the part from 0.12 to 0.88.
    // The first runs from 0.02 to about 0.147 and the second starts at about 0.187. Adding a
    // colour to the array narrows them all without further changes.
    const float step = 1.0f / static_cast<float>(std::size(kMultiplayerAccessColors));
    for (std::size_t i = 0; i < std::size(kMultiplayerAccessColors); ++i) {
        const float left = step * static_cast<float>(i);
        GameObject& swatch = Box(colours, "PlayerColorButton_" + std::to_string(i + 1), {left + step * 0.12f, 0.05f},
                                 {left + step * 0.88f, 0.95f}, UiTheme::kClear);
        Image& face = FaceOn(swatch, UiShape::Disc, kMultiplayerAccessColors[i]);
        Button& button = swatch.AddComponent<Button>();
        button.SetTargetGraphic(&face);
        auto& colour = swatch.AddComponent<UIPlayerColorButton>();
        // Comes from the same array entry as the face, so the colour passed on is the one the
        // player sees.
        colour.playerColor = kMultiplayerAccessColors[i];
        colour.access = popup;
        colour.selected = IconSpan(swatch, "Selected", Icon::Check, {0.2f, 0.2f}, {0.8f, 0.8f}, UiTheme::kInk);
        buttons.push_back(&colour);
    }
    // Needs a second pass, because the full list exists only after every swatch has been made.
    // Each button's list also contains the button itself, so all six hold the same entries.
    for (UIPlayerColorButton* button : buttons) {
        for (UIPlayerColorButton* other : buttons) button->allButtons.emplace_back(other);
    }
}

// The car view: a camera on the garage's display spot, drawn inside the popup's frame while the popup shows.
void MultiplayerAccessCarView(GameObject& root, GameObject& panel, UIMultiplayerAccess& popup)
{
    GameObject& frame = Box(panel, "CarViewFrame", {0.05f, 0.38f}, {0.48f, 0.84f}, UiTheme::kWell);
    FaceOn(frame, UiShape::Card, UiTheme::kWell);
    GameObject& lens = root.engine().CreateGameObject("CarViewCamera", root.transform());
    // The look direction is chosen from the camera's place: adding it to the position gives (0,
    // 0.6, 0), a point slightly above the origin, where the view is centred. If the position is
    // moved, the direction has to change with it.
    lens.transform().SetPositionAndRotation({4.2f, 1.5f, 5.4f}, Quaternion::LookRotation(Vector3{-4.2f, -0.9f, -5.4f}));
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetDepth(5.0f);
    // Camera and picture both start disabled, so nothing is rendered for the frame before the view
    // component turns them on.
    camera.SetEnabled(false);
    auto& view = lens.AddComponent<RectTransformToViewport>();
    view.camera = camera;
    view.rect = frame.GetComponent<RectTransform>();
    // The default field of view holds for cars not listed below. The two listed get a wider angle,
    // 34 and 33 against 30, which makes them appear smaller in the frame.
    view.defaultAccessCamFov = 30.0f;
    view.overrideCamFovs = {{CarID::car_015, 34.0f}, {CarID::car_021, 33.0f}};
    // The picture fills the frame, and the view also gets the frame's rectangle, so the rendered
    // image and the place it is shown in refer to the same area. It takes no presses.
    GameObject& shown = root.engine().CreateGameObject("CarViewPicture", frame.transform());
    Stretched(shown);
    RawImage& picture = shown.AddComponent<RawImage>();
    picture.SetRaycastTarget(false);
    picture.SetEnabled(false);
    view.picture = picture;
    popup.rectTransformToViewport = view;
}

void MultiplayerAccessButtons(GameObject& panel, UIMultiplayerAccess& popup)
{
    Button& join = ActionButton(panel, "JoinMatchButton", "str_multiplayer_quick_match", {0.05f, 0.2f}, {0.48f, 0.35f},
                                UiTheme::kHighlight);
    join.onClick.Add(&popup, &UIMultiplayerAccess::JoinMatchClick);
    popup.joinMatchButton = join;
    // Found by the child name Label, which ActionButton has to give its caption. The result is
    // used without a check, so a renamed label would break this builder.
    popup.joinMatchLbl = join.transform().Find("Label")->gameObject();
    // The locked cover is a child of the join button, laid over its label in the same shape. The
    // unlock text starts at 0.2, where the lock icon's area ends.
    GameObject& locked = Box(join.gameObject(), "Locked", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kBackdrop);
    FaceOn(locked, UiShape::Button, UiTheme::kBackdrop);
    IconSpan(locked, "LockIcon", Icon::Lock, {0.04f, 0.2f}, {0.2f, 0.8f});
    Text& unlock = Caption(locked, "UnlockInfo", {0.2f, 0.0f}, {0.97f, 1.0f}, UiTheme::kTypeText);
    popup.lblJoinMatchUnlockInfo = unlock;
    popup.joinMatchLocked = locked;
    Button& join_private = ActionButton(panel, "JoinPrivateMatchButton", "str_multiplayer_private_match",
                                        {0.52f, 0.2f}, {0.95f, 0.35f}, UiTheme::kSecondary);
    join_private.onClick.Add(&popup, &UIMultiplayerAccess::JoinPrivateMatchClick);
    popup.joinPrivateMatchButton = join_private;
    // The code field and the paste button share one parent, so the popup shows or hides the whole
    // entry by a single object. It starts hidden and is placed just above the private match
    // button.
    GameObject& code = Box(panel, "LobbyCode", {0.52f, 0.38f}, {0.95f, 0.47f}, UiTheme::kClear);
    GameObject& field = Box(code, "LobbyCodeField", {0.0f, 0.0f}, {0.7f, 1.0f}, UiTheme::kChip);
    FaceOn(field, UiShape::Pill, UiTheme::kChip);
    InputField& input = field.AddComponent<InputField>();
    input.SetContentType(ContentType::Standard);
    input.SetCharacterLimit(10);   // a room code with room to spare; the pattern reads its last six
    Text& typed = Caption(field, "Text", {0.08f, 0.0f}, {0.92f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    typed.SetSupportRichText(false);
    input.textComponent = typed;
    popup.lobbyCodeInputField = input;
    Button& paste = ActionButton(code, "PasteLobbyCodeButton", "str_multiplayer_paste", {0.73f, 0.0f}, {1.0f, 1.0f},
                                 UiTheme::kChip, UiTheme::kTypeText);
    paste.onClick.Add(&popup, &UIMultiplayerAccess::PasteLobbyCodeClick);
    code.SetActive(false);
    popup.lobbyCodeInput = code;
}

void MultiplayerAccessNotices(GameObject& panel, UIMultiplayerAccess& popup)
{
    // Spans 0.05 to 0.95 at the same height as the two match buttons. As the notices are built
    // after the buttons, it covers both while it is shown.
    GameObject& downloading = Box(panel, "DownloadingNotice", {0.05f, 0.2f}, {0.95f, 0.35f}, UiTheme::kPanel);
    FaceOn(downloading, UiShape::Card, UiTheme::kCard);
    IconSpan(downloading, "Busy", Icon::Stopwatch, {0.03f, 0.2f}, {0.12f, 0.8f}, UiTheme::kBusy);
    LocalisedCaption(downloading, "Text", "str_multiplayer_downloading", {0.14f, 0.0f}, {0.97f, 1.0f},
                     UiTheme::kTypeBody, TextAnchor::MiddleLeft);
    downloading.SetActive(false);
    popup.downloadingMultiBundleInfo = downloading;
    GameObject& toast = Box(panel, "ErrorToast", {0.15f, 0.87f}, {0.85f, 0.98f}, UiTheme::kHighlight);
    FaceOn(toast, UiShape::Pill, UiTheme::kHighlight);
    // The toast stays active but fully transparent, so the fade can start on it directly. The
    // group also carries the message, which fades together with the pill.
    toast.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Text& message = Caption(toast, "Message", {0.04f, 0.0f}, {0.96f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleCenter);
    message.SetColor(UiTheme::kInk);
    popup.errorToastCanvas = toast;
    popup.errorToastSeq = MultiplayerAccessToastFade(toast);
}

// The helpers each fill one area of the panel and store its parts in the popup. The notices must
// come after the buttons, because the download notice has to lie over them.
void BuildMultiplayerAccess(GameObject& root)
{
    GameObject& panel = PopupPanel<UIMultiplayerAccess>(root, UiTheme::kPopupTall);
    auto& popup = *root.GetComponent<UIMultiplayerAccess>();
    LocalisedCaption(panel, "Title", "str_game_mode_multiplayer", {0.05f, 0.86f}, {0.95f, 0.97f}, UiTheme::kTypeTitle);
    Text& status = Caption(panel, "Status", {0.52f, 0.48f}, {0.95f, 0.55f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    status.SetSupportRichText(false);
    popup.statusText = status;
    MultiplayerAccessIdentity(panel, popup);
    MultiplayerAccessCarView(root, panel, popup);
    MultiplayerAccessButtons(panel, popup);
    MultiplayerAccessNotices(panel, popup);
    Button& close = CloseButton(panel, "MultiplayerAccessCloseButton");
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// The what's-new popup: online play is here; its button leads to the game-mode screen and the online entry.
void BuildNewContentPopUp(GameObject& root)
{
    GameObject& panel = PopupPanel<UINewContentPopUp>(root, UiTheme::kPopupMedium);
    auto& popup = *root.GetComponent<UINewContentPopUp>();
    LocalisedCaption(panel, "Title", "str_game_mode_multiplayer", {0.05f, 0.74f}, {0.95f, 0.94f}, UiTheme::kTypeDisplay)
        .SetColor(UiTheme::kHighlight);
    // The key is stored first and then used for the caption, so the popup's own key and the text
    // on the panel start out the same.
    popup.key_txtContent = "str_game_mode_multiplayer_info";
    popup.txtContent = LocalisedCaption(panel, "Content", popup.key_txtContent, {0.08f, 0.36f}, {0.92f, 0.72f},
                                        UiTheme::kTypeLarge, TextAnchor::MiddleCenter);
    Button& go = ActionButton(panel, "NewContentPlayButton", "str_general_play", UiTheme::kAnswerRight,
                              UiTheme::kHighlight);
    go.onClick.Add(&popup, &UINewContentPopUp::GoMultiAccess);
    Button& close = ActionButton(panel, "NewContentCloseButton", "str_general_close", UiTheme::kAnswerLeft,
                                 UiTheme::kCard);
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
    popup.btnClose = close.gameObject();
}

// The template name is built from the panel's type name, so the type must be registered under
// exactly that name beforehand and its builder must put a Panel on the root. Neither the instance
// nor the component is checked here.
template <class Panel>
Panel& PageFromTemplate(GameObject& safeArea, UITopbar& topbar)
{
    const std::string name = std::string(UINavigationManager::kResourcePrefix) + TypeName<Panel>();
    GameObject* page = safeArea.engine().Instantiate(name, {.parent = &safeArea.transform()});
    Panel& panel = *page->GetComponent<Panel>();
    // Replaces the instance's name with the bare type name, without the resource prefix.
    page->SetName(TypeName<Panel>());
    // Assigns a fresh list, so the page ends up with just this top bar, whatever the builder had
    // put there.
    panel.topBars = {Ref<NavTopBar>(topbar)};
    return panel;
}
}  // namespace

// The car-pack offer: the pack's title (one per pack id), its old and offer price, the limited-offer strip with
// its countdown, the paging arrows and the buy button.
void BuildBundleScreen(GameObject& root)
{
    GameObject& panel = PopupPanel<UIBundleScreen>(root, UiTheme::kPopupLarge);
    auto& popup = *root.GetComponent<UIBundleScreen>();
    popup.carPackImage = IconSpan(panel, "CarPackImage", Icon::Car, {0.3f, 0.47f}, {0.7f, 0.78f});
    // Ids start at 1 and list positions at 0, so the title for id 3 is lbPackTitles[2]. The loop
    // runs up to and including the named id; a pack added after it gets a title only if this limit
    // is moved too.
    for (int id = 1; id <= static_cast<int>(BundleID::bundle_spiritoffreedom); ++id) {
        // The invariant culture keeps the number in the key independent of the player's language
        // settings; the key has to match the entry in the string table exactly.
        const std::string key = FormatComposite(CultureInfo::Invariant(), UIBundleScreen::PACK_NAME_FORMAT, FormatArg(id));
        Text& title = LocalisedCaption(panel, "PackTitle_" + std::to_string(id), key, {0.1f, 0.8f}, {0.9f, 0.95f},
                                       UiTheme::kTypeTitle, TextAnchor::MiddleCenter);
        // All titles share one place and start hidden, so the screen has to turn on the one that
        // belongs to the selected pack.
        title.gameObject().SetActive(false);
        popup.lbPackTitles.emplace_back(title.gameObject());
    }
    // The old price exists twice in the same spot, once for in-game currency and once for a store
    // purchase. The popup keeps both and can show the one that applies.
    popup.lbPackOldValue_currency = Caption(panel, "OldValueCurrency", {0.1f, 0.4f}, {0.9f, 0.46f}, UiTheme::kTypeText,
                                            TextAnchor::MiddleCenter);
    popup.lbPackOldValue_iap = Caption(panel, "OldValueIap", {0.1f, 0.4f}, {0.9f, 0.46f}, UiTheme::kTypeText,
                                       TextAnchor::MiddleCenter);
    GameObject& limited = Box(panel, "LimitedOffer", {0.05f, 0.68f}, {0.35f, 0.8f}, UiTheme::kNegative);
    UiTheme::Face(*limited.GetComponent<Image>(), UiShape::Pill);
    popup.lbOfferDiscount = Caption(limited, "Discount", {0.0f, 0.5f}, {1.0f, 1.0f}, UiTheme::kTypeSmall, TextAnchor::MiddleCenter);
    popup.lbOfferTimmer = Caption(limited, "Timer", {0.0f, 0.0f}, {1.0f, 0.5f}, UiTheme::kTypeTiny, TextAnchor::MiddleCenter);
    popup.containerTLO = limited;
    popup.offerRect = limited.GetComponent<RectTransform>();
    Button& buy = ActionButton(panel, "BundleBuyButton", "", {0.3f, 0.24f}, {0.7f, 0.38f}, UiTheme::kHighlight,
                               UiTheme::kTypeText);
    // The price is a caption of its own across the whole button, so the popup can set it directly
    // without going through the button's label.
    popup.lbPackOfferValue = Caption(buy.gameObject(), "OfferValue", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeLarge,
                                     TextAnchor::MiddleCenter);
    popup.lbPackOfferValue->SetColor(UiTheme::kInk);
    // The buying component sits on the button's own object and takes the click itself; the popup
    // gets a reference to it, not to the plain button.
    UIBundleBuyButton& buyer = buy.gameObject().AddComponent<UIBundleBuyButton>();
    buy.onClick.Add(&buyer, &UIBundleBuyButton::ClickBuyBundle);
    popup.btnBuy = buyer;
    Button& left = ActionButton(panel, "BundlePreviousButton", "", {0.03f, 0.45f}, {0.13f, 0.6f}, UiTheme::kCard);
    IconSpan(left.gameObject(), "Icon", Icon::ArrowLeft, {0.2f, 0.2f}, {0.8f, 0.8f});
    left.onClick.Add(&popup, &UIBundleScreen::SelectPreviousBundle);
    popup.btnLeft = left;
    Button& right = ActionButton(panel, "BundleNextButton", "", {0.87f, 0.45f}, {0.97f, 0.6f}, UiTheme::kCard);
    IconSpan(right.gameObject(), "Icon", Icon::ArrowRight, {0.2f, 0.2f}, {0.8f, 0.8f});
    right.onClick.Add(&popup, &UIBundleScreen::SelectNextBundle);
    popup.btnRight = right;
    Button& close = CloseButton(panel, "BundleCloseButton");
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

// The purchase-wait popup: a veil over the screen while the store answers.
void BuildLoadingProcess(GameObject& root)
{
    // No button is built here, so the panel itself gives the player no way to dismiss the wait;
    // closing it is up to other code.
    GameObject& panel = PopupPanel<UILoadingProcess>(root, UiTheme::kPopupSmall);
    LocalisedCaption(panel, "Waiting", "str_general_loading", {0.05f, 0.3f}, {0.95f, 0.7f}, UiTheme::kTypeTitle);
}

// The store's popup when it opens without a connection.
void BuildNoInternet(GameObject& root)
{
    GameObject& panel = PopupPanel<UINoInternet>(root, UiTheme::kPopupSmall);
    auto& popup = *root.GetComponent<UINoInternet>();
    LocalisedCaption(panel, "Message", "str_pop_up_no_internet", {0.05f, 0.38f}, {0.95f, 0.92f}, UiTheme::kTypeLarge);
    // The close button is the only control on this panel: it dismisses the message and starts
    // nothing else.
    Button& close = CloseButton(panel, "NoInternetCloseButton");
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}

void RegisterMainMenuScreens(Engine& engine)
{
    const std::string prefix = UINavigationManager::kResourcePrefix;
    // Each name must equal the component's type name, because PageFromTemplate derives the same
    // string from the type. For example, UIMainMenu is registered as the prefix followed by
    // UIMainMenu.
    const std::pair<const char*, void (*)(GameObject&)> templates[] = {
        {"UIMainMenu", BuildMainMenu},
        {"UIGameMode", BuildGameMode},
        {"UIRateUs", BuildRateUs},
        {"UIExit", BuildExit},
        {"UIStarterPackPopUp", BuildStarterPackPopUp},
        {"NeedMoreCredits", BuildNeedMoreCredits},
        {"UIPurchaseFailed", BuildPurchaseFailed},
        {"UIStoreSuccess", BuildStoreSuccess},
        {"UIMultiplayerAccess", BuildMultiplayerAccess},
        {"UINewContentPopUp", BuildNewContentPopUp},
        {"UIDailyReward", BuildDailyReward},
        {"UIGenericPopup", BuildGenericPopup},
        {"UIBundleScreen", BuildBundleScreen},
        {"UILoadingProcess", BuildLoadingProcess},
        {"UINoInternet", BuildNoInternet},
    };
    for (const auto& [type, build] : templates) {
        // A name that is already taken is skipped, so repeated calls do no harm and a template
        // registered earlier under the same name stays in force.
        if (!engine.HasTemplate(prefix + type)) engine.RegisterTemplate(prefix + type, build);
    }
}

// Registration has to come first, because both pages are instantiated by template name. The popups
// are merely registered here and not created.
void BuildMainMenuPages(GameObject& safeArea, UITopbar& topbar)
{
    RegisterMainMenuScreens(safeArea.engine());
    PageFromTemplate<UIMainMenu>(safeArea, topbar);
    PageFromTemplate<UIGameMode>(safeArea, topbar);
}
