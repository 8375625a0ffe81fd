/*
 * Lays out the garage's top bar in code and creates the pages that go with it. Small helpers make
 * captions, counters, buttons and icon slots; the Build functions place them and store the results
 * in UITopbar, which holds the labels and the click handlers, and in UITopbarSequences, which
 * holds the groups and rectangles to animate. Both components have to be on the bar before its
 * sections are built, because the sections write into them. The pages come after the bar, since
 * each page made by PageOf keeps a reference to it.
 */
#include "content/GarageTopbar.h"

#include <string>

#include "content/UiBuild.h"
#include "frontend/menu/UICheats.h"
#include "frontend/menu/UIGameMode.h"
#include "frontend/menu/UIProgressPopup.h"
#include "frontend/menu/UISettings.h"
#include "monetization/UIStore.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/animation/UITopbarSequences.h"
#include "ui/navigation/TopbarBackSwap.h"

namespace {
// The alpha of 0.85 lets a little of the scene show through the bar; the chips on it are opaque.
const Color kBar{0.04f, 0.05f, 0.07f, 0.85f};
const Color kChip{0.12f, 0.14f, 0.18f, 1.0f};
// Byte colour values are divided by 255 to get the 0 to 1 range: 197 becomes about 0.77 and 2
// about 0.008.
const Color kAmber{1.0f, 197.0f / 255.0f, 2.0f / 255.0f, 1.0f};

// Positions are offsets from the anchor, given as fractions of the parent: {1, 0.5} is the middle
// of its right edge, so a negative x moves the child inward.
GameObject& Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    return object;
}

// The text gets a child object of its own that fills the parent, so the parent can carry an Image
// as its background. The returned label is what callers keep in order to change the text later.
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

// A counter chip of the right-hand group: its icon colour and its number.
Text& Counter(GameObject& group, const std::string& name, float x, Color icon)
{
    // Anchored to the right edge of the group, so x is negative for a chip inside it.
    GameObject& chip = Child(group, name, {1.0f, 0.5f}, {x, 0.0f}, {230.0f, 70.0f});
    chip.AddComponent<Image>().SetColor(kChip);
    Child(chip, "Icon", {0.0f, 0.5f}, {35.0f, 0.0f}, {46.0f, 46.0f}).AddComponent<Image>().SetColor(icon);
    GameObject& value = Child(chip, "Value", {0.5f, 0.5f}, {25.0f, 0.0f}, {160.0f, 60.0f});
    return Caption(value, "0", 30.0f, TextAnchor::MiddleRight);
}

// The button's target graphic is its own Image, so that is what its state colours tint. No handler
// is attached here; the caller adds it.
Button& ActionButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color)
{
    GameObject& object = Child(parent, name, anchor, position, size);
    Image& face = object.AddComponent<Image>();
    face.SetColor(color);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    return button;
}

// Makes one of the two overlapping faces of the back button. The Image is handed back through
// iconImage and the CanvasGroup as the result, because the swap needs the first and the animation
// the second.
CanvasGroup& Slot(GameObject& container, const std::string& name, const std::string& icon, Ref<Image>& iconImage)
{
    GameObject& slot = container.engine().CreateGameObject(name, container.transform());
    Stretched(slot);
    iconImage = slot.AddComponent<Image>();
    iconImage->SetColor(kChip);
    Caption(slot, icon, 26.0f, TextAnchor::MiddleCenter);
    return slot.AddComponent<CanvasGroup>();
}

