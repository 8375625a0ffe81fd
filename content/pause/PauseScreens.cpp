/*
 * Builds the pause screens, the popups that open over them and a few event panels as object trees,
 * with no stored layouts. RegisterPauseScreens pairs a template name with a builder, and the
 * builder receives an empty root when that template is instantiated. The builder lays out the
 * page, adds the screen's component to the root, then hands that component references to the
 * labels, images and buttons it will update. The normal and the challenge pause screen share their
 * parts through helpers, two of them templates over the screen type. Button taps lead back to the
 * component on the root, so it has to exist before the buttons that name it are made.
 */
#include "content/pause/PauseScreens.h"

#include <string>

#include "actionphase/driving/UIControl.h"
#include "actionphase/driving/UIControlsHut.h"
#include "actionphase/driving/UIGetCreditsHut.h"
#include "actionphase/driving/UIMoreGamesBtn.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/driving/UIPauseButtonsAdjustement.h"
#include "actionphase/driving/UIPauseChallenge.h"
#include "actionphase/hud/AdvancedRewardPopUp.h"
#include "actionphase/hud/UILoadMapSector.h"
#include "actionphase/hud/UIReturnHomeWarningPopup.h"
#include "actionphase/hud/UISnapScrollAutoPage.h"
#include "actionphase/hud/UIToUnlockRequirement.h"
#include "content/garage/StorePackPicture.h"
#include "content/photomode/PhotoMode.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "tutorial/missions/LeaveMissionButton.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "content/garage/GarageMenu.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "customization/thumbnails/ZAV_TakeThumbnail.h"
#include "frame/LocalizationItem.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "monetization/ads/UIRewardButtonBonificationX2.h"
#include "monetization/store/UIBonification.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/sprite.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/PauseButtonAnimation.h"
#include "ui/widgets/UIParticleSystemFX.h"

