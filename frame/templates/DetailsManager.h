// The building-detail templates of the "hd_assets" pack, shared by the world's detail objects. It lives in the
// driving scene: the first live manager is the instance, and a new one asks for the pack again. A template is
// cached with a count of the objects holding it and dropped when the last one lets it go. The manager asks for the
// pack (never downloading it) when it starts and whenever the driving scene switches details on; it is ready once
// it holds the pack. While it holds none a request gets no answer, so the details stay off.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/assetpacks/BundleObject.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class DetailsManager : public Component {
public:
    static constexpr const char* kDetailsBundle = "hd_assets";
    using TemplateCallback = std::function<void(const TemplateBuilder*)>;

    static inline Event<> DetailsManagerReady;
    static void ResetForNewRun()
    {
        DetailsManagerReady.Clear();
        _instance = nullptr;
    }
    TORVANE_RUN_WIDE_STATE(DetailsManager);

    // The live manager, or null (a destroyed one counts as none).
    static DetailsManager* instance() { return _instance.get(); }

    // Asks for the pack when details are wanted and it is neither held nor asked for; a pack that cannot be had
    // clears the request, so the next call asks again.
    void CheckDetails();
    bool DetailsManagerIsReady() const { return detailsManagerReady; }
    bool loadingBundle = false;

    // Answers within the call with the detail template named by the object (null when the pack holds none).
    void GetPrefabRerence(const BundleObject& bundleObject, const TemplateCallback& callback);
    void ReleasePrefabReference(const BundleObject& bundleObject);
    int ReferenceCount(const std::string& assetName) const;

    bool detailsManagerReady = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct CachedTemplate {
        std::shared_ptr<AssetBundle> pack;   // keeps the builder alive while the template is held
        const TemplateBuilder* builder = nullptr;
        int references = 0;
    };
    void OnBundleLoaded(const std::shared_ptr<AssetBundle>& loaded);

    static inline Ref<DetailsManager> _instance;
    std::map<std::string, CachedTemplate> cache;
    std::shared_ptr<AssetBundle> bundle;
};
