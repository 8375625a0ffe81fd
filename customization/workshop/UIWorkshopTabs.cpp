/*
 * Turns one car's item lists into tabs and a scrolling row of pooled icons, and passes taps on to
 * the workshop page. SetCurrentCarID loads the lists that SetupTabs, FirstTab and the drawing
 * read, so it comes first for a new car, and Init must have filled the pool before a tab is drawn.
 * SetActiveTab is the centre: it returns the old icons, draws the new list, tells the page and
 * marks the icons. Position in currentItems is the index an icon reports when tapped. Skin
 * pictures arrive later through callbacks, which check that they still fit the car or tab.
 */
#include "customization/workshop/UIWorkshopTabs.h"

#include <algorithm>
#include <string>

#include "customization/apply/ManagerCustomization.h"
#include "customization/workshop/CustomizationCameraController.h"
#include "customization/workshop/UIGenericItem.h"
#include "customization/workshop/UIPresetIcon.h"
#include "customization/workshop/UIPresetIconColors.h"
#include "customization/workshop/UISingleItemIcon.h"
#include "customization/workshop/UISkinIcon.h"
#include "customization/workshop/UITabButton.h"
#include "customization/workshop/UIWorkshopCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "frame/DeliveryLoader.h"
#include "platform/engine.h"
#include "platform/texture.h"

using namespace Customization;

namespace {
constexpr int kColorIcons = 9, kImageIcons = 15, kSkinIcons = 3, kThreeColourIcons = 9;
// Fixed delay for the solid heading and the thin separator; the metallic and matte headings are
// timed by the icons drawn before them.
constexpr float kSeparatorDelay = 0.1f;

// May be null, so callers test it before use. The page keeps ownership; the pointer is fetched
// anew for each use rather than stored.
WorkshopServices* UIWorkshopTabsServices() { return UIWorkshopCustomization::services.get(); }

const std::string& OwnDesign()
{
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised. The returned reference stays valid afterwards.
    static const std::string id = ManagerCustomization::CUSTOM_SKIN_ID;
    return id;
}
}  // namespace

UIPool::PoolType UIWorkshopTabs::ModuleToType(Module module)
{
    // An icon must go back to the pool type it came from, so taking and returning both use this
    // mapping. Kinds without a case of their own, such as wheel colours and calipers, share the
    // colour swatches.
    switch (module) {
    case Module::WHEEL: return UIPool::PoolType::imagePool;
    case Module::SKIN: return UIPool::PoolType::skinPool;
    case Module::GLASS_WINDOW_TINT: return UIPool::PoolType::windowPool;
    case Module::TIRE_SMOKE: return UIPool::PoolType::smokePool;
    case Module::NEON: return UIPool::PoolType::neonPool;
    default: return UIPool::PoolType::colorPool;
    }
}

void UIWorkshopTabs::Init()
{
    // A second call would set up the pool and the buttons again, so just the first one does the
    // work.
    if (initialized) return;
    initialized = true;
    currentItems.clear();
    for (const Ref<UITabButton>& button : moduleButtons) {
        // Each button starts as available here; SetupTabs later narrows this down to the kinds the
        // current car has items of.
        if (button) button->Setup(this, true);
    }
    if (pool) {
        using Data = UIPool::UIPoolData<UIItemIcon>;
        pool->Initialize<UIItemIcon>({Data{UIPool::PoolType::colorPool, colorIconTemplate.get(), kColorIcons},
                                      Data{UIPool::PoolType::imagePool, imageIconTemplate.get(), kImageIcons},
                                      Data{UIPool::PoolType::skinPool, skinIconTemplate.get(), kSkinIcons},
                                      Data{UIPool::PoolType::windowPool, windowIconTemplate.get(), kThreeColourIcons},
                                      Data{UIPool::PoolType::smokePool, smokeIconTemplate.get(), kThreeColourIcons},
                                      Data{UIPool::PoolType::neonPool, neonIconTemplate.get(), kThreeColourIcons}});
    }
    if (scrollRect) {
        // Cleared before adding, so that this handler is the one listener left on the scroll view.
        scrollRect->onValueChanged.Clear();
        scrollRect->onValueChanged.Add(this, &UIWorkshopTabs::OnScrollChanged);
    }
}

