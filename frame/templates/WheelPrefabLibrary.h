// The wheel template library: for every wheel model its driving and display templates, its brake caliper, its tint
// and megaskin materials and its thumbnail. Everything is synchronous: a part in a pack that is not loaded yet gives
// none and the pack is asked for (no download).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/templates/CarPrefabLibrary.h"
#include "frame/templates/IndirectReference.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

// The wheel models; the customization model defines their members WHEEL_000 = 0 … in this order.
enum class WheelID : std::int32_t;

struct WheelItem {
    WheelID wheelID{};
    PrefabDictionaryItem mainPrefab;       // on drivable cars
    PrefabDictionaryItem dummyPrefab;      // on display cars
    PrefabDictionaryItem calliperPrefab;   // the brake caliper that goes with the wheel; may be none
    IndirectReference_Material tintMaterial;
    IndirectReference_Material skinMaterial;
    std::shared_ptr<Sprite> thumbnailSprite_;
};

class WheelPrefabLibrary {
public:
    static inline Event<> WheelLibraryReady;
    static void ResetForNewRun() { WheelLibraryReady.Clear(); }
    TORVANE_RUN_WIDE_STATE(WheelPrefabLibrary);

    // The first entry with that id; none when there is none.
    const WheelItem* FindItem(WheelID wheelID) const;
    // Ready at once when the pack of WHEEL_000's driving template is loaded (or built in), else when it arrives.
    void Init();
    void OnInitBundleReady() const { WheelLibraryReady.Raise(); }

    const GameObject* GetWheelPrefab(WheelID wheelID) const;
    const GameObject* GetWheelPrefabDummy(WheelID wheelID) const;
    const GameObject* GetCalliperPrefab(WheelID wheelID) const;
    std::shared_ptr<Sprite> GetWheelThumbnailSprite(WheelID wheelID) const;
    std::shared_ptr<Material> GetWheelTintMaterial(WheelID wheelID) const;
    std::shared_ptr<Material> GetWheelSkinMaterial(WheelID wheelID) const;
    // The member names of the entries' ids ("WHEEL_000" …), in library order.
    std::vector<std::string> GetWheelNames() const;
    static std::string WheelName(WheelID wheelID);

    std::vector<WheelItem> objects;

private:
    const GameObject* LoadSync(WheelID wheelID, CarItemPart part) const;
};