// Two slots lie on top of each other in one container, so one icon can leave while the next
// arrives. The sequences get the groups and rectangles to animate, and TopbarBackSwap gets the two
// images.
void BuildLeftButton(GameObject& bar, UITopbar& topbar, UITopbarSequences& sequences)
{
    // The face is fully transparent but still there: it gives the button an area to hit, while the
    // slots supply what is seen.
    Button& back = ActionButton(bar, "TopbarBackButton", {0.0f, 0.5f}, {90.0f, 0.0f}, {120.0f, 90.0f}, Color(0, 0, 0, 0));
    back.onClick.Add(&topbar, &UITopbar::TopLeftButtonAction);
    topbar.btBack = back;
    GameObject& container = Child(back.gameObject(), "Slots", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 80.0f});
    sequences.topbarBackContainer = container.GetComponent<RectTransform>();
    TopbarBackSwap& swap = container.AddComponent<TopbarBackSwap>();
    sequences.topbarBackA = Slot(container, "SlotA", "<", swap.backIconA);
    sequences.topbarBackB = Slot(container, "SlotB", "<", swap.backIconB);
    sequences.topbarBackARect = sequences.topbarBackA->GetComponent<RectTransform>();
    sequences.topbarBackBRect = sequences.topbarBackB->GetComponent<RectTransform>();
    topbar.backSwap = swap;
}

void BuildRightGroup(GameObject& bar, UITopbar& topbar, UITopbarSequences& sequences)
{
    // With a centred pivot, a width of 1400 at -700 spans from -1400 to 0, so the group ends flush
    // with the right edge of the bar.
    GameObject& group = Child(bar, "RightGroup", {1.0f, 0.5f}, {-700.0f, 0.0f}, {1400.0f, 90.0f});
    sequences.topbarStore = group.AddComponent<CanvasGroup>();
    topbar.statsContainer = group.GetComponent<RectTransform>();
    topbar.currencyLabel = Counter(group, "SoftCurrency", -980.0f, kAmber);
    topbar.hardCurrency_label = Counter(group, "HardCurrency", -740.0f, Color(0.3f, 0.8f, 1.0f, 1.0f));
    // The video counter is wrapped in a parent of the same 230 by 70 size, which UITopbar holds
    // separately from the label, so the whole counter can be switched at once. Inside it, -115 is
    // half of 230 and centres the chip.
    GameObject& videoTokens = Child(group, "VideoTokens", {1.0f, 0.5f}, {-500.0f, 0.0f}, {230.0f, 70.0f});
    topbar.CurrencyParentVideoCoin = videoTokens;
    topbar.videoCoin_label = Counter(videoTokens, "VideoTokenCount", -115.0f, Color(0.9f, 0.3f, 0.9f, 1.0f));
    Button& store = ActionButton(group, "TopbarStoreButton", {1.0f, 0.5f}, {-120.0f, 0.0f}, {180.0f, 80.0f}, kAmber);
    store.onClick.Add(&topbar, &UITopbar::GoToStore);
    Caption(store.gameObject(), "STORE", 26.0f, TextAnchor::MiddleCenter);
    topbar.ButtonStore = store.gameObject();
    GameObject& warning = Child(store.gameObject(), "Warning", {1.0f, 1.0f}, {-10.0f, -10.0f}, {26.0f, 26.0f});
    warning.AddComponent<Image>().SetColor(Color(1.0f, 0.2f, 0.2f, 1.0f));
    topbar.warningTomate = warning;
    // A child of the bar, not of the group, so fading the group leaves it alone. Centred at -300
    // and 100 wide, it spans -350 to -250, in the gap between the video counter, which ends at
    // -385, and the store button, which starts at -210.
    GameObject& vip = Child(bar, "VIP", {1.0f, 0.5f}, {-300.0f, 0.0f}, {100.0f, 60.0f});
    vip.AddComponent<Image>().SetColor(kAmber);
    Caption(vip, "VIP", 24.0f, TextAnchor::MiddleCenter);
    sequences.topbarVIP = vip.AddComponent<CanvasGroup>();
    topbar.vipObject = vip;
}