void UIWorkshopTabs::SetCurrentCarID(CarID car)
{
    currentCar = car;
    WorkshopServices* services = UIWorkshopTabsServices();
    // Without services the car gets empty lists, so a list left from the previous car is not shown
    // for this one.
    carItems = services ? services->GetCarItems(car) : WorkshopCarItems{};
    // Lets the next SetActiveTab through even when it names the tab shown before. _activeTab
    // itself keeps its value, because ReturnIcons still needs it to find the pool of the icons on
    // screen.
    hasActiveTab = false;
    HideSeparators();
}

bool UIWorkshopTabs::HasItems(Module kind) const
{
    switch (kind) {
    case Module::BODY_COLOR: return true;   // always listed with its three finishes, each possibly empty
    case Module::WHEEL:
    case Module::WHEEL_COLOR: return !carItems.Of(Module::WHEEL_COLOR).items.empty();
    case Module::SKIN:
    case Module::CALIPER:
    case Module::GLASS_WINDOW_TINT:
    case Module::TIRE_SMOKE:
    case Module::NEON: return !carItems.Of(kind).items.empty();
    default: return false;
    }
}

// A car without skins cannot open the skin tab: it opens on its colours, so the workshop always shows a list.
UIWorkshopTabs::Module UIWorkshopTabs::FirstTab() const
{
    const bool ownDesign = UIWorkshopCustomization::GetCurrentAppliedCustomizationID(Module::SKIN) == OwnDesign();
    return ownDesign || !HasItems(Module::SKIN) ? Module::BODY_COLOR : Module::SKIN;
}

void UIWorkshopTabs::SetupTabs()
{
    for (const Ref<UITabButton>& button : moduleButtons) {
        if (button) button->Setup(this, HasItems(button->module));
    }
}

// Runs in a fixed order: old icons out, new tab recorded, list drawn, page informed, icons marked,
// scroll position centred. firstTime forces a redraw of the same tab and adds the longer opening
// delay. A request for the skin tab of a car without skins changes nothing.
void UIWorkshopTabs::SetActiveTab(Module newTab, bool firstTime)
{
    if (hasActiveTab && newTab == _activeTab && !firstTime) return;
    if (newTab == Module::SKIN && !HasItems(Module::SKIN)) return;
    for (const Ref<UITabButton>& button : moduleButtons) {
        if (!button) continue;
        button->module == newTab ? button->SetTabActive() : button->SetTabInactive();
    }
    // Has to run while _activeTab still names the old tab, since the pool type is derived from it.
    // After the assignment below, wheel pictures would be handed back as, say, skin icons.
    ReturnIcons();   // to the pool of the tab being left
    // Before the drawing: a stored miniature reaches the new list while it is drawn, and it checks the tab.
    _activeTab = newTab;
    hasActiveTab = true;
    Render(newTab, firstTime ? firstTimeDelay : 0.0f);
    // Layouts are normally off once a list has settled; they must be on for the rebuild below to
    // place the new icons. CenterScrollPosition turns them off again.
    ToggleLayouts(true);
    if (workshop) {
        workshop->OnTabChanged();
        // The visible ID is read after OnTabChanged has returned, so the selection follows
        // whatever look that call left on the car.
        workshop->OnCustomizationItemSelected(_activeTab, UIWorkshopCustomization::GetCurrentVisibleCustomizationID(_activeTab));
    }
    // No animation here: the mark is set because the list was drawn, not because the player tapped
    // an item.
    CheckSelectedAndOwned(false);
    if (itemLayout) LayoutUtility::ForceRebuildLayoutImmediate(*itemLayout);
    StartRoutine(CenterScrollPosition());
}

// Gives the icons back to the pool and empties the list. Icons keep no link to the tab they were
// drawn for, so the type comes from _activeTab.
void UIWorkshopTabs::ReturnIcons()
{
    const UIPool::PoolType type = ModuleToType(_activeTab);
    for (const Ref<UIItemIcon>& icon : currentItems) {
        if (pool && icon) pool->ReturnItem(icon.get(), type);
    }
    currentItems.clear();
}

void UIWorkshopTabs::HideSeparators()
{
    for (const Ref<UIGenericItem>* separator :
         {&separator_Default, &separator_Solid, &separator_Metallic, &separator_Matte, &separator_Thin}) {
        if (!*separator) continue;
        (*separator)->Hide();
        // Moved out of the item list, not just hidden, so that a separator from the last tab does
        // not take up a sibling place. The places given to MoveToPlace count on this.
        if (hiddenLayout) (*separator)->transform().SetParent(&hiddenLayout->transform(), false);
    }
}

