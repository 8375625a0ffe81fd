/*
 * Builds the panel content of the store's free block and wires it to the components that run it.
 * The entry point registers the step card's builder as an engine template, adds ShopBlockFree to
 * the panel and hands it the template's name, the row for the cards, the progress fill, the reset
 * caption and the coin video button. The card builder fills a UIVideoRewardChainItem in the same
 * way, so state changes go through those references and not through lookups by name. Positions
 * inside the panel are fractions of the parent, with y running upwards.
 */
#include "content/garage/StoreFreeBlock.h"

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "monetization/ads/UIRewardButtonStore.h"
#include "monetization/store/ShopBlockFree.h"
#include "monetization/store/UIVideoRewardChainItem.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"

namespace {
constexpr const char* kStoreChainCardTemplate = "StoreChainCard";
constexpr float kStoreChainCardWidth = 150.0f;

// Creates a named child and stretches it between two fractional corners of its parent. With {0.03,
// 0.25} and {0.97, 0.8} the child covers 94% of the parent's width and 55% of its height.
GameObject& StoreFreeChild(GameObject& parent, const std::string& name, Vector2 min, Vector2 max)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    return object;
}

// A reward picture with its amount under it.
Text& StoreChainReward(GameObject& card, const std::string& name, Icon icon, Ref<GameObject>& picture)
{
    // The group takes 0.35 to 0.9 of the card's height, which on a 260-unit card is 143 units; the
    // amount gets the lowest 35% of that, about 50 units. It ends above the Ready and Cooldown
    // area, which stops at 0.3.
    GameObject& group = StoreFreeChild(card, name, {0.0f, 0.35f}, {1.0f, 0.9f});
    IconSpan(group, "Icon", icon, {0.2f, 0.35f}, {0.8f, 1.0f});
    Text& amount = Caption(group, "Amount", {0.0f, 0.0f}, {1.0f, 0.35f}, UiTheme::kTypeText, TextAnchor::MiddleCenter);
    amount.SetRaycastTarget(false);
    // The three reward groups share one rectangle, so they start hidden; showing two at once would
    // draw them on top of each other.
    group.SetActive(false);
    // Hands the group back through the reference while the caption is the return value, so one
    // call fills both of the card's fields for this reward.
    picture = group;
    return amount;
}

