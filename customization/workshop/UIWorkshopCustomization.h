// The workshop's edit state for the car being edited: the applied set (what is saved) and the preview set (per
// kind the previewed preset id, empty for none). The visible id of a kind is its preview when there is one,
// else the applied id. Previews are never saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customization/model/CarCustomizationSet.h"
#include "customization/workshop/WorkshopServices.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "vehicle/car/CarStatus.h"

class UIWorkshopCustomization {
public:
    UIWorkshopCustomization() = delete;

    // Reads the car's applied set and empties the preview set.
    static void SetCurrentCar(CarStatus* car);
    static Customization::CarCustomizationSet GetCurrentAppliedCustomizationIDs() { return currentCarCustomization; }
    static std::string GetCurrentAppliedCustomizationID(Customization::CustomizationModule module);
    static Customization::CarCustomizationSet GetCurrentVisibleCustomizationIDs();
    static std::string GetCurrentVisibleCustomizationID(Customization::CustomizationModule module);
    static bool IsItemApplied(Customization::CustomizationModule module, const std::string& itemID);
    static bool IsItemPurchased(Customization::CustomizationModule module, const std::string& itemID);
    static bool IsItemTheCurrentVisible(Customization::CustomizationModule module, const std::string& itemID);
    // None when no car is set.
    static std::vector<std::string> GetPurchasedSkins();
    static void SetCustomizationPreviewItem(Customization::CustomizationModule module, const std::string& itemID);
    // Only the given kind is applied, and the applied set is saved.
    static void ApplyCurrentPreview(Customization::CustomizationModule module);
    static void DiscardCustomizationPreview();

    static inline Ref<CarStatus> currentSelectedCar;
    static inline Customization::CarCustomizationSet currentCarCustomization;
    static inline Customization::CarCustomizationSet currentCarCustomizationPreview;
    static inline std::shared_ptr<Customization::WorkshopServices> services;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(UIWorkshopCustomization);
};
