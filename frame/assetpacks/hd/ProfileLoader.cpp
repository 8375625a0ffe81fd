/*
 * Keeps placed objects in step with the graphics profile in two halves. OnProfileChanged requests
 * what the profile allows and notes the names in pendingObjects; OnInstantiated picks those
 * objects out of the shared event and files them in instantiatedObjects with their profile number.
 * That number travels with the request and later decides what DestroyDeprecatedObjects removes.
 */
#include "frame/assetpacks/hd/ProfileLoader.h"

#include <algorithm>

#include "world/quality/PerformanceManager.h"

namespace {
// Without a performance manager the profile is 0: nothing is placed, and objects filed under 1 or
// more are destroyed.
int ProfileLoaderCurrentProfile()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    return performance ? performance->GetActualProfileIndex() : 0;
}
}  // namespace

void ProfileLoader::Start()
{
    transform().SetPosition(Vector3{});
    instantiatedObjects.clear();
    pendingObjects.clear();
    OnProfileChanged();
}

void ProfileLoader::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ProfileLoader::OnProfileChanged);
    BundleObject::Instantiated.Add(this, &ProfileLoader::OnInstantiated);
}

void ProfileLoader::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ProfileLoader::OnProfileChanged);
    BundleObject::Instantiated.Remove(this, &ProfileLoader::OnInstantiated);
}

void ProfileLoader::OnProfileChanged()
{
    const int profile = ProfileLoaderCurrentProfile();
    // The lists add up: profile 2 places the Medium and High lists, then any object filed under 3
    // is destroyed.
    if (profile >= 1) InstantiateObjectList(objectsToLoadMed, 1);
    if (profile >= 2) InstantiateObjectList(objectsToLoadHig, 2);
    if (profile >= 3) InstantiateObjectList(objectsToLoadUlt, 3);
    DestroyDeprecatedObjects(profile);
}

void ProfileLoader::InstantiateObjectList(std::vector<BundleObject>& objectsToLoad, int profile)
{
    for (BundleObject& object : objectsToLoad) {
        // Matches part of the name, so an instance called "Lamp(Clone)" counts as "Lamp".
        const bool placed = std::any_of(instantiatedObjects.begin(), instantiatedObjects.end(), [&](const PlacedObject& p) {
            const GameObject* live = p.object.get();
            return live && live->name().find(object.name) != std::string::npos;
        });
        if (placed) continue;
        // Noted before the request, so that an answer during the call is recognised as wanted.
        pendingObjects.push_back(object.name);
        object.Instantiate(transform(), nullptr, profile, {});
    }
}

void ProfileLoader::OnInstantiated(GameObject* obj, std::any profile)
{
    if (!obj) {
        if (!pendingObjects.empty()) engine().log().Error("ProfileLoader: couldn't instantiate an object");
        return;
    }
    const bool wanted = std::any_of(pendingObjects.begin(), pendingObjects.end(), [&](const std::string& name) {
        return obj->name().find(name) != std::string::npos;
    });
    if (!wanted) return;
    const auto same = std::find(pendingObjects.begin(), pendingObjects.end(), obj->name());
    if (same != pendingObjects.end()) pendingObjects.erase(same);
    obj->transform().SetParent(nullptr, true);
    // The pointer form gives null instead of throwing when the event carries no int; such an
    // object is filed under 0, below the three lists' profiles.
    const int* number = std::any_cast<int>(&profile);
    instantiatedObjects.push_back({Ref<GameObject>(obj), number ? *number : 0});
}

void ProfileLoader::DestroyDeprecatedObjects(int index)
{
    std::vector<PlacedObject> kept;
    for (PlacedObject& placed : instantiatedObjects) {
        if (placed.profile <= index) {
            kept.push_back(placed);
            continue;
        }
        // The object may already be gone by other means; its entry is dropped either way.
        if (GameObject* object = placed.object.get()) engine().Destroy(*object);
    }
    instantiatedObjects = std::move(kept);
}

std::vector<BundleObject> ProfileLoader::GetAllObjectsToLoad() const
{
    std::vector<BundleObject> all = objectsToLoadMed;
    all.insert(all.end(), objectsToLoadHig.begin(), objectsToLoadHig.end());
    all.insert(all.end(), objectsToLoadUlt.begin(), objectsToLoadUlt.end());
    return all;
}
