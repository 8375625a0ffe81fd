// What the interstitial and rewarded-video controllers share: the load through the network's full-screen load,
// and the show, which attaches the listeners as they stand at that moment (the format's first, then the unit's;
// a listener added later does not hear that ad). A closed ad is destroyed and, for an automatic unit, queued
// again at once; a failed show leaves the unit its ad. Each show gives the network a fresh set of callbacks, so
// a show after a failed one never runs a listener twice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "monetization/ads/BaseAdController.h"

template <class T_Id, std::size_t kUnits>
class FullScreenAdController : public BaseAdController<T_Id, kUnits> {
    using Base = BaseAdController<T_Id, kUnits>;

public:
    using Base::Base;
    using Action = std::function<void()>;

    void RemoveCurrentAd() { this->RemoveAd(this->currentAdId); }

protected:
    virtual AdFormat Format() const = 0;

    void Load(const std::string& adId, AdOrchestrator::Done done) override
    {
        const std::optional<T_Id> found = this->UnitOfName(adId);
        AdsNetwork* network = Base::Network();
        if (!found || !network) {
            done();
            return;
        }
        const T_Id unit = *found;
        const std::string id = this->idPlacementPair[Base::Index(unit)];
        const AdRequest request = this->BuildRequest(unit);
        network->Load(Format(), id, request, [this, alive = this->Alive(), unit, id, done](const AdError* error) {
            if (!alive.lock()) return;
            if (error) {
                this->RaiseLoadFailed(unit, *error);
            } else {
                this->placementAvailability[Base::Index(unit)] = true;
                this->idAdPair[Base::Index(unit)] = id;
                this->SetResponseInfo(unit, Format());
                this->RaiseLoaded(unit);
            }
            done();
        });
    }

    // Shows the unit's ready ad; without one: onNotLoaded, then the not-loaded listeners. No load is queued.
    bool ShowFullScreen(T_Id unit, const Action& onNotLoaded, AdShowCallbacks callbacks)
    {
        if (!this->IsAvailable(unit) || !Base::Network()) {
            if (onNotLoaded) onNotLoaded();
            this->RaiseNotLoaded(unit);
            return false;
        }
        this->currentAdId = unit;
        struct Attached {
            AdControllerEvents general;
            std::optional<AdControllerEvents> unit;
        };
        const auto attached = std::make_shared<const Attached>(Attached{this->general, this->specific[Base::Index(unit)]});
        const std::weak_ptr<char> alive = this->Alive();
        callbacks.opened = [attached, alive] {
            if (!alive.lock()) return;
            attached->general.opened.Raise();
            if (attached->unit) attached->unit->opened.Raise();
        };
        callbacks.impression = [attached, alive] {
            if (!alive.lock()) return;
            attached->general.impressionRecorded.Raise();
            if (attached->unit) attached->unit->impressionRecorded.Raise();
        };
        callbacks.clicked = [attached, alive] {
            if (!alive.lock()) return;
            attached->general.clicked.Raise();
            if (attached->unit) attached->unit->clicked.Raise();
        };
        callbacks.paid = [attached, alive](const AdValue& value) {
            if (!alive.lock()) return;
            attached->general.paid.Raise(value);
            if (attached->unit) attached->unit->paid.Raise(value);
        };
        callbacks.closed = [attached, alive] {
            if (!alive.lock()) return;
            attached->general.closed.Raise();
            if (attached->unit) attached->unit->closed.Raise();
        };
        callbacks.failedToShow = [attached, alive](const AdError& error) {
            if (!alive.lock()) return;
            attached->general.fullScreenFailed.Raise(error);
            if (attached->unit) attached->unit->fullScreenFailed.Raise(error);
        };
        Base::Network()->Show(Format(), *this->idAdPair[Base::Index(unit)], std::move(callbacks));
        return true;
    }

    void OnClose(T_Id unit) override { this->RemoveAd(unit); }
    void RemoveAdWithoutCheckingAutomatic(T_Id unit) override { this->DestroyAd(unit, Format()); }
};