// One step card: the three reward pictures, the ready, countdown, locked and claimed marks, the raised base and
// its golden border, and the darkening over a claimed step.
void BuildStoreChainCard(GameObject& root)
{
    // A fixed size rather than a span, because the row's layout group leaves its children's sizes
    // alone.
    Anchored(root, {0.0f, 0.5f}, {0.0f, 0.0f}, {kStoreChainCardWidth, 260.0f});
    Image& face = FaceOn(root, UiShape::Button, UiTheme::kCard);
    Button& button = root.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    UIVideoRewardChainItem& card = root.AddComponent<UIVideoRewardChainItem>();
    card.uiButton = button;
    // The tap goes to the card component on this same object, which also holds a reference to the
    // button.
    button.onClick.Add(&card, &UIVideoRewardChainItem::ShowVideoReward);
    GameObject& base = StoreFreeChild(root, "Base", {0.0f, 0.0f}, {1.0f, 1.0f});
    card.scalableBase = base.GetComponent<RectTransform>();
    GameObject& border = StoreFreeChild(root, "GoldenBorder", {0.0f, 0.97f}, {1.0f, 1.0f});
    FaceOn(border, UiShape::Plain, UiTheme::kHighlight).SetRaycastTarget(false);
    card.goldenBorder = border;
    GameObject& shine = StoreFreeChild(root, "Shine", {0.0f, 0.0f}, {1.0f, 0.03f});
    FaceOn(shine, UiShape::Plain, UiTheme::kHighlight).SetRaycastTarget(false);
    card.shinyEffect = shine;
    card.lbSoftAmount = StoreChainReward(root, "SoftCurrency", Icon::Coin, card.softCurrency);
    card.lbHardAmount = StoreChainReward(root, "HardCurrency", Icon::Gem, card.hardCurrency);
    card.lbTicketsAmount = StoreChainReward(root, "Tickets", Icon::Gift, card.tickets);
    GameObject& ready = StoreFreeChild(root, "Ready", {0.05f, 0.05f}, {0.95f, 0.3f});
    LocalisedCaption(ready, "Label", "str_workshop_watch_video", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeSmall,
                     TextAnchor::MiddleCenter)
        .SetRaycastTarget(false);
    card.lbReady = ready;
    // Uses the same strip of the card as Ready, from 0.05 to 0.3 of its height, so it starts
    // inactive. Whatever shows one of the two has to hide the other, or the texts overlap.
    Text& countdown = Caption(root, "Cooldown", {0.0f, 0.05f}, {1.0f, 0.3f}, UiTheme::kTypeTiny, TextAnchor::MiddleCenter);
    countdown.SetRaycastTarget(false);
    countdown.gameObject().SetActive(false);
    card.lbCooldown = countdown;
    // Sibling order matters here: the darkening is created after the rewards and captions so it
    // draws over them, while the lock and the check mark come later and stay bright above it.
    GameObject& darker = StoreFreeChild(root, "Darker", {0.0f, 0.0f}, {1.0f, 1.0f});
    FaceOn(darker, UiShape::Button, UiTheme::kBackdrop).SetRaycastTarget(false);
    card.spDarker = darker;
    GameObject& locked = StoreFreeChild(root, "Locked", {0.72f, 0.84f}, {0.95f, 0.97f});
    IconSpan(locked, "Icon", Icon::Lock, {0.0f, 0.0f}, {1.0f, 1.0f});
    card.lockedStatus = locked;
    GameObject& claimed = StoreFreeChild(root, "Claimed", {0.25f, 0.35f}, {0.75f, 0.75f});
    IconSpan(claimed, "Icon", Icon::Check, {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kPositive);
    card.claimedStatus = claimed;
}

// The block's own coin video beside the reset countdown: the remote coin reward for one rewarded video.
GameObject& BuildStoreSoftVideoButton(GameObject& block)
{
    // Starts at 0.6 of the width, where the reset caption ends, and its top at 0.145 stays just
    // under the progress bar, which begins at 0.15. Moving one of the three means checking the
    // other two.
    GameObject& object = StoreFreeChild(block, "StoreSoftVideoButton", {0.6f, 0.04f}, {0.96f, 0.145f});
    Image& face = FaceOn(object, UiShape::Pill, UiTheme::kVideo);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    UIRewardButtonStore& video = object.AddComponent<UIRewardButtonStore>();
    video.rewardedPlacement = UIRewardButton::CurrencyRewardPlacement::IAP_shop;
    IconSpan(object, "Coin", Icon::Coin, {0.04f, 0.15f}, {0.2f, 0.85f}, UiTheme::kSoftCurrency);
    Text& amount = Caption(object, "Amount", {0.22f, 0.0f}, {0.48f, 1.0f}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
    amount.SetRaycastTarget(false);
    video.lbAmount = amount;
    LocalisedCaption(object, "Label", "str_workshop_watch_video", {0.48f, 0.0f}, {0.96f, 1.0f}, UiTheme::kTypeSmall,
                     TextAnchor::MiddleCenter)
        .SetRaycastTarget(false);
    // ConsumeIncentivized is named as a member of UIRewardButton, so the object is cast to that
    // base to match the method pointer.
    button.onClick.Add(static_cast<UIRewardButton*>(&video), &UIRewardButton::ConsumeIncentivized);
    return object;
}
}  // namespace

// A gift beside the block's title; the cards sit in a laid-out row under it, the progress bar and the reset
// countdown below it, with the block's coin video button beside the countdown.
ShopBlockFree& BuildStoreFreeBlock(GameObject& block)
{
    Engine& engine = block.engine();
    // The template belongs to the engine and not to this block, so a second block built in the
    // same engine finds it there and skips the registration.
    if (!engine.HasTemplate(kStoreChainCardTemplate)) engine.RegisterTemplate(kStoreChainCardTemplate, BuildStoreChainCard);
    ShopBlockFree& free = block.AddComponent<ShopBlockFree>();
    free.videoRewardItemGO = kStoreChainCardTemplate;
    IconSpan(block, "Gift", Icon::Gift, {0.03f, 0.81f}, {0.12f, 0.95f}, UiTheme::kHighlight).SetRaycastTarget(false);
    GameObject& row = StoreFreeChild(block, "ChainRow", {0.03f, 0.25f}, {0.97f, 0.8f});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 12.0f;
    layout.childAlignment = TextAnchor::MiddleCenter;
    // The layout group places the cards 12 units apart but neither resizes nor stretches them, so
    // they keep the 150 by 260 set by their template.
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    free.itemsParent = row.GetComponent<RectTransform>();
    GameObject& bar = StoreFreeChild(block, "Progress", {0.1f, 0.15f}, {0.9f, 0.2f});
    FaceOn(bar, UiShape::Pill, UiTheme::kCard).SetRaycastTarget(false);
    GameObject& fill = StoreFreeChild(bar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Image& fillFace = FaceOn(fill, UiShape::Pill, UiTheme::kHighlight);
    fillFace.SetRaycastTarget(false);
    // A horizontally filled image shows progress through its fill amount, so the rectangle can
    // stay at the bar's full size.
    fillFace.SetType(ImageType::Filled);
    fillFace.SetFillMethod(FillMethod::Horizontal);
    free.spFill = fillFace;
    Text& reset = Caption(block, "ResetsIn", {0.03f, 0.02f}, {0.6f, 0.13f}, UiTheme::kTypeSmall, TextAnchor::MiddleCenter);
    free.lbReset = reset;
    free.softVideoReward = BuildStoreSoftVideoButton(block);
    return free;
}
