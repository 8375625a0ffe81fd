/*
 * Asks for the details pack, keeps it once it arrives and hands out counted templates from it.
 * CheckDetails runs at start and on each ShouldLoadDetailsChanged event, and bundle and
 * loadingBundle together stop a second request. Each answered GetPrefabRerence needs one matching
 * ReleasePrefabReference.
 */
#include "frame/templates/DetailsManager.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/assetpacks/DeliveryLoader.h"

void DetailsManager::Awake()
{
    if (!_instance) _instance = this;
}

void DetailsManager::Start()
{
    CheckDetails();
}

void DetailsManager::OnEnable()
{
    ActionPhaseLogic::ShouldLoadDetailsChanged.Add(this, &DetailsManager::CheckDetails);
}

void DetailsManager::OnDisable()
{
    ActionPhaseLogic::ShouldLoadDetailsChanged.Remove(this, &DetailsManager::CheckDetails);
}

void DetailsManager::CheckDetails()
{
    if (bundle || loadingBundle) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (!driver || !driver->ShouldLoadDetails()) return;
    // Set before the call, so that an answer arriving within it clears the flag rather than being
    // overwritten.
    loadingBundle = true;
    const Ref<DetailsManager> self(*this);
    DeliveryLoader::LoadAssetBundle(
        kDetailsBundle,
        [self](const std::shared_ptr<AssetBundle>& loaded) {
            if (self) self->OnBundleLoaded(loaded);
        },
        [self] {
            if (self) self->loadingBundle = false;
        },
        false);
}

void DetailsManager::OnBundleLoaded(const std::shared_ptr<AssetBundle>& loaded)
{
    bundle = loaded;
    loadingBundle = false;
    detailsManagerReady = true;
    // Raised last, so a listener can already request templates.
    DetailsManagerReady.Raise();
}

void DetailsManager::GetPrefabRerence(const BundleObject& bundleObject, const TemplateCallback& callback)
{
    if (!bundle) return;
    auto cached = cache.find(bundleObject.name);
    if (cached == cache.end()) {
        // A null template is cached too, sparing repeated lookups while it is held.
        const CachedTemplate loaded{bundle, bundle->LoadObject(bundleObject.name), 0};
        cached = cache.emplace(bundleObject.name, loaded).first;
    }
    ++cached->second.references;
    if (callback) callback(cached->second.builder);
}

void DetailsManager::ReleasePrefabReference(const BundleObject& bundleObject)
{
    const auto cached = cache.find(bundleObject.name);
    if (cached == cache.end()) return;
    // Two requests and two releases take the count 2, 1, 0, and the entry goes at 0.
    if (--cached->second.references <= 0) cache.erase(cached);
}

int DetailsManager::ReferenceCount(const std::string& assetName) const
{
    const auto cached = cache.find(assetName);
    return cached == cache.end() ? 0 : cached->second.references;
}
