// The entrance of a drive-in garage: a trigger volume in a map-sector scene. The player's car driving in leaves
// the drive for the garage scene, opening it on the selected car's workshop, and stores a spawn point at the
// garage's return pose so that the next drive starts in front of it. The zone guidance lights the highlight of
// the garage it points at.
#pragma once

#include <optional>

#include "actionphase/driving/CarSpawnPoint.h"
#include "frame/Scenes.h"
#include "platform/component.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

namespace ZUNO::FTUE {

class ZAV_ExteriorPaintGarage_SceneTrigger : public Component {
public:
    enum class Garage_ID { no_physical_garage = 0, city_0 = 1, city_1 = 2, airport_0 = 3, airport_1 = 4, offroad_0 = 5 };

    static constexpr int kMaxPlayerColliders = 100;
    static constexpr const char* kGarageAccessPrefix = "physical_garage_";

    static inline Event<ZAV_ExteriorPaintGarage_SceneTrigger*> GarageEnter;

    void ToggleHighLight(bool on);
    void ToggleCanLoadWorkShop(bool on) { canLoadWorkShop = on; }
    void OverrideGarageGoToCar(CarID car) { garageGoToCarOverride = car; }
    void LoadPaintGarage();
    void LoadWorkshop();

    Garage_ID id = Garage_ID::no_physical_garage;
    Ref<GameObject> returnSpawnPoint;
    std::optional<Scenes> mapSector;   // none when the entrance's scene is no map scene: it stays inert
    CarSpawnPoint carSpawnPointData;
    int numEnter = 0;
    Ref<GameObject> highlight;
    bool canLoadWorkShop = true;
    CarID garageGoToCarOverride = static_cast<CarID>(-1);

    static void ResetForNewRun() { GarageEnter.Clear(); }
    TORVANE_RUN_WIDE_STATE(ZAV_ExteriorPaintGarage_SceneTrigger);

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool HasOverrideCar() const { return garageGoToCarOverride != static_cast<CarID>(-1); }
};

}  // namespace ZUNO::FTUE

template <>
struct EnumNames<ZUNO::FTUE::ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID> {
    using G = ZUNO::FTUE::ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID;
    static constexpr std::pair<G, std::string_view> kNames[] = {
        {G::no_physical_garage, "no_physical_garage"}, {G::city_0, "city_0"},       {G::city_1, "city_1"},
        {G::airport_0, "airport_0"},                   {G::airport_1, "airport_1"}, {G::offroad_0, "offroad_0"}};
};
