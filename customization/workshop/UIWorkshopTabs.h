// The workshop's tab strip and item list. It reads the car's items of every kind, shows a tab button for each kind
// the car has items of, renders the active tab's list from pooled icons with separators and a staggered fade-in,
// marks the selected, owned and applied items, feeds taps to the workshop, fetches skin miniatures, steps through
// the tabs with a gamepad, centres the list on the selected item and shades its edges.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customization/workshop/PurchaseItem.h"
#include "customization/workshop/WorkshopItem.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/rect_transform.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "playerdata/CarID.h"
#include "ui/widgets/UIPool.h"

class CustomizationCameraController;
class Texture;
class UIGenericItem;
class UIItemIcon;
class UIPresetIcon;
class UIPresetIconColors;
class UISingleItemIcon;
class UISkinIcon;
class UITabButton;
class UIWorkshopNew;

class UIWorkshopTabs : public Component {
public:
    using Module = Customization::CustomizationModule;
    static constexpr const char* kSkinDisclaimerKey = "str_workshop_pop_up_skin_disclaimer";
    // The gamepad ring, hidden kinds included.
    static constexpr Module kTabOrder[] = {Module::BODY_COLOR, Module::WHEEL, Module::WHEEL_COLOR, Module::SKIN,
                                           Module::TIRE_SMOKE, Module::GLASS_WINDOW_TINT, Module::CALIPER, Module::NEON};

    void Init();
    void SetCurrentCarID(CarID car);
    // The tab a fresh entry opens on: the skins while a skin is applied and the car has skins, else the colours.
    Module FirstTab() const;
    void SetActiveTab(Module newTab, bool firstTime);
    void SetupTabs();
    void OnTabClicked(Module kind);
    void OnItemClicked(int index);
    void CheckSelectedAndOwned(bool anim);
    // The next (true) or previous (false) kind of the ring becomes the active tab.
    void NextTab(bool next);
    void HideSeparators();
    void ToggleLayouts(bool enabled);
    void OnScrollChanged(Vector2 position);
    void OnCustomSkinThumbnailReady(std::shared_ptr<Texture> texture);
    void OnSkinThumbnailReady(CarID carID, const std::string& itemID, std::shared_ptr<Texture> texture);
    static UIPool::PoolType ModuleToType(Module module);
    Module activeTab() const { return _activeTab; }
    bool HasItems(Module kind) const;

    Ref<UIWorkshopNew> workshop;
    Ref<CustomizationCameraController> customizationCameraController;
    std::vector<Ref<UITabButton>> moduleButtons;
    Ref<UIPresetIcon> colorIconTemplate;
    Ref<UISingleItemIcon> imageIconTemplate;
    Ref<UISkinIcon> skinIconTemplate;
    Ref<UIPresetIconColors> smokeIconTemplate, windowIconTemplate, neonIconTemplate;
    Ref<RectTransform> itemLayout;
    Ref<RectTransform> hiddenLayout;
    Ref<UIPool> pool;
    Ref<HorizontalLayoutGroup> scrollLayout;
    Ref<ContentSizeFitter> scrollSizeFitter;
    Ref<ScrollRect> scrollRect;
    Ref<GameObject> gradientLeft, gradientRight;
    Ref<UIGenericItem> separator_Default, separator_Solid, separator_Metallic, separator_Matte, separator_Thin;
    Customization::WorkshopCarItems carItems;
    CarID currentCar = CarID::none;
    std::vector<Ref<UIItemIcon>> currentItems;
    bool initialized = false;
    int selectedItemIndex = 0;
    bool customSkinReady = false;
    float animationStepDelay = 0.05f;
    float firstTimeDelay = 0.5f;
    float threshold = 0.01f;

private:
    void Render(Module kind, float delay);
    void RenderBodyColorTab(float delay);
    void RenderSimpleTab(Module kind, float delay);
    void RenderSkinTab(float delay);
    UIItemIcon* AddIcon(Module kind, const Customization::WorkshopItem& item, float delay);
    void ShowSeparator(const Ref<UIGenericItem>& separator, float delay);
    void MoveToPlace(Component* element, int place);
    void ReturnIcons();
    void ChangeTab(Module kind);
    void AskSkinDisclaimer(Module kind);
    Routine CenterScrollPosition();
    Routine ChangeToFirstSkin();
    void RequestSkinThumbnails();

    Module _activeTab = Module::BODY_COLOR;
    bool hasActiveTab = false;
};
