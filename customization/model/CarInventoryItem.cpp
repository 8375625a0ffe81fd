/*
 * Walks one car's item lists, either to gather pointers to the stored items or to find a module by
 * name for the inventory tools. Small templates do the work for each module, because the modules
 * share member names but hold different item types. The gathered pointers aim into the modules'
 * own lists, so they must not be used after a list has changed.
 */
#include "customization/model/CarInventoryItem.h"

namespace Customization {
namespace {
template <class M>
void Append(const M& module, std::vector<const Item*>& all)
{
    for (const auto& item : module.savedItems) all.push_back(&item);
}

template <class M>
bool AddIfNamed(M& module, const std::string& moduleName, const PresetDatabase* db, IModule*& found)
{
    if (module.Name() != moduleName) return false;
    if (module.GetItems(db).empty()) module.AddDefaultItem(db);
    found = &module;
    return true;
}
}  // namespace

std::vector<const Item*> CarInventoryItem::GetAllItems() const
{
    std::vector<const Item*> all;
    Append(bodyModule, all);
    Append(wheelModule, all);
    Append(wheelColorModule, all);
    Append(caliperModule, all);
    Append(glassWindowTintModule, all);
    Append(skinModule, all);
    Append(tireSmokeModule, all);
    Append(neonModule, all);
    return all;
}

IModule* CarInventoryItem::AddModule(const std::string& moduleName, const PresetDatabase* db)
{
    IModule* found = nullptr;
    // The || chain stops at the first module whose name matches, so at most one module is given a
    // default item.
    AddIfNamed(bodyModule, moduleName, db, found) || AddIfNamed(wheelColorModule, moduleName, db, found) ||
        AddIfNamed(wheelModule, moduleName, db, found) || AddIfNamed(skinModule, moduleName, db, found) ||
        AddIfNamed(extraMeshModule, moduleName, db, found) || AddIfNamed(caliperModule, moduleName, db, found) ||
        AddIfNamed(glassWindowTintModule, moduleName, db, found) || AddIfNamed(tireSmokeModule, moduleName, db, found) ||
        AddIfNamed(neonModule, moduleName, db, found);
    return found;
}
}  // namespace Customization
