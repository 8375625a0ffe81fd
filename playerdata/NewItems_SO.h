// An authoring tool for the new-item lists: the body colours, wheel colours, wheels, skins and cars the preset
// database and the id lists hold, each marked new or not, from which a version's list of new ids is prepared.
// The running game does not use it.
#pragma once

#include <vector>

#include "customization/model/WheelID.h"
#include "playerdata/CarID.h"

class Logger;

namespace Customization {
class PresetDatabase;
struct CarMaterialPresetSO;
struct WheelMaterialPresetSO;
struct SkinPresetSO;
}  // namespace Customization

template <class T>
struct ItemData {
    explicit ItemData(T newEntry) : item(newEntry) {}
    ItemData(bool isNew, T newEntry) : newItem(isNew), item(newEntry) {}

    bool newItem = false;
    T item;
};

struct ItemDatabase {
    std::vector<ItemData<const Customization::CarMaterialPresetSO*>> bodyColors;
    std::vector<ItemData<const Customization::WheelMaterialPresetSO*>> wheelColors;
    std::vector<ItemData<WheelID>> wheels;
    std::vector<ItemData<const Customization::SkinPresetSO*>> skins;
    std::vector<ItemData<CarID>> cars;
};

class NewItems_SO {
public:
    void ClearAll();
    // Appends what the lists do not hold yet, marked old / new.
    void GetOld(Logger& log) { GetItemsFromPresetDatabase(false, log); }
    void GetNew(Logger& log) { GetItemsFromPresetDatabase(true, log); }
    // Body colours, wheel colours, every wheel id ascending, skins, every car id ascending; an entry already
    // listed (the same preset, the same id) is kept as it is.
    void GetItemsFromPresetDatabase(bool addNews, Logger& log);

    const Customization::PresetDatabase* presetDatabase = nullptr;
    ItemDatabase itemDatabase;
};