void UIWorkshopTabs::ToggleLayouts(bool enabled)
{
    if (scrollLayout) scrollLayout->SetEnabled(enabled);
    if (scrollSizeFitter) scrollSizeFitter->SetEnabled(enabled);
}

void UIWorkshopTabs::Render(Module kind, float delay)
{
    switch (kind) {
    case Module::BODY_COLOR: RenderBodyColorTab(delay); break;
    case Module::SKIN: RenderSkinTab(delay); break;
    case Module::EXTRA_MESH: break;
    default: RenderSimpleTab(kind, delay); break;
    }
}

void UIWorkshopTabs::ShowSeparator(const Ref<UIGenericItem>& separator, float delay)
{
    if (!separator) return;
    if (itemLayout) separator->transform().SetParent(&itemLayout->transform(), false);
    // Goes behind whatever the list holds so far, so the order of the ShowSeparator and AddIcon
    // calls is the order on screen.
    separator->transform().SetAsLastSibling();
    separator->Show(true, delay);
}

void UIWorkshopTabs::MoveToPlace(Component* element, int place)
{
    if (element) element->transform().SetSiblingIndex(place);
}

// Takes an icon from the pool, puts it at the end of the list and fills it according to its actual
// class. Returns null, leaving currentItems unchanged, when there is no pool or the pool gives no
// icon.
UIItemIcon* UIWorkshopTabs::AddIcon(Module kind, const WorkshopItem& item, float delay)
{
    if (!pool) return nullptr;
    // Taken before the icon is appended, so it equals the icon's later position in currentItems,
    // which OnItemClicked relies on.
    const int index = static_cast<int>(currentItems.size());
    const UIPool::PoolType type = ModuleToType(kind);
    UIItemIcon* icon = pool->GetItem<UIItemIcon>(type, hiddenLayout ? &hiddenLayout->transform() : nullptr);
    if (!icon) return nullptr;
    if (itemLayout) icon->transform().SetParent(&itemLayout->transform(), false);
    icon->transform().SetAsLastSibling();
    // A pooled icon may carry a scale from earlier use or from the change of parent, so it is set
    // back to one.
    icon->transform().SetLocalScale(Vector3::one());
    icon->gameObject().SetName("Item_" + std::to_string(index + 1));   // scripts tap items by list place
    if (auto* swatch = dynamic_cast<UIPresetIcon*>(icon)) {
        // Just body colours have a finish of their own to show; other kinds that use this swatch
        // are drawn as solid.
        const PaintFinish finish = kind == Module::BODY_COLOR ? item.finish : PaintFinish::solid;
        swatch->Setup(item.thumbnail, finish, this, index, item.id);
    } else if (auto* colours = dynamic_cast<UIPresetIconColors*>(icon)) {
        colours->Setup(item.thumbnail, this, index, item.id);
    } else if (auto* picture = dynamic_cast<UISingleItemIcon*>(icon)) {
        picture->Setup(item.picture, this, index, item.id);
    } else if (auto* skin = dynamic_cast<UISkinIcon*>(icon)) {
        const bool own = item.id == OwnDesign();
        skin->Setup(this, index, item.id, own ? std::string() : carItems.megaskinBundle, own);
    }
    // Each icon starts one step after the one before it. With the default values the fourth icon
    // (index 3) waits 3 * 0.05 = 0.15 s, or 0.65 s on first entry, where delay is 0.5.
    icon->Show(true, animationStepDelay * static_cast<float>(index) + delay);
    currentItems.emplace_back(icon);
    return icon;
}

