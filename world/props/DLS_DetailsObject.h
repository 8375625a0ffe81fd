// A building detail taken from the high-detail asset pack: placed as a child while the driving scene's driver
// wants details, hidden (and kept for next time) while it does not.
#pragma once

#include "frame/assetpacks/BundleObject.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/object.h"

class GameObject;

class DLS_DetailsObject : public Component {
public:
    BundleObject bundleObject;
    const TemplateBuilder* referencePrefab = nullptr;
    Ref<GameObject> instancedGameObject;

    void CheckDetails();
    void InstantiateDetails();
    void DeleteDetails();
    void OnDetailsManagerReady();
    void OnPrefabReferenceLoaded(const TemplateBuilder* prefab);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The pack was asked and had no such template: the details stay off rather than asking again and again.
    bool missingFromPack = false;
};
