// The queue of megaskin packs (each car's pack of special skins) fetched in the background, one at a time, through
// the pack loader's silent download. It queues the packs of the cars the player owns or can claim once the pack
// loader is ready, those of the cars the player nearly affords after each currency gain, and any pack another part
// asks for. Every 2.5 s of real time, once the services after the consent are up and no background download runs,
// it hands the head of the queue to the loader; a pack that cannot be had goes back to the end of the queue.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class ManagerMegaskinsLoader : public ZUNO::Singleton<ManagerMegaskinsLoader>, public ManagerableBase {
public:
    static constexpr float kCheckSeconds = 2.5f;

    // A megaskin pack starts to download.
    static inline Event<std::string> OnMSBundleStartDelivery;
    static void ResetForNewRun() { OnMSBundleStartDelivery.Clear(); }
    TORVANE_RUN_WIDE_STATE(ManagerMegaskinsLoader);

    Event<std::string> OnMSBundleReady;
    Event<std::string> OnMSBundleError;

    // Nothing for an empty name, a loaded, queued or current pack; priority puts it at the head.
    void LoadMegaskinBundle(const std::string& bundleId, bool priority);
    // Moves the pack to the head (queueing it when it was not); nothing for an empty name, a loaded or current pack.
    void SkipQueue(const std::string& bundleId);
    static bool IsMegaskinBundleReady(const std::string& bundleId);
    bool IsDownloading() const { return downloading; }
    const std::string& CurrentPendingMS() const { return actualPendingMegaskin; }
    // The megaskin packs of the owned or claimable cars, in garage order, each once.
    std::vector<std::string> GetPendingMegaskinBundles() const;
    void CheckPendingMegaskinBundles();
    // A start-up service after the pack loader: ready at once; the queue fills once the loader is ready.
    void Initialize(std::function<void()> onInitialize) override { FinishInitialize(PluginState::READY, std::move(onInitialize)); }

    const std::deque<std::string>& PendingBundles() const { return pending; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void QueueOwnedCarsOnce();
    void OnCurrencyEarned();
    void CheckNewDownload();
    void MSBundleReady(const std::shared_ptr<AssetBundle>& bundle);
    void MSBundleNotReady();
    void LogQueue(const std::string& heading) const;
    Routine Checking();

    std::deque<std::string> pending;
    std::string actualPendingMegaskin;
    bool downloading = false;
    bool queueReady = false;
    bool ownedCarsQueued = false;
    RoutineHandle checking;
};
