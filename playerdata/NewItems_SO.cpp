/*
 * Fills five item lists from two sources: body colours, wheel colours and skins come from the
 * preset database, wheels and cars from the enum name tables. Each candidate passes through one
 * append step that skips what is already listed, so an entry first added as old stays old when a
 * later pass asks for new.
 */
#include "playerdata/NewItems_SO.h"

#include <algorithm>

#include "customization/model/PresetDatabase.h"
#include "platform/enum_names.h"
#include "platform/log.h"

namespace {
template <class T>
void NewItemsSOAppendMissing(std::vector<ItemData<T>>& list, T item, bool addNews)
{
    const bool listed = std::any_of(list.begin(), list.end(), [&item](const ItemData<T>& e) { return e.item == item; });
    if (!listed) list.emplace_back(addNews, item);
}

// Stores the address of each preset inside the database's own vector, so entries are valid only
// while that vector is neither resized nor destroyed.
template <class Preset>
void NewItemsSOAppendPresets(std::vector<ItemData<const Preset*>>& list, const std::vector<Preset>& presets, bool addNews)
{
    for (const Preset& preset : presets) NewItemsSOAppendMissing(list, &preset, addNews);
}

template <class E>
void NewItemsSOAppendValues(std::vector<ItemData<E>>& list, bool addNews)
{
    std::vector<E> values;
    for (const auto& [member, name] : EnumNames<E>::kNames) values.push_back(member);
    // Sorting makes the order follow the numeric ids, whatever order the name table has.
    std::sort(values.begin(), values.end());
    for (E value : values) NewItemsSOAppendMissing(list, value, addNews);
}
}  // namespace

void NewItems_SO::ClearAll()
{
    itemDatabase = {};
}

void NewItems_SO::GetItemsFromPresetDatabase(bool addNews, Logger& log)
{
    if (!presetDatabase) {
        log.Error("Preset Database is null");
        return;
    }
    const Customization::ColorsFile& presets = presetDatabase->colorsFile;
    NewItemsSOAppendPresets(itemDatabase.bodyColors, presets.bodyColorsSO, addNews);
    NewItemsSOAppendPresets(itemDatabase.wheelColors, presets.wheelColorsSO, addNews);
    NewItemsSOAppendValues(itemDatabase.wheels, addNews);
    NewItemsSOAppendPresets(itemDatabase.skins, presets.skinsSO, addNews);
    NewItemsSOAppendValues(itemDatabase.cars, addNews);
}
