/*
 * Runs a reset as a chain of callbacks: sign-in, store start, consumption of purchases, then the
 * local wipe and a scene load. Each stage starts the next only on success, so a failed sign-in or
 * store start leaves the saves and preferences alone. Purchases arrive through their own listener,
 * beside the wipe routine, and `initialized` decides whether they are confirmed.
 */
#include "monetization/store/IAPManager.h"

#include "frame/GameHost.h"
#include "monetization/store/IAPCatalog.h"
#include "platform/engine.h"
#include "platform/games_services.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/purchases.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "playerdata/social/AbstractSocialController.h"

void IAPManager::Start()
{
    SetFeedback("Initializing...");
    GamesSignIn* signIn = AbstractSocialController::service;
    if (!signIn) {
        OnSignIn(false);
        return;
    }
    const Ref<IAPManager> self(*this);
    signIn->Authenticate([self](bool success, const std::string&) {
        if (self) self->OnSignIn(success);
    });
}

void IAPManager::OnSignIn(bool success)
{
    PurchaseStore* store = GameHost::purchases();
    if (!success || !store) {
        SetFeedback("No Google Account :(");
        return;
    }
    const Ref<IAPManager> self(*this);
    // Set before Initialize, so a purchase reported as soon as the store is up already has a
    // handler.
    store->SetPurchaseListener([self](const PurchaseResult& result) {
        if (self) self->OnPurchase(result);
    });
    store->Initialize(IAPCatalog::GetCatalog(), [self](bool ready) {
        if (self) self->OnInitialized(ready);
    });
}

void IAPManager::OnInitialized(bool ready)
{
    if (!ready) {
        engine().log().Error("[IAP] - Can't initialize. Error: PurchasingUnavailable");
        return;
    }
    // Must be true before purchases are handled, because OnPurchase leaves a receipt unconfirmed
    // until then.
    initialized = true;
    SetFeedback("Consuming...");
    StartRoutine(WipeAndReload());
}

// Every held purchase is consumed and nothing granted.
void IAPManager::OnPurchase(const PurchaseResult& result)
{
    PurchaseStore* store = GameHost::purchases();
    // A result without a receipt is a failed purchase; there is nothing to confirm, so it is only
    // logged.
    if (!result.receipt) {
        engine().log().Error("[IAP] - Purchase for product failed!. Error: " +
                             std::string(EnumName(result.failure).value_or("Unknown")));
        return;
    }
    if (!initialized || !store) return;
    SetFeedback("DONE! :)");
    engine().log().Info("[IAP] - Purchase processed for product: " + result.receipt->productId);
    store->ConfirmPurchase(*result.receipt);
}

Routine IAPManager::WipeAndReload()
{
    // A fixed window for the purchases to come in; the routine does not check whether all of them
    // have been confirmed.
    co_await WaitForSecondsRealtime{kWipeDelaySeconds};
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->DeleteAllFiles();
    ZAV_ObscuredPrefs::RemoveLegacy4SaveGame();
    if (Prefs* prefs = GameHost::prefs()) prefs->DeleteAll();
    // Loaded last, so the new scene starts after the saves and preferences have been deleted.
    engine().scenes().LoadScene("ReloadScene");
}

void IAPManager::SetFeedback(const char* text)
{
    if (Text* label = feedbackText.get()) label->SetText(text);
}
