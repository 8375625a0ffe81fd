/*
 * Takes the consent from the popup to the services that wait for it. ConfigurePreShow either shows
 * the content or goes straight to AcceptCoppa, which blocks input, shows the loading object and
 * starts StoreConsent; that routine writes the flag and raises CoppaAccepted. DisableCoppa ends
 * the sequence later by closing the popup and giving input back. The two flags `loading` and
 * `disablingLoading` are set once per popup object and nothing here clears them, so each half runs
 * at most once.
 */
#include "frame/CoppaManager.h"

#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "platform/engine.h"
#include "platform/links.h"
#include "platform/prefs.h"
#include "ui/navigation/UINavigationManager.h"

void CoppaManager::ResetForNewRun()
{
    CoppaAccepted.Clear();
    CoppaLoadingEnabled.Clear();
    CoppaLoadingDisabled.Clear();
    Analytics_CoppaShown.Clear();
}

bool CoppaManager::CheckCoppaStatus()
{
    const ProtectedPrefs* store = GameHost::protectedPrefs();
    return store && store->HasKey(kCoppaKey) && store->GetBool(kCoppaKey);
}

void CoppaManager::SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

void CoppaManager::Awake()
{
    NavPopUp::Awake();
    // Both objects start hidden, so neither is visible before ConfigurePreShow or AcceptCoppa
    // picks one.
    SetShown(CoppaUI, false);
    SetShown(loadingCoppa, false);
}

void CoppaManager::ConfigurePreShow(PopUpCallback callback)
{
    SetbackButtonAllowed(false);
    if (CheckCoppaStatus()) {
        AcceptCoppa();
    } else {
        ReportUnreadableConsent();
        SetShown(CoppaUI, true);
        Analytics_CoppaShown.Raise();
    }
    NavPopUp::ConfigurePreShow(std::move(callback));
}

// A stored flag that cannot be read (damaged, or copied from another key) counts as no consent; the player
// is asked again, and the log says why.
void CoppaManager::ReportUnreadableConsent()
{
    const ProtectedPrefs* store = GameHost::protectedPrefs();
    if (!store) return;
    const std::string problem = store->BoolProblem(kCoppaKey);
    if (problem.empty()) return;
    engine().log().Warning(std::string("The stored consent ") + kCoppaKey + " " + problem +
                               "; the consent is asked again",
                           "CoppaManager");
}

void CoppaManager::AcceptCoppa()
{
    if (loading) return;
    // Set before anything else, so a second tap cannot start another StoreConsent or raise
    // CoppaLoadingEnabled twice.
    loading = true;
    CoppaLoadingEnabled.Raise();
    // Input stays off from here until CloseAndReturnInput turns it on again, so an accepted popup
    // depends on DisableCoppa being called.
    if (UINavigationManager* manager = UINavigationManager::instance()) manager->ToggleUserInput(false);
    SetShown(CoppaUI, false);
    SetShown(loadingCoppa, true);
    StartRoutine(StoreConsent());
}

void CoppaManager::IDFALoaded()
{
    StartRoutine(StoreConsent());
}

Routine CoppaManager::StoreConsent()
{
    // The wait puts CoppaAccepted at least one frame after AcceptCoppa, so ConfigurePreShow has
    // returned before listeners hear of it.
    co_await NextFrame{};
    if (ProtectedPrefs* store = GameHost::protectedPrefs()) {
        store->SetBool(kCoppaKey, true);
        if (const FileResult saved = store->Save(); !saved) {
            engine().log().Error("The consent could not be stored: " + saved.error + "; it is asked again next start",
                                 "CoppaManager");
        }
    }
    // Raised even when the save failed or there is no store: the player did accept, and the
    // services may start in this run.
    CoppaAccepted.Raise();
}

void CoppaManager::DisableCoppa()
{
    // A call made before initialization is dropped, not remembered, so the caller has to call
    // again afterwards.
    if (!InitializationController::Initialized() || disablingLoading) return;
    disablingLoading = true;
    StartRoutine(CloseAndReturnInput());
}

Routine CoppaManager::CloseAndReturnInput()
{
    SetShown(loadingCoppa, false);
    if (UINavigationManager* manager = UINavigationManager::instance()) manager->CloseLastPopUp();
    co_await WaitForSeconds{kInputReturnDelaySeconds};
    // The manager is looked up anew because the one used before the wait may be gone by now.
    if (UINavigationManager* manager = UINavigationManager::instance()) manager->ToggleUserInput(true);
    CoppaLoadingDisabled.Raise();
}

// Nothing is saved before the consent, so quitting here loses nothing.
void CoppaManager::CloseAppClick()
{
    if (loading) return;
    engine().log().Info("The consent was declined: the game closes", "CoppaManager");
    engine().Quit(0);
}

void CoppaManager::PrivacyClick()
{
    if (!loading) OpenLink(privacyPolicyLink);
}

void CoppaManager::TermsClick()
{
    if (!loading) OpenLink(termsOfUseLink);
}

void CoppaManager::OpenLink(const std::string& link)
{
    if (LinkOpener* links = GameHost::links()) links->OpenURL(link);
}