namespace {
// The full-screen page: a dimmed backdrop over the paused game and a centred panel under the shared top bar,
// which carries the title.
GameObject& PausePage(GameObject& root) { return UiTheme::PopupPage(root, UiTheme::kPausePanel); }

// One progress card of the carousel: a muted caption over its value, on page `page` of `pages`.
Ref<Text> InfoCard(GameObject& pages, const std::string& name, const std::string& captionKey, int page, int count)
{
    // A card takes an equal share of the strip: page 1 of 3 spans 1/3 to 2/3. As the strip is as
    // many viewports wide as there are cards, each card fills the viewport exactly.
    const float left = static_cast<float>(page) / static_cast<float>(count);
    const float right = static_cast<float>(page + 1) / static_cast<float>(count);
    GameObject& card = Box(pages, name, {left, 0.0f}, {right, 1.0f}, UiTheme::kCard);
    LocalisedCaption(card, "Caption", captionKey, {0.05f, 0.62f}, {0.95f, 0.92f}, UiTheme::kTypeSmall,
                     TextAnchor::MiddleLeft)
        .SetColor(UiTheme::kTextMuted);
    // The value is left empty and returned, so the screen can write the figure through
    // PauseScreenInfo.
    return Caption(card, "Value", {0.05f, 0.12f}, {0.95f, 0.6f}, UiTheme::kTypeHeading, TextAnchor::MiddleLeft);
}

// The player's progress as a carousel of three cards over the distance reward: it turns a card every few
// seconds by itself and can be dragged.
PauseScreenInfo BuildInfoColumn(GameObject& panel)
{
    // Sets the strip's width and each card's share, so it has to match the number of InfoCard
    // calls below, whose page indexes run from 0 without gaps.
    constexpr int kPages = 3;
    GameObject& column = panel.engine().CreateGameObject("Progress", panel.transform());
    Span(column, {0.04f, 0.6f}, {0.46f, 0.95f});
    // Clips the strip to the column; without it the two cards off to the side would show over the
    // rest of the panel.
    column.AddComponent<RectMask2D>();
    GameObject& pages = panel.engine().CreateGameObject("Pages", column.transform());
    // Anchors beyond 1 make the strip three times as wide as the column, with the first card in
    // view at the start.
    RectTransform& content = Span(pages, {0.0f, 0.0f}, {static_cast<float>(kPages), 1.0f});
    ScrollRect& scroll = column.AddComponent<ScrollRect>();
    scroll.content = content;
    scroll.vertical = false;
    ScrollSnap& snap = column.AddComponent<ScrollSnap>();
    // The scroll rectangle and the snap must move the same strip, and the pager in turn gets both
    // of them.
    snap.content = content;
    UISnapScrollAutoPage& pager = column.AddComponent<UISnapScrollAutoPage>();
    pager.scroll = scroll;
    pager.scrollSnap = snap;
    PauseScreenInfo info;
    info.carCollectionInfo = InfoCard(pages, "CarCollection", "str_pause_cars", 0, kPages);
    info.challengesInfo = InfoCard(pages, "Challenges", "str_pause_challenges", 1, kPages);
    info.distanceInfo = InfoCard(pages, "Distance", "str_pause_distance", 2, kPages);
    return info;
}

// The distance reward under the progress cards: what it pays and how far is left, or, once reached, its claim
// button in the same place.
template <class Screen>
void BuildDistanceReward(GameObject& panel, Screen& pause)
{
    // A template because the two screens are different types; a Screen needs a `distanceReward`
    // member and a ClaimDistanceReward method.
    GameObject& area = panel.engine().CreateGameObject("DistanceReward", panel.transform());
    // The area reaches up over the progress cards but has no graphic, so it neither covers them
    // nor catches their drags. The visible block is placed inside it: 0.32 + 0.63 x 0.25 = 0.4775
    // of the panel at its top, well under the cards' lower edge at 0.6.
    Span(area, {0.04f, 0.32f}, {0.46f, 0.95f});
    GameObject& block = Box(area, "DistanceRewardInfo", {0.0f, 0.03f}, {1.0f, 0.25f}, UiTheme::kCard);
    pause.distanceReward.distanceRewardCredits = Caption(block, "Credits", {0.05f, 0.6f}, {0.5f, 0.96f},
                                                         UiTheme::kTypeCaption, TextAnchor::MiddleLeft);
    pause.distanceReward.distanceRewardCredits->SetColor(UiTheme::kPrimary);
    pause.distanceReward.distanceRewardCurrent = Caption(block, "DistanceLeft", {0.05f, 0.04f}, {0.95f, 0.6f},
                                                         UiTheme::kTypeText, TextAnchor::MiddleLeft);
    pause.distanceReward.distanceRewardTotal = Caption(block, "Total", {0.4f, 0.6f}, {0.97f, 0.96f},
                                                       UiTheme::kTypeTiny, TextAnchor::MiddleRight);
    // The total is right-aligned in a narrow box, so a long figure runs out to the left on one
    // line instead of wrapping out of sight.
    pause.distanceReward.distanceRewardTotal->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    pause.distanceReward.distanceRewardTotal->SetColor(UiTheme::kTextMuted);
    pause.distanceReward.distanceRewardGO = block;
    // Has the same anchors as the info block, so the screen can swap one for the other in place.
    // The button starts hidden and the block visible; the screen holds both objects to switch
    // them.
    Button& claim = ActionButton(area, "ClaimDistanceRewardButton", "str_general_claim", {0.0f, 0.03f}, {1.0f, 0.25f},
                                 UiTheme::kPrimary);
    claim.onClick.Add(&pause, &Screen::ClaimDistanceReward);
    claim.gameObject().SetActive(false);
    pause.distanceReward.distanceRewardClaimButton = claim.gameObject();
}

// The controls choice: one option per steering control; the strip under the saved one lights up.
void BuildControlsChoice(GameObject& panel)
{
    GameObject& row = panel.engine().CreateGameObject("Controls", panel.transform());
    Span(row, {0.04f, 0.05f}, {0.46f, 0.25f});
    LocalisedCaption(row, "Caption", "str_pause_controls", {0.0f, 0.7f}, {1.0f, 1.0f}, UiTheme::kTypeText,
                     TextAnchor::MiddleLeft)
        .SetColor(UiTheme::kTextMuted);
    // Hub and options point at each other: an option gets the hut to report to, and the hut
    // collects the options in its list. That is why the hut is made before the loop.
    UIControlsHut& hut = row.AddComponent<UIControlsHut>();
    struct Option { const char* name; const char* key; ControlType type; };
    const Option options[] = {{"ControlWheel", "str_pause_control_wheel", ControlType::Wheel},
                              {"ControlTilt", "str_pause_control_tilt", ControlType::Accelerometer},
                              {"ControlButtons", "str_pause_control_buttons", ControlType::Buttons}};
    float left = 0.0f;
    for (const Option& option : options) {
        // Options are 0.31 wide and 0.345 apart, so they start at 0, 0.345 and 0.69 and the last
        // ends at 1.0. A fourth would fall outside the row; width and step must change together.
        Button& button = ActionButton(row, option.name, option.key, {left, 0.0f}, {left + 0.31f, 0.66f},
                                      UiTheme::kSecondary, UiTheme::kTypeText);
        UIControl& control = button.gameObject().AddComponent<UIControl>();
        control.controlHut = hut;
        control.control = option.type;
        // The same colour the strip is built with, so an option that has faded out looks like one
        // that was not chosen.
        control.colorFadeout = UiTheme::kCard;
        control.sprite = Box(button.gameObject(), "SelectedStrip", {0.1f, 0.04f}, {0.9f, 0.12f}, UiTheme::kCard)
            .GetComponent<Image>();
        UiTheme::Face(*control.sprite, UiShape::Pill);
        // The strip lies on the button's face and would otherwise be hit in its place.
        control.sprite->SetRaycastTarget(false);
        button.onClick.Add(&control, &UIControl::OnClick);
        hut.controls.emplace_back(control);
        left += 0.345f;
    }
}

// The starter-pack corner above the buttons: the offer until it is bought, the credits label after.
void BuildCreditsCorner(GameObject& panel)
{
    GameObject& corner = Box(panel, "GetCredits", {0.54f, 0.86f}, {0.96f, 0.95f}, UiTheme::kPremium);
    Image& face = *corner.GetComponent<Image>();
    UiTheme::Face(face, UiShape::Pill);
    // The corner has no button, so its face lets touches through.
    face.SetRaycastTarget(false);
    UIGetCreditsHut& hut = corner.AddComponent<UIGetCreditsHut>();
    IconSpan(corner, "Gift", Icon::Gift, {0.03f, 0.12f}, {0.13f, 0.88f}, UiTheme::kHighlight);
    // This label and the next one share a rectangle, so one of them has to be off at a time. The
    // offer starts visible and the credits label hidden; the hut gets both objects to change that.
    hut.starterpackParent = &LocalisedCaption(corner, "StarterPack", "str_pause_starter_pack", {0.15f, 0.0f},
                                              {0.97f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft)
                                 .gameObject();
    GameObject& credits = LocalisedCaption(corner, "GetCredits", "str_pause_get_credits", {0.15f, 0.0f},
                                           {0.97f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft).gameObject();
    credits.SetActive(false);
    hut.lbGetCredits = credits;
}

// One requirement row of the next car: its title on the left, its progress on the right, a fill bar under both.
UIGarageRequirement& RequirementRow(GameObject& card, const std::string& name, float bottom, float top)
{
    // `bottom` and `top` are fractions of the card's height, so callers must keep the rows from
    // overlapping.
    GameObject& row = card.engine().CreateGameObject(name, card.transform());
    Span(row, {0.03f, bottom}, {0.97f, top});
    UIGarageRequirement& requirement = row.AddComponent<UIGarageRequirement>();
    requirement.lbConditionType = Caption(row, "Title", {0.0f, 0.2f}, {0.68f, 1.0f}, UiTheme::kTypeCaption,
                                          TextAnchor::MiddleLeft);
    requirement.lbConditionState = Caption(row, "Progress", {0.68f, 0.2f}, {1.0f, 1.0f}, UiTheme::kTypeSmall,
                                           TextAnchor::MiddleRight);
    GameObject& track = Box(row, "Track", {0.0f, 0.0f}, {1.0f, 0.14f}, UiTheme::kPanel);
    Image& fill = *Box(track, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kPrimary).GetComponent<Image>();
    // Progress is shown by the fill amount, not by resizing: the bar covers the whole track and
    // reveals a part of it, from 0 to 1. It starts empty, so no false progress shows before the
    // first update.
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    requirement.fillRequirement = fill;
    return requirement;
}

// The distance still to drive for the next car, with a check box that turns green once it is driven.
UIToUnlockRequirement& DistanceLeftRow(GameObject& card)
{
    GameObject& row = card.engine().CreateGameObject("DistanceLeftRequirement", card.transform());
    Span(row, {0.03f, 0.02f}, {0.97f, 0.24f});
    UIToUnlockRequirement& requirement = row.AddComponent<UIToUnlockRequirement>();
    // Starts with the same picture as spCheckboxUnpass below, so the row reads as "not yet driven"
    // until the requirement is evaluated.
    requirement.spCheckbox = IconSpan(row, "Checkbox", Icon::Beacon, {0.0f, 0.1f}, {0.08f, 0.9f}, UiTheme::kPrimary);
    const IconAtlas& atlas = IconAtlas::Of(card.engine());
    requirement.spCheckboxPass = atlas.Get(Icon::Check);
    requirement.spCheckboxUnpass = atlas.Get(Icon::Beacon);
    requirement.lbRequirement = Caption(row, "DistanceLeft", {0.11f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeCaption,
                                        TextAnchor::MiddleLeft);
    return requirement;
}

// The next car that unlocks by distance, above the buttons: its first requirement rows and their mean
// completion; a tap asks whether to leave for the garage to see it. Hidden while no car is left to unlock.
template <class Screen>
void BuildNextCar(GameObject& panel, Screen& pause)
{
    // The entire card is the button, so a tap on its rows counts as well. Besides ShowWarning, a
    // Screen needs the members uiGarageRequirements, distanceRequirement and rightPanel.
    GameObject& object = Box(panel, "ShowWarningButton", {0.54f, 0.6f}, {0.96f, 0.83f}, UiTheme::kCard);
    Button& card = object.AddComponent<Button>();
    card.SetTargetGraphic(object.GetComponent<Image>());
    card.colors.selectedColor = UiTheme::kKeyboardSelection;
    card.onClick.Add(&pause, &Screen::ShowWarning);
    LocalisedCaption(object, "Label", "str_pause_next_car", {0.03f, 0.74f}, {0.6f, 0.98f}, UiTheme::kTypeSmall,
                     TextAnchor::MiddleLeft);
    UIGarageRequirements& rows = card.gameObject().AddComponent<UIGarageRequirements>();
    rows.lbStatus = Caption(card.gameObject(), "Status", {0.6f, 0.74f}, {0.97f, 0.98f}, UiTheme::kTypeCaption,
                            TextAnchor::MiddleRight);
    // From the top down the card holds the label and status from 0.74, these rows at 0.5 to 0.72
    // and 0.27 to 0.49, and the distance row at 0.02 to 0.24. An extra row needs new bands for the
    // others.
    rows.requirements = {Ref<UIGarageRequirement>(RequirementRow(card.gameObject(), "Requirement1", 0.5f, 0.72f)),
                         Ref<UIGarageRequirement>(RequirementRow(card.gameObject(), "Requirement2", 0.27f, 0.49f))};
    // Has to follow the assignment above, since it works on the rows in that list; called earlier
    // it would find none.
    rows.ClearRequirementList();
    pause.uiGarageRequirements = rows;
    pause.distanceRequirement = DistanceLeftRow(card.gameObject());
    // The screen gets the whole card here, so switching this one object hides its label, rows and
    // tap area together.
    pause.rightPanel = card.gameObject();
}

// The rate-us button of the column; the screen binds its tap when it refreshes it.
PauseRateUsButton RateUsButton(GameObject& column)
{
    Button& button = ActionButton(column, "RateUsButton", "str_pause_rate_us", {0, 0}, {1, 1}, UiTheme::kSecondary);
    // Takes the button's first child as its label object. This depends on the order in which
    // ActionButton adds children, so anything put in front of the label there would be picked up
    // here instead.
    return PauseRateUsButton{button, button.gameObject().transform().GetChild(0)->gameObject()};
}

// The column of ways out, on a layout group that the slide-in animation switches off while it moves them.
GameObject& ButtonColumn(GameObject& panel)
{
    GameObject& column = panel.engine().CreateGameObject("Buttons", panel.transform());
    // The right half is stacked without overlap: this column up to 0.57, the next car from 0.6 to
    // 0.83 and the credits corner from 0.86.
    Span(column, {0.54f, 0.05f}, {0.96f, 0.57f});
    column.AddComponent<CanvasGroup>();
    // The group sizes and orders the buttons, so the {0, 0} to {1, 1} anchors the callers pass are
    // placeholders and the order of creation is the order on screen.
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 18.0f;
    column.AddComponent<PauseButtonAnimation>();
    return column;
}

void BuildPause(GameObject& root)
{
    // The page comes first because the other parts hang from its panel, while the component goes
    // on the root and outlives any change to the panel's children. With its seven buttons showing,
    // the column spends 6 x 18 = 108 units on gaps.
    GameObject& panel = PausePage(root);
    UIPause& pause = root.AddComponent<UIPause>();
    ListSharedTopbar(pause);
    pause.info = BuildInfoColumn(panel);
    BuildDistanceReward(panel, pause);
    BuildControlsChoice(panel);
    BuildCreditsCorner(panel);
    BuildNextCar(panel, pause);
    GameObject& column = ButtonColumn(panel);
    // The screen keeps the column's layout group and its adjustment component, so both have to be
    // taken from the same column object.
    pause.buttonLoayout = column.GetComponent<VerticalLayoutGroup>();
    pause.buttonsAdjustement = column.AddComponent<UIPauseButtonsAdjustement>();
    ActionButton(column, "GoToGameButton", "str_pause_resume", {0, 0}, {1, 1}, UiTheme::kPrimary)
        .onClick.Add(&pause, &UIPause::GoToGame);
    ActionButton(column, "GoToStoreButton", "str_pause_store", {0, 0}, {1, 1}, UiTheme::kSecondary)
        .onClick.Add(&pause, &UIPause::GoToStore);
    ActionButton(column, "GoToPhotoModeButton", "str_photo_mode", {0, 0}, {1, 1}, UiTheme::kSecondary)
        .onClick.Add(&pause, &UIPause::GoToPhotoMode);
    // The component added to this button and the object reference kept by the screen concern the
    // same object, so a change of its active state is seen by both.
    Button& leave = ActionButton(column, "LeaveMissionButton", "str_pause_leave", {0, 0}, {1, 1}, UiTheme::kSecondary);
    leave.gameObject().AddComponent<LeaveMissionButton>();
    pause.leaveMissionButton = leave.gameObject();
    pause.rateUsButton = RateUsButton(column);
    Button& moreGames = ActionButton(column, "MoreGamesButton", "str_pause_more_games", {0, 0}, {1, 1},
                                     UiTheme::kSecondary);
    UIMoreGamesBtn& link = moreGames.gameObject().AddComponent<UIMoreGamesBtn>();
    // The closure holds a Ref, not a plain reference, and tests it before the call, so a tap does
    // nothing once the Ref is empty.
    const Ref<UIMoreGamesBtn> tap(link);
    // A lambda brings no object and method to be known by, as the other buttons' listeners do, so
    // it is added under a key made of the component and the number 1.
    moreGames.onClick.AddAuthored(EventKey::Explicit(&link, 1), [tap] { if (tap) tap->OnTap(); });
    ActionButton(column, "GoToMainMenuButton", "str_pause_garage", {0, 0}, {1, 1}, UiTheme::kCard)
        .onClick.Add(&pause, &UIPause::GoToMainmenu);
}

void BuildPauseChallenge(GameObject& root)
{
    // Differs from BuildPause in what it leaves out: no controls choice, credits corner, store,
    // photo mode or more-games button. That makes five buttons, one of them the restart that the
    // normal screen does not have.
    GameObject& panel = PausePage(root);
    UIPauseChallenge& pause = root.AddComponent<UIPauseChallenge>();
    ListSharedTopbar(pause);
    pause.info = BuildInfoColumn(panel);
    BuildDistanceReward(panel, pause);
    BuildNextCar(panel, pause);
    GameObject& column = ButtonColumn(panel);
    ActionButton(column, "GoToGameButton", "str_pause_resume", {0, 0}, {1, 1}, UiTheme::kPrimary)
        .onClick.Add(&pause, &UIPauseChallenge::GoToGame);
    // Shows the same "leave" text as the mission button of the normal screen but goes through
    // GoToActionPhase, which is separate from the way to the main menu below.
    ActionButton(column, "LeaveChallengeButton", "str_pause_leave", {0, 0}, {1, 1}, UiTheme::kSecondary)
        .onClick.Add(&pause, &UIPauseChallenge::GoToActionPhase);
    // The result is stored in the screen, which binds the tap later; the place in this sequence
    // decides where the button stands in the column.
    pause.rateUsButton = RateUsButton(column);
    ActionButton(column, "RestartChallengeButton", "str_pause_restart", {0, 0}, {1, 1}, UiTheme::kSecondary)
        .onClick.Add(&pause, &UIPauseChallenge::ResetChallenge);
    ActionButton(column, "GoToMainMenuButton", "str_pause_garage", {0, 0}, {1, 1}, UiTheme::kCard)
        .onClick.Add(&pause, &UIPauseChallenge::GoToMainmenu);
}

void BuildReturnHomeWarning(GameObject& root)
{
    // A question with two answers: "yes" on the right in the primary colour goes to the popup's
    // YesButton, "no" on the left just closes it.
    GameObject& panel = UiTheme::PopupPage(root, UiTheme::kPopupWide);
    UIReturnHomeWarningPopup& popup = root.AddComponent<UIReturnHomeWarningPopup>();
    LocalisedCaption(panel, "Title", "str_return_home_title", {0.05f, 0.7f}, {0.95f, 0.95f}, UiTheme::kTypeDisplay);
    LocalisedCaption(panel, "Message", "str_return_home_message", {0.05f, 0.35f}, {0.95f, 0.7f}, UiTheme::kTypeBody);
    ActionButton(panel, "ReturnHomeYesButton", "str_general_yes", UiTheme::kAnswerRight, UiTheme::kPrimary)
        .onClick.Add(&popup, &UIReturnHomeWarningPopup::YesButton);
    // Same pattern as the more-games button: a Ref captured by value and tested, so a late tap on
    // a popup that is gone has no effect.
    const Ref<UIReturnHomeWarningPopup> self(popup);
    ActionButton(panel, "ReturnHomeNoButton", "str_general_no", UiTheme::kAnswerLeft, UiTheme::kCard)
        .onClick.AddAuthored(EventKey::Explicit(&popup, 1), [self] { if (self) self->ClosePopup(); });
}

// The screen over the drive while one map sector swaps for another: the slowed game dimmed under a caption.
void BuildLoadMapSector(GameObject& root)
{
    // Page, backdrop and component all sit on the root; the caption is the single child. There is
    // no button, so the player cannot close this screen from here.
    FaceOn(UiTheme::Page(root), UiShape::Plain, UiTheme::kBackdrop);
    root.AddComponent<UILoadMapSector>();
    LocalisedCaption(root, "Loading", "str_loading", {0.3f, 0.05f}, {0.7f, 0.15f}, UiTheme::kTypeHeading)
        .SetColor(UiTheme::kPrimary);
}

// The reward popup's particles, in world space so they can fly to the balance: a burst around the gain when the
// popup has opened, or a slow sparkle that goes on while it shows.
UIParticleSystemFX& BonificationParticles(GameObject& panel, const std::string& name, bool burst, RectTransform& target)
{
    // `burst` selects between two sets of values for the same system, and both end up with the
    // same target. The caller has to make `target` first, because the effect is given it here.
    GameObject& object = panel.engine().CreateGameObject(name, panel.transform());
    // This is the centre of the currency picture in BuildBonification: (0.1 + 0.34) / 2 = 0.22 and
    // (0.42 + 0.74) / 2 = 0.58. Move the picture and this point has to move with it.
    Anchored(object, {0.22f, 0.58f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    object.SetActive(false);   // so the system is set not to play on its own before it first wakes
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    // The popup opens over a paused game, where scaled time may stand still and would freeze the
    // particles.
    system.main.useUnscaledTime = true;
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    system.main.loop = !burst;
    system.main.duration = burst ? 0.5f : 1.0f;
    system.main.startLifetime = burst ? MinMaxCurve(0.8f, 1.4f) : MinMaxCurve(1.2f, 2.0f);
    system.main.startSpeed = burst ? MinMaxCurve(120.0f, 320.0f) : MinMaxCurve(20.0f, 60.0f);
    system.main.startSize = burst ? MinMaxCurve(6.0f, 12.0f) : MinMaxCurve(4.0f, 8.0f);
    // The burst emits nothing over time and relies on the 60 particles released at time 0. The
    // sparkle emits 14 a second that live 1.2 to 2.0 seconds, so about 17 to 28 are alive at once.
    system.emission.rateOverTime = MinMaxCurve(burst ? 0.0f : 14.0f);
    if (burst) system.emission.bursts = {ParticleBurst{0.0f, 60}};
    system.shape.shape = burst ? ParticleShape::Sphere : ParticleShape::Box;
    // Radius and box size are both set whatever the shape; the sphere of the burst uses the first
    // and the box of the sparkle the second.
    system.shape.radius = 10.0f;
    system.shape.boxSize = {120.0f, 60.0f, 0.0f};
    system.colorOverLifetime.enabled = true;
    UIParticleSystemFX& effect = object.AddComponent<UIParticleSystemFX>();
    effect.mainPs = system;
    effect.particlesTarget = target;
    // Switched on after the last setting, so the system and the effect wake with their values and
    // references in place.
    object.SetActive(true);
    return effect;
}

// A colour that fades out over a particle's life: from `bright` to `deep`.
ColorOverLifetime BonificationColour(const Color& bright, const Color& deep)
{
    ColorOverLifetime colour;
    colour.enabled = true;
    colour.colorKeys = {{0.0f, bright}, {1.0f, deep}};
    // Opacity barely drops at first and then falls fast: 1.0 at birth, 0.9 at 70% of the life and
    // 0 at its end. A particle that lives 1.4 seconds therefore does most of its fading in the
    // last 0.42 seconds.
    colour.alphaKeys = {{0.0f, 1.0f}, {0.7f, 0.9f}, {1.0f, 0.0f}};
    return colour;
}

// The hard packs' pictures in the store's order, as the store's cards show them.
std::vector<std::shared_ptr<Sprite>> BonificationHardPictures()
{
    // Either the configuration or its game data may be absent; the order is then passed as null
    // instead of being read through an empty pointer.
    const RemoteConfig* config = RemoteConfig::instance();
    const RemoteData* data = config ? config->inGameData.get() : nullptr;
    return StorePackPicture::GemPicturesInStoreOrder(data ? &data->abtest_shop_order : nullptr);
}

// The reward popup over the pause screen: the reward source's title, the VIP badge of the VIP daily reward, the
// currency's picture beside the gain over the balance, its particles, and either the close button or the claim
// and x2 buttons of a reward the video can multiply.
void BuildBonification(GameObject& root)
{
    GameObject& panel = UiTheme::PopupPage(root, UiTheme::kPopupSmall);
    UIBonification& popup = root.AddComponent<UIBonification>();
    // Set before the title is made, because the caption below reads its key from this field.
    popup.defaultTitleKey = "str_bonification_title";
    popup.lbTitle = LocalisedCaption(panel, "Title", popup.defaultTitleKey, {0.05f, 0.74f}, {0.95f, 0.95f},
                                     UiTheme::kTypeHeading);
    popup.lbTitle->SetColor(UiTheme::kPrimary);
    GameObject& vip = Box(panel, "VipLabel", {0.04f, 0.83f}, {0.2f, 0.96f}, UiTheme::kPremium);
    FaceOn(vip, UiShape::Pill, UiTheme::kPremium);
    // A literal, unlike the localised texts around it, so the badge reads the same in every
    // language.
    Caption(vip, "Badge", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeLarge, TextAnchor::MiddleCenter).SetText("VIP");
    // The badge and the VIP text below start hidden, so an ordinary reward shows neither unless
    // the popup turns them on.
    vip.SetActive(false);
    popup.vipLabel = vip;
    Text& vipText = LocalisedCaption(panel, "VipText", "str_currency_obtained_vip_daily", {0.05f, 0.34f},
                                     {0.95f, 0.42f}, UiTheme::kTypeText, TextAnchor::MiddleCenter);
    vipText.SetColor(UiTheme::kPremium);
    vipText.gameObject().SetActive(false);
    popup.vipText = vipText.gameObject();
    // White leaves a picture's own colours untouched, which matters since the coin is replaced by
    // pictures from the two pack lists below.
    popup.spCreditImage = IconSpan(panel, "CurrencyPicture", Icon::Coin, {0.1f, 0.42f}, {0.34f, 0.74f}, Color::white());
    popup.packImages = StorePackPicture::CoinPictures();
    popup.packImagesHard = BonificationHardPictures();
    popup.lbBonificationText = Caption(panel, "Gain", {0.36f, 0.56f}, {0.9f, 0.74f}, UiTheme::kTypeTitle,
                                       TextAnchor::MiddleLeft);
    popup.lbCreditCountText = Caption(panel, "Balance", {0.36f, 0.42f}, {0.9f, 0.56f}, UiTheme::kTypeText,
                                      TextAnchor::MiddleLeft);
    popup.lbCreditCountText->SetColor(UiTheme::kTextMuted);
    // Both particle effects fly to this rectangle, so the balance label has to be built before
    // them.
    RectTransform& balance = *popup.lbCreditCountText->GetComponent<RectTransform>();
    popup.particlesFX = BonificationParticles(panel, "ParticlesFX", true, balance);
    popup.constantParticles = BonificationParticles(panel, "ConstantParticles", false, balance);
    // Three ready-made colour ramps, one per kind of currency, kept on the popup so it can
    // recolour the particles to match the reward.
    popup.currencyColor = BonificationColour(UiTheme::kSoftCurrency, Color{1.0f, 0.55f, 0.1f, 1.0f});
    popup.hardColor = BonificationColour(Color{0.75f, 0.95f, 1.0f, 1.0f}, UiTheme::kHardCurrency);
    popup.ticketColor = BonificationColour(Color{1.0f, 0.8f, 1.0f, 1.0f}, UiTheme::kVideoToken);
    // A clear box that groups the icon and the count, so the popup can show or hide the token
    // balance with a single object.
    GameObject& tokens = Box(panel, "VideoTokens", {0.74f, 0.83f}, {0.96f, 0.96f}, UiTheme::kClear);
    IconSpan(tokens, "Icon", Icon::VideoToken, {0.0f, 0.1f}, {0.35f, 0.9f}, UiTheme::kVideoToken);
    popup.lbVideoTokensCountText = Caption(tokens, "Count", {0.38f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeLarge,
                                           TextAnchor::MiddleLeft);
    tokens.SetActive(false);
    popup.videoTokenContainer = tokens;
    // Stands in the middle, from 0.25 to 0.75, and so overlaps the claim button (0.05 to 0.47) and
    // the x2 button (0.53 to 0.95). The popup must show either this one or the pair; it starts
    // with this one, the other two being switched off.
    Button& close = ActionButton(panel, "BonificationCloseButton", "str_general_claim", {0.25f, 0.08f}, {0.75f, 0.32f},
                                 UiTheme::kPrimary);
    close.onClick.Add(&popup, &UIBonification::Close);
    popup.button = close.gameObject();
    Button& claim = ActionButton(panel, "BonificationClaimButton", "str_general_claim", {0.05f, 0.08f}, {0.47f, 0.32f},
                                 UiTheme::kCard);
    claim.gameObject().SetActive(false);
    popup.claimButton = claim.gameObject();
    Button& doubled = ActionButton(panel, "BonificationClaimX2Button", "str_general_claim", {0.53f, 0.08f},
                                   {0.95f, 0.32f}, UiTheme::kVideo);
    auto& video = doubled.gameObject().AddComponent<UIRewardButtonBonificationX2>();
    video.rewardedPlacement = UIRewardButton::CurrencyRewardPlacement::currency_end_mision;
    // Looked up before the "Multiplier" caption is added, so the search can find no text but the
    // one ActionButton made. The button is also still active at this point.
    video.lbMainText = doubled.gameObject().GetComponentInChildren<Text>();
    // Narrows the label to end at 0.68, where the multiplier begins; at its full width the two
    // texts would run into each other.
    video.lbMainText->GetComponent<RectTransform>()->SetAnchors({0.05f, 0.0f}, {0.68f, 1.0f});
    video.lbx2Text = Caption(doubled.gameObject(), "Multiplier", {0.68f, 0.0f}, {0.95f, 1.0f}, UiTheme::kTypeLarge,
                             TextAnchor::MiddleCenter);
    doubled.gameObject().SetActive(false);
    popup.claimx2Button = video;
    // The list names all three buttons, hidden ones included, so the popup can treat them as a
    // group whichever of them is showing.
    popup.buttons = {Ref<Button>(close), Ref<Button>(claim), Ref<Button>(doubled)};
}

// The reward popup of a car or a megaskin: the headline over the car's miniature and the skip button.
void BuildAdvancedRewardPopUp(GameObject& root)
{
    GameObject& panel = UiTheme::PopupPage(root, UiTheme::kPopupMedium);
    AdvancedRewardPopUp& popup = root.AddComponent<AdvancedRewardPopUp>();
    // Lets the back button act on this popup.
    popup.SetbackButtonAllowed(true);
    popup.text = Caption(panel, "Headline", {0.05f, 0.78f}, {0.95f, 0.95f}, UiTheme::kTypeTitle);
    popup.text->SetColor(UiTheme::kPrimary);
    GameObject& icon = panel.engine().CreateGameObject("Miniature", panel.transform());
    Span(icon, {0.1f, 0.3f}, {0.9f, 0.75f});
    // A raw image shows a texture directly, without a sprite, which suits a rendered photo of the
    // car. It stays without a texture until the popup sets one.
    popup.rawIcon = icon.AddComponent<RawImage>();
    // The button is handed to the popup and gets no listener here. Its text is the general
    // "claim", although the field calls it skip.
    popup.skipButton = ActionButton(panel, "RewardSkipButton", "str_general_claim", {0.3f, 0.06f}, {0.7f, 0.24f},
                                    UiTheme::kPrimary);
    popup.audioPanel = root.AddComponent<UI_AudioEvent_Panel>();
    popup.audioPanel->uiSoundType = UI_SOUND_TYPE::SFX_CIG_ShowScreen;
}

// The display-car set a reward popup makes when its scene has no miniature renderer: the pool of display cars
// and a camera kept off, which draws one photo on request.
void BuildGarageDummies(GameObject& root)
{
    // Pool, photo spot, camera and thumbnail maker live under one root and refer to each other, so
    // the set can be created and destroyed as a unit.
    GarageDummiesReferences& pool = root.AddComponent<GarageDummiesReferences>();
    pool.displayCarTemplate = kGarageDisplayCarTemplate;
    GameObject& spot = root.engine().CreateGameObject("PhotoSpot", root.transform());
    pool.carPosition = spot;
    GameObject& lens = root.engine().CreateGameObject("PhotoCamera", root.transform());
    // The position has to be set before LookAt, which works out the direction from where the
    // camera stands. From here the aim point 0.6 above the origin is about 7.6 units away, seen
    // from the side and slightly above.
    lens.transform().SetLocalPosition({4.5f, 1.6f, -6.0f});
    lens.transform().LookAt({0.0f, 0.6f, 0.0f});
    lens.AddComponent<Camera>().SetEnabled(false);
    CustomThumbnails& thumbnails = root.AddComponent<CustomThumbnails>();
    thumbnails.garageThumbCam = lens.AddComponent<ZAV_TakeThumbnail>();
    // The thumbnail maker needs both halves: the camera component assigned above to take the photo
    // and this pool to supply the car.
    thumbnails.dummies = pool;
}

// The two extra HUD panels of the time-limited events: a combo counter and a score board, empty until an event
// fills them.
void BuildComboPoints(GameObject& root)
{
    // Hangs from the middle of the top edge, 200 units down, so it keeps its distance from the top
    // on any screen height. No component is added: whatever fills the panel has to find the
    // "Points" text itself.
    Anchored(root, {0.5f, 1.0f}, {0.0f, -200.0f}, {360.0f, 90.0f});
    FaceOn(root, UiShape::Panel, UiTheme::kPanel);
    Caption(root, "Points", {0, 0}, {1, 1}, UiTheme::kTypeHeading).SetColor(UiTheme::kPrimary);
}

void BuildBoard(GameObject& root)
{
    // Fixed to the middle of the right edge. With a centred pivot, the 400 wide board set 220
    // units in leaves a margin of 220 - 200 = 20.
    Anchored(root, {1.0f, 0.5f}, {-220.0f, 0.0f}, {400.0f, 300.0f});
    FaceOn(root, UiShape::Panel, UiTheme::kPanel);
    Caption(root, "Board", {0.05f, 0.05f}, {0.95f, 0.95f}, UiTheme::kTypeText, TextAnchor::UpperLeft);
}
}  // namespace

// Has to run before a pause screen or popup is asked for, since nothing is built here: the calls
// just store builders under names.
void RegisterPauseScreens(Engine& engine)
{
    // Screens opened through the navigation manager carry its prefix, so those names must equal
    // the prefix plus the screen's name. The three templates further down are registered without
    // it and must be asked for by their bare names.
    const std::string prefix = UINavigationManager::kResourcePrefix;
    engine.RegisterTemplate(prefix + "UIPause", BuildPause);
    engine.RegisterTemplate(prefix + "UIPauseChallenge", BuildPauseChallenge);
    engine.RegisterTemplate(prefix + "UIReturnHomeWarningPopup", BuildReturnHomeWarning);
    engine.RegisterTemplate(prefix + "UIBonification", BuildBonification);
    engine.RegisterTemplate(prefix + "UILoadMapSector", BuildLoadMapSector);
    engine.RegisterTemplate(prefix + "AdvancedRewardPopUp", BuildAdvancedRewardPopUp);
    engine.RegisterTemplate("P_Garage_Dummies", BuildGarageDummies);
    engine.RegisterTemplate("P_UI_TLEComboPoints", BuildComboPoints);
    engine.RegisterTemplate("P_UI_TLEBoard", BuildBoard);
    // Registered along with the pause screens because the pause column has a button that leads to
    // photo mode.
    RegisterPhotoMode(engine);
}
