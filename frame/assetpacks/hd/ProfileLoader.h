// Places the extra objects of the Medium, High and Ultra graphics profiles from the "hd_assets" pack once the
// profile reaches theirs, and destroys them when it falls below. A placed object is not placed again.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "frame/assetpacks/BundleObject.h"
#include "platform/engine.h"

class ProfileLoader : public Component {
public:
    void OnProfileChanged();
    void InstantiateObjectList(std::vector<BundleObject>& objectsToLoad, int profile);
    // Raised for every placement any BundleObject makes.
    void OnInstantiated(GameObject* obj, std::any profile);
    // Destroys the placed objects of profiles above `index`.
    void DestroyDeprecatedObjects(int index);
    // Medium, High and Ultra lists one after the other.
    std::vector<BundleObject> GetAllObjectsToLoad() const;

    std::vector<BundleObject> objectsToLoadMed, objectsToLoadHig, objectsToLoadUlt;
    struct PlacedObject {
        Ref<GameObject> object;
        int profile = 0;
    };
    // In placement order, so that destroying them follows the game, not addresses.
    std::vector<PlacedObject> instantiatedObjects;
    std::vector<std::string> pendingObjects;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
