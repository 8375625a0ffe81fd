/*
 * Keeps the look of the car being edited in shared static sets and leaves painting, saving and
 * ownership to the services. SetCurrentCar loads the saved look, SetCustomizationPreviewItem tries
 * items on, and then ApplyCurrentPreview saves one kind or DiscardCustomizationPreview puts the
 * saved look back on the car. The services must be set before SetCurrentCar, because without them
 * the applied set starts out empty.
 */
#include "customization/workshop/UIWorkshopCustomization.h"

#include "customization/apply/ManagerCustomization.h"

using namespace Customization;

void UIWorkshopCustomization::ResetForNewRun()
{
    currentSelectedCar = nullptr;
    currentCarCustomization = {};
    currentCarCustomizationPreview = {};
    services.reset();
}

// Asks for no repaint of its own. A caller that drops previews this way has to follow it with
// DiscardCustomizationPreview, as the workshop does when the tab changes.
void UIWorkshopCustomization::SetCurrentCar(CarStatus* car)
{
    currentSelectedCar = car;
    currentCarCustomizationPreview = {};
    currentCarCustomization = car && services ? services->GetSavedData(*car) : CarCustomizationSet{};
}

std::string UIWorkshopCustomization::GetCurrentAppliedCustomizationID(CustomizationModule module)
{
    return currentCarCustomization.GetValue(module);
}

std::string UIWorkshopCustomization::GetCurrentVisibleCustomizationID(CustomizationModule module)
{
    const std::string& preview = currentCarCustomizationPreview.GetValue(module);
    return preview.empty() ? currentCarCustomization.GetValue(module) : preview;
}

CarCustomizationSet UIWorkshopCustomization::GetCurrentVisibleCustomizationIDs()
{
    CarCustomizationSet visible;
    for (CustomizationModule module : kAllCustomizationModules) {
        visible.SetValue(module, GetCurrentVisibleCustomizationID(module));
    }
    return visible;
}

bool UIWorkshopCustomization::IsItemApplied(CustomizationModule module, const std::string& itemID)
{
    return currentCarCustomization.GetValue(module) == itemID;
}

bool UIWorkshopCustomization::IsItemPurchased(CustomizationModule module, const std::string& itemID)
{
    if (!currentSelectedCar || !services) return false;
    return services->IsItemPurchased(currentSelectedCar->carID, ItemKindOf(module), itemID);
}

bool UIWorkshopCustomization::IsItemTheCurrentVisible(CustomizationModule module, const std::string& itemID)
{
    return GetCurrentVisibleCustomizationID(module) == itemID;
}

std::vector<std::string> UIWorkshopCustomization::GetPurchasedSkins()
{
    if (!currentSelectedCar || !services) return {};
    return services->GetPurchasedSkins(currentSelectedCar->carID);
}

void UIWorkshopCustomization::SetCustomizationPreviewItem(CustomizationModule module, const std::string& itemID)
{
    CarStatus* car = currentSelectedCar.get();
    // An item already on show is not painted again; only the preview entry below is brought up to
    // date.
    if (car && services && !IsItemTheCurrentVisible(module, itemID)) {
        const bool ownDesign = module == CustomizationModule::SKIN && itemID == ManagerCustomization::CUSTOM_SKIN_ID;
        // New wheels arrive in their own paint: the whole look on show goes on again, so the previewed wheel takes
        // the wheel colour and caliper on show. Painting those one by one would put the saved wheel back.
        if (ownDesign || module == CustomizationModule::WHEEL) {
            // The entry is written before the visible set is read, so that the set painted on the
            // car includes the new item.
            currentCarCustomizationPreview.SetValue(module, itemID);
            services->ApplyCustomizationToCar(*car, GetCurrentVisibleCustomizationIDs(), true);
        } else {
            services->PaintItem(*car, module, itemID, true);
        }
    }
    // Returning to the applied item clears the preview. With "A" applied, trying "B" stores "B";
    // choosing "A" again repaints the car, because "B" was visible, and stores an empty id, so
    // there is nothing left to apply.
    currentCarCustomizationPreview.SetValue(module, IsItemApplied(module, itemID) ? std::string() : itemID);
}

void UIWorkshopCustomization::ApplyCurrentPreview(CustomizationModule module)
{
    const std::string preview = currentCarCustomizationPreview.GetValue(module);
    // An empty preview means that the applied item is the one on show, so there is nothing to
    // save.
    if (preview.empty()) return;
    currentCarCustomization.SetValue(module, preview);
    currentCarCustomizationPreview.SetValue(module, {});
    if (currentSelectedCar && services) services->SaveData(*currentSelectedCar, currentCarCustomization);
}

void UIWorkshopCustomization::DiscardCustomizationPreview()
{
    currentCarCustomizationPreview = {};
    if (currentSelectedCar && services) services->ApplyCustomizationToCar(*currentSelectedCar, currentCarCustomization, true);
}
