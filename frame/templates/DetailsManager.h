// The building-detail templates of the "hd_assets" pack, shared by the world's detail objects. A template is
// cached with a count of the objects holding it and dropped when the last one lets it go. While the pack is not
// loaded a request gets no answer, so the details stay off.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/Singleton.h"
#include "frame/assetpacks/BundleObject.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class DetailsManager : public ZUNO::Singleton<DetailsManager> {
public:
    static constexpr const char* kDetailsBundle = "hd_assets";
    using TemplateCallback = std::function<void(const TemplateBuilder*)>;

    static inline Event<> DetailsManagerReady;
    static void ResetForNewRun() { DetailsManagerReady.Clear(); }
    TORVANE_RUN_WIDE_STATE(DetailsManager);

    // Answers within the call with the detail template named by the object (null when the pack holds none).
    void GetPrefabRerence(const BundleObject& bundleObject, const TemplateCallback& callback);
    void ReleasePrefabReference(const BundleObject& bundleObject);
    int ReferenceCount(const std::string& assetName) const;

    bool detailsManagerReady = false;

protected:
    void Awake() override;

private:
    struct CachedTemplate {
        std::shared_ptr<AssetBundle> pack;   // keeps the builder alive while the template is held
        const TemplateBuilder* builder = nullptr;
        int references = 0;
    };
    std::map<std::string, CachedTemplate> cache;
};