// Lists the default colour first, then the solid, metallic and matte groups, each behind its
// heading. With a default solid A, a metallic B and a solid C, the icons come out as A, C, B. A
// heading is shown even when its group has no items.
void UIWorkshopTabs::RenderBodyColorTab(float delay)
{
    if (customizationCameraController) customizationCameraController->OnTabChanged(Module::BODY_COLOR);
    HideSeparators();
    currentItems.clear();
    const WorkshopKindItems& body = carItems.Of(Module::BODY_COLOR);
    ShowSeparator(separator_Default, 0.0f);
    const auto isDefault = [&body](const WorkshopItem& item) { return item.id == body.defaultID; };
    const auto found = std::find_if(body.items.begin(), body.items.end(), isDefault);
    // The list may lack its default ID; then the default heading is followed directly by the
    // groups.
    if (found != body.items.end()) AddIcon(Module::BODY_COLOR, *found, delay);
    const struct { PaintFinish finish; const Ref<UIGenericItem>* separator; } groups[] = {
        {PaintFinish::solid, &separator_Solid}, {PaintFinish::metallic, &separator_Metallic}, {PaintFinish::matte, &separator_Matte}};
    for (const auto& group : groups) {
        // Metallic and matte headings appear in step with the icons: with two icons drawn and a
        // step of 0.05, the next heading waits 0.1 s.
        const float separatorDelay = group.finish == PaintFinish::solid ? kSeparatorDelay
                                                                         : animationStepDelay * static_cast<float>(currentItems.size());
        ShowSeparator(*group.separator, separatorDelay);
        for (const WorkshopItem& item : body.items) {
            // The default already stands at the top, so its own group leaves it out and it is not
            // listed twice.
            if (item.finish == group.finish && !isDefault(item)) AddIcon(Module::BODY_COLOR, item, delay);
        }
    }
}

// Shared by the kinds without a layout of their own: default item first, thin separator, then the
// rest in list order.
void UIWorkshopTabs::RenderSimpleTab(Module kind, float delay)
{
    if (customizationCameraController) customizationCameraController->OnTabChanged(kind);
    HideSeparators();
    currentItems.clear();
    const WorkshopKindItems& list = carItems.Of(kind);
    ShowSeparator(separator_Default, 0.0f);
    const auto isDefault = [&list](const WorkshopItem& item) { return item.id == list.defaultID; };
    const auto found = std::find_if(list.items.begin(), list.items.end(), isDefault);
    if (found != list.items.end()) AddIcon(kind, *found, delay);
    ShowSeparator(separator_Thin, kSeparatorDelay);
    // Place 0 is the default heading and place 1 the default icon, so the separator goes to 2, or
    // to 1 when no default icon was added.
    if (separator_Thin) MoveToPlace(separator_Thin.get(), currentItems.empty() ? 1 : 2);
    for (const WorkshopItem& item : list.items) {
        if (!isDefault(item)) AddIcon(kind, item, delay);
    }
}

void UIWorkshopTabs::RenderSkinTab(float delay)
{
    if (customizationCameraController) customizationCameraController->OnTabChanged(Module::SKIN);
    HideSeparators();
    currentItems.clear();
    WorkshopItem own;
    own.id = OwnDesign();
    // The player's own design comes first, at index 0. AskSkinDisclaimer taps index 0 to select it
    // and ChangeToFirstSkin taps index 1 for the first real skin, so this order must hold.
    AddIcon(Module::SKIN, own, delay);
    ShowSeparator(separator_Thin, kSeparatorDelay);
    if (separator_Thin) MoveToPlace(separator_Thin.get(), 1);
    for (const WorkshopItem& item : carItems.Of(Module::SKIN).items) {
        // Skips the own design if the car's list contains it too, as it has its icon already.
        if (item.id != OwnDesign()) AddIcon(Module::SKIN, item, delay);
    }
    // Comes after the icons are added, because the pictures are handed to the icons found in
    // currentItems.
    RequestSkinThumbnails();
}

// First step of two: asks for the picture of the player's own design. Its arrival sets
// customSkinReady and starts the requests for the individual skins.
void UIWorkshopTabs::RequestSkinThumbnails()
{
    // Reset on each drawing of the skin tab, so that ChangeToFirstSkin waits for this request and
    // not for an earlier one.
    customSkinReady = false;
    WorkshopServices* services = UIWorkshopTabsServices();
    if (!services) return;
    Ref<UIWorkshopTabs> self(this);
    const CarID car = currentCar;
    // A miniature that arrives after the player moved on to another car is not this car's.
    services->RequestCustomSkinThumb(car, [self, car](std::shared_ptr<Texture> texture) {
        if (self && self->currentCar == car) self->OnCustomSkinThumbnailReady(std::move(texture));
    });
}

