// The ads network's start-up: events on the main thread, the test devices, the extras of the interstitial and
// rewarded requests, and the partners' consent, sent after the player's consent answer with what it says (a
// refused or missing answer denies in every call) and sent again when the answer changes. Then the network
// starts; each adapter it reports gets a log line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetization/ads/AdPluginInitialization.h"
#include "platform/ads.h"

namespace Refactor {

class AdmobPluginInitialization : public AdPluginInitialization {
public:
    // Run once the network has started.
    class AdPluginModule {
    public:
        virtual ~AdPluginModule() = default;
        virtual void Execute(const AdsInitStatus&) {}
    };
    // One log line per adapter: ready or not.
    class AdPluginDebug : public AdPluginModule {
    public:
        void Execute(const AdsInitStatus& status) override;
        static std::string AdapterLine(const std::string& adapter, bool ready);
    };

    // One consent call to a mediation partner's adapter.
    struct ConsentCall {
        std::string partner;
        std::string call;
        std::string value;
    };

    static constexpr const char* kFourthPartner = "fourth";
    static inline const std::vector<std::string> kFourthPartnerPlacements{"ANDROID_PLACEMENT_1", "ANDROID_PLACEMENT_2"};

    using AdPluginInitialization::AdPluginInitialization;
    ~AdmobPluginInitialization() override;

    AdmobPluginInitialization& Init() override;
    void SetMediation() override;
    void SetSettings() {}
    // The nine calls in their order, with granted or denied values.
    static std::vector<ConsentCall> ConsentCalls(bool granted);
    void SetGDPR();
    const std::vector<ConsentCall>& SentConsent() const { return sentConsent; }

private:
    void SetTestDevices();
    void AdRequestConfiguration();
    void OnInitialized(const AdsInitStatus& status);
    static bool HasConsentAnswer();

    std::unique_ptr<AdPluginModule> adPluginModule;
    std::vector<ConsentCall> sentConsent;
    std::shared_ptr<char> alive = std::make_shared<char>();
};

}  // namespace Refactor
