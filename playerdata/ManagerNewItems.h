// The new-item badges: the ids of new cars and new customization items not yet seen, kept in the preference
// "NewItemsConfig" as {"list": [ids]}. On a fresh install and on the first run after an update the version's
// own list is stored; otherwise the stored list replaces it. The garage marks a car seen when the player selects
// it, the workshop an item; the list only shrinks during a version's life.
// A car has new content when any item of its inventory is new, checked kind by kind in a fixed order.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "playerdata/CarID.h"
#include "playerdata/NewItemsPlus_SO.h"

namespace Customization {
class CarInventoryItem;
}

class ManagerNewItems : public Component {
public:
    static constexpr const char* key = "NewItemsConfig";

    static ManagerNewItems* instance() { return _instance.get(); }
    // An id was seen and left the list.
    static inline Event<> NewItemDiscovered;

    // Texts compared exactly: an id that differs only in case is not new.
    bool CheckItemIsNew(const std::string& id) const;
    bool CheckCarIsNew(CarID carID) const;
    // Body colour, wheel colour, wheel, caliper, tire smoke, skin, window tint, neon: the first new one answers.
    bool CheckNewContentForCar(CarID carID) const;
    bool CheckNewColorForCar(CarID carID) const;
    bool CheckNewWheelColorForCar(CarID carID) const;
    bool CheckNewWheelForCar(CarID carID) const;
    bool CheckNewCaliperForCar(CarID carID) const;
    bool CheckNewTireSmokeForCar(CarID carID) const;
    bool CheckNewSkinForCar(CarID carID) const;
    bool CheckNewGlassTintForCar(CarID carID) const;
    bool CheckNewNeonForCar(CarID carID) const;
    // Anything new in the garage: an owned active car with a new item, or an active car not owned that is new.
    bool IsThereNewContent() const;
    // The id leaves the list (its first entry only); the list is stored and NewItemDiscovered raised. An id not
    // in the list changes nothing.
    void SetItemAsVisualized(const std::string& id);

    NewItemsPlus_SO newItemsConfig;   // this version's list until the stored one is read
    bool isReady = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool ReadStoredList();
    void StoreList() const;
    static const Customization::CarInventoryItem* InventoryOf(CarID carID);
    template <class Module>
    bool AnyNew(const Module& module) const;

    static inline Ref<ManagerNewItems> _instance;
};