void UIWorkshopTabs::OnCustomSkinThumbnailReady(std::shared_ptr<Texture> texture)
{
    // The player may have switched tabs before the picture came. Then the flag stays false and the
    // miniatures are not requested.
    if (_activeTab != Module::SKIN) return;
    for (const Ref<UIItemIcon>& icon : currentItems) {
        auto* skin = dynamic_cast<UISkinIcon*>(icon.get());
        if (!skin) continue;
        skin->isCustomSkin ? skin->OnThumbnailReady(texture) : skin->OnTempThumbnailReady(texture);
    }
    customSkinReady = true;
    WorkshopServices* services = UIWorkshopTabsServices();
    if (!services) return;
    std::vector<std::string> skins;
    for (const WorkshopItem& item : carItems.Of(Module::SKIN).items) skins.push_back(item.id);
    Ref<UIWorkshopTabs> self(this);
    services->RequestSkinMiniatures(currentCar, skins, [self](CarID car, const std::string& id, std::shared_ptr<Texture> miniature) {
        if (self) self->OnSkinThumbnailReady(car, id, std::move(miniature));
    });
}

void UIWorkshopTabs::OnSkinThumbnailReady(CarID carID, const std::string& itemID, std::shared_ptr<Texture> texture)
{
    // Miniatures come one by one and may be late. On another tab of the same car they do no harm,
    // since the cast below finds no skin icon.
    if (carID != currentCar) return;
    for (const Ref<UIItemIcon>& icon : currentItems) {
        auto* skin = dynamic_cast<UISkinIcon*>(icon.get());
        if (skin && skin->itemID() == itemID) skin->OnThumbnailReady(texture);
    }
}

void UIWorkshopTabs::OnTabClicked(Module kind)
{
    // Checks the applied skin, not the previewed one: a skin merely tried on needs no question.
    const bool skinApplied = _activeTab == Module::SKIN &&
                             UIWorkshopCustomization::GetCurrentAppliedCustomizationID(Module::SKIN) != OwnDesign();
    if (skinApplied) {
        AskSkinDisclaimer(kind);
    } else {
        ChangeTab(kind);
    }
    if (WorkshopServices* services = UIWorkshopTabsServices()) services->PlaySound(UI_SOUND_TYPE::SFX_Accept);
}

void UIWorkshopTabs::ChangeTab(Module kind)
{
    SetActiveTab(kind, false);
    // SetActiveTab has drawn the list and reset customSkinReady by now, so the routine waits on
    // the new request.
    if (kind == Module::SKIN) StartRoutine(ChangeToFirstSkin());
}

// Another tab shows the car in its own design: leaving the skins while one is applied takes it off for good.
void UIWorkshopTabs::AskSkinDisclaimer(Module kind)
{
    WorkshopServices* services = UIWorkshopTabsServices();
    if (!services) return;
    Ref<UIWorkshopTabs> self(this);
    // The question is answered later, so self is tested again by then. Declining runs the empty
    // second callback: tab and skin stay as they are.
    services->AskQuestion(kSkinDisclaimerKey, [self, kind] {
        if (!self) return;
        // Selects the own design while the skin tab is still active; after ChangeTab, index 0
        // would be an item of another kind.
        self->OnItemClicked(0);
        PurchaseItem ownDesign;
        ownDesign.carID = self->currentCar;
        // Marked as already owned, so the removal of the skin runs through the same completion
        // path as a purchase or apply.
        ownDesign.currencyType = CurrencyType::owned;
        ownDesign.customizationItem = CustomizationItem::skin;
        ownDesign.itemID = OwnDesign();
        if (self->workshop) self->workshop->OnPurchaseDone(ownDesign);
        self->ChangeTab(kind);
    }, [] {});
}

// Previews the first skin when the tab is opened. It gives up, leaving the selection alone, when
// offline or when the car's skin bundle has not been downloaded yet.
Routine UIWorkshopTabs::ChangeToFirstSkin()
{
    WorkshopServices* services = UIWorkshopTabsServices();
    if (!services || !services->IsInternetAvailable()) co_return;
    const std::string& pack = carItems.megaskinBundle;
    if (!pack.empty() && !DeliveryLoader::AssetBundleIsDownloaded(pack)) co_return;
    co_await WaitUntil{[this] { return customSkinReady; }};
    // Both are tested after the wait, as the player may have left the tab meanwhile; index 1 would
    // then select an item of another kind. A list with just the own design has no index 1.
    if (_activeTab == Module::SKIN && currentItems.size() > 1) OnItemClicked(1);
}

void UIWorkshopTabs::OnItemClicked(int index)
{
    // The negative test comes before the cast to an unsigned type, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(currentItems.size()) || !currentItems[static_cast<std::size_t>(index)]) return;
    if (workshop) workshop->OnCustomizationItemSelected(_activeTab, currentItems[static_cast<std::size_t>(index)]->itemID());
    CheckSelectedAndOwned(true);
}