// The CanvasGroup sits on the outer object and the button on the inner one, so the sequences can
// fade the section while UITopbar handles the distance chip on its own.
void BuildProgress(GameObject& bar, UITopbar& topbar, UITopbarSequences& sequences)
{
    GameObject& progress = Child(bar, "Progress", {0.0f, 0.5f}, {700.0f, 0.0f}, {240.0f, 70.0f});
    sequences.topbarProgress = progress.AddComponent<CanvasGroup>();
    GameObject& distance = Child(progress, "Distance", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 70.0f});
    distance.AddComponent<Image>().SetColor(kChip);
    topbar.distanceLabel = Caption(distance, "0.00 KM", 30.0f, TextAnchor::MiddleCenter);
    topbar.progressDistanceObject = distance;
    Button& next = distance.AddComponent<Button>();
    // The whole distance chip is the click area. No target graphic is assigned here, unlike in
    // ActionButton.
    next.onClick.Add(&topbar, &UITopbar::ShowProgressPopUp);
}

}  // namespace

UITopbar& BuildTopbar(GameObject& safeArea)
{
    GameObject& bar = safeArea.engine().CreateGameObject("UITopbar", safeArea.transform());
    RectTransform& rect = bar.AddComponent<RectTransform>();
    // Anchored to both top corners with a width delta of 0, the bar follows the width of the safe
    // area. The pivot at the top makes its 120 units of height hang down from the edge.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 120.0f});
    bar.AddComponent<Canvas>();
    bar.AddComponent<GraphicRaycaster>();
    bar.AddComponent<CanvasGroup>();
    bar.AddComponent<Image>().SetColor(kBar);
    UITopbar& topbar = bar.AddComponent<UITopbar>();
    UITopbarSequences& sequences = bar.AddComponent<UITopbarSequences>();
    topbar.topbarSequences = sequences;
    GameObject& title = Child(bar, "Title", {0.0f, 0.5f}, {390.0f, 0.0f}, {420.0f, 80.0f});
    topbar.screenTitle = Caption(title, "", 38.0f, TextAnchor::MiddleLeft);
    // A title wider than its 420-unit box runs on in one line and does not wrap inside the
    // 120-unit bar.
    topbar.screenTitle->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    BuildLeftButton(bar, topbar, sequences);
    BuildProgress(bar, topbar, sequences);
    BuildRightGroup(bar, topbar, sequences);
    return topbar;
}

namespace {
// A full-size page with its own canvas, ray caster and canvas group, listing the bar.
template <class Page>
Page& PageOf(GameObject& safeArea, UITopbar& topbar, TopbarSequenceType sequence)
{
    // The object takes the name of the page's type, so renaming the class renames the object too.
    GameObject& object = safeArea.engine().CreateGameObject(TypeName<Page>(), safeArea.transform());
    Stretched(object);
    object.AddComponent<Canvas>();
    object.AddComponent<GraphicRaycaster>();
    object.AddComponent<CanvasGroup>();
    Page& page = object.AddComponent<Page>();
    page.topBars = {Ref<NavTopBar>(topbar)};
    page.topBarSequenceType = sequence;
    return page;
}
}  // namespace

// The bar is built first because the pages refer to it. Game modes ask for the FallDown sequence,
// the other three pages for CrossFade.
void BuildGarageTopbarAndPages(GameObject& safeArea)
{
    UITopbar& topbar = BuildTopbar(safeArea);
    PageOf<UIGameMode>(safeArea, topbar, TopbarSequenceType::FallDown);
    PageOf<UISettings>(safeArea, topbar, TopbarSequenceType::CrossFade);
    PageOf<UICheats>(safeArea, topbar, TopbarSequenceType::CrossFade);
    PageOf<UIStore>(safeArea, topbar, TopbarSequenceType::CrossFade);
    // Built by hand and not through PageOf, so the popup lists no top bar and sets no bar
    // sequence.
    GameObject& popup = safeArea.engine().CreateGameObject("UIProgressPopup", safeArea.transform());
    Stretched(popup);
    popup.AddComponent<Canvas>();
    popup.AddComponent<GraphicRaycaster>();
    popup.AddComponent<CanvasGroup>();
    popup.AddComponent<UIProgressPopup>();
}
