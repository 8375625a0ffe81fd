// The new-item badges: the ids of new cars and new customization items not yet seen, kept in the preference
// "NewItemsConfig" as {"list": [ids]}. The stored list, when there is one, replaces the version's own list.
// Marking items as seen comes with the workshop.
// A car has new content when any item of its inventory is new, checked kind by kind in a fixed order; kinds the
// inventory does not hold yet have no items and so nothing new.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "playerdata/CarID.h"

class ManagerNewItems : public Component {
public:
    static constexpr const char* key = "NewItemsConfig";

    static ManagerNewItems* instance() { return _instance.get(); }
    // An id was seen and left the list.
    static inline Event<> NewItemDiscovered;

    bool CheckItemIsNew(const std::string& id) const;
    bool CheckCarIsNew(CarID carID) const;
    // Body colour, wheel colour, wheel, caliper, tire smoke, skin, window tint, neon: the first new one answers.
    bool CheckNewContentForCar(CarID carID) const;
    bool CheckNewColorForCar(CarID carID) const;
    // Anything new in the garage: an owned active car with a new item, or an active car not owned that is new.
    bool IsThereNewContent() const;
    // The id leaves the list (its first entry only); the list is stored and NewItemDiscovered raised. An id not
    // in the list changes nothing.
    void SetItemAsVisualized(const std::string& id);
    bool CheckNewWheelColorForCar(CarID) const { return false; }
    bool CheckNewWheelForCar(CarID) const { return false; }
    bool CheckNewCaliperForCar(CarID) const { return false; }
    bool CheckNewTireSmokeForCar(CarID) const { return false; }
    bool CheckNewSkinForCar(CarID) const { return false; }
    bool CheckNewGlassTintForCar(CarID) const { return false; }
    bool CheckNewNeonForCar(CarID) const { return false; }

    std::vector<std::string> newItems;   // this version's list until the stored one is read
    bool isReady = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadStoredList();

    static inline Ref<ManagerNewItems> _instance;
};