// Compares each icon with the car's current look and refreshes its selected, owned and applied
// marks. Called after a tab is drawn and after a tap; anim animates just the selected icon.
void UIWorkshopTabs::CheckSelectedAndOwned(bool anim)
{
    const std::string visible = UIWorkshopCustomization::GetCurrentVisibleCustomizationID(_activeTab);
    WorkshopServices* services = UIWorkshopTabsServices();
    CarStatus* car = UIWorkshopCustomization::currentSelectedCar.get();
    for (int i = 0; i < static_cast<int>(currentItems.size()); ++i) {
        UIItemIcon* icon = currentItems[static_cast<std::size_t>(i)].get();
        if (!icon) continue;
        const std::string& id = icon->itemID();
        const bool selected = id == visible;
        icon->SetSelected(selected, anim && selected);
        // Keeps its old value when no icon matches, which is why CenterScrollPosition checks the
        // range before using it.
        if (selected) selectedItemIndex = i;
        // An item counts as owned when it was bought or when its price has ID 0.
        const bool owned = UIWorkshopCustomization::IsItemPurchased(_activeTab, id) ||
                           (services && car && services->GetItemPrice(*car, _activeTab, id).ID == 0);
        icon->SetOwned(owned);
        icon->SetCurrentApplied(UIWorkshopCustomization::IsItemApplied(_activeTab, id));
    }
}

void UIWorkshopTabs::NextTab(bool next)
{
    const auto found = std::find(std::begin(kTabOrder), std::end(kTabOrder), _activeTab);
    if (found == std::end(kTabOrder)) return;
    const int count = static_cast<int>(std::size(kTabOrder));
    const int at = static_cast<int>(found - std::begin(kTabOrder));
    // Adding count before the second remainder keeps the index from going negative: from place 0
    // of 8, a step back gives (-1 + 8) % 8 = 7, the last kind.
    SetActiveTab(kTabOrder[((at + (next ? 1 : -1)) % count + count) % count], false);
}

Routine UIWorkshopTabs::CenterScrollPosition()
{
    // Gives the layout a few frames to place the new icons; positions read earlier could still be
    // those of the old list.
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame{};
    const bool inside = selectedItemIndex >= 0 && selectedItemIndex < static_cast<int>(currentItems.size());
    RectTransform* content = scrollRect ? scrollRect->content.get() : nullptr;
    // A scroll view without a viewport of its own is measured by its own rectangle.
    RectTransform* view = scrollRect ? (scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->GetComponent<RectTransform>()) : nullptr;
    // A list that fits into the view has nothing to scroll, so it is left where it is.
    if (currentItems.size() > 1 && inside && content && view && content->rect().width > view->rect().width) {
        const UIItemIcon* icon = currentItems[static_cast<std::size_t>(selectedItemIndex)].get();
        const Transform& viewTransform = view->transform();
        // The content moves to (content - icon) in the view's space: by minus the icon's place there.
        const Vector3 iconAt = viewTransform.InverseTransformPoint(icon->transform().position());
        // With the content at x = -100 and the icon 300 right of the view's origin, the content
        // moves to -400.
        content->SetAnchoredPosition({content->anchoredPosition().x - iconAt.x, content->anchoredPosition().y});
        const Vector2 position = scrollRect->normalizedPosition();
        // Icons near either end would pull the content past its edge; clamping to 0..1 brings it
        // back, so those icons stay off centre.
        scrollRect->SetNormalizedPosition({Mathf::Clamp01(position.x), position.y});
    }
    // Runs even when nothing was scrolled, so the layouts do not stay on after the list has
    // settled.
    ToggleLayouts(false);
}

// Shades an edge while there is more to see beyond it. With the default threshold of 0.01, the
// left shade shows from 0.01 upwards and the right one up to 0.99.
void UIWorkshopTabs::OnScrollChanged(Vector2 position)
{
    const auto set = [](const Ref<GameObject>& object, bool active) {
        // Scroll events come in quick succession, so SetActive is called just on a real change.
        if (object && object->activeSelf() != active) object->SetActive(active);
    };
    set(gradientLeft, position.x >= threshold);
    set(gradientRight, position.x <= 1.0f - threshold);
}
