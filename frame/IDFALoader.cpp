/*
 * Runs the consent flow as a chain of callbacks. LoadIDFA shows the popup and waits for its
 * answer, which activates the tracking object; that object's OnAnswered then ends the flow and
 * destroys the loader. A stored answer makes the loader inactive at Start.
 */
#include "frame/IDFALoader.h"

#include "frame/GameHost.h"
#include "frame/UIGdprPopup.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "ui/widgets/IphoneSafeArea.h"

namespace ZUNO::Idfa {

void IDFALoader::Awake()
{
    if (current && current.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    current = this;
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void IDFALoader::Start()
{
    if (current.get() != this) return;
    const Prefs* prefs = GameHost::prefs();
    // The key's presence decides, not its value, so a stored refusal counts as answered too.
    if (prefs && prefs->HasKey(IOS_IDFA_KEY)) isActive = false;
}

void IDFALoader::OnDestroy()
{
    UIGdprPopup::OnIDFACustomPopupAnswered.Remove(this, &IDFALoader::OnIDFACustomPopupAnswered);
}

void IDFALoader::LoadIDFA()
{
    InstantiateParams params;
    if (IphoneSafeArea* safeArea = engine().FindObjectOfType<IphoneSafeArea>()) params.parent = &safeArea->transform();
    engine().Instantiate(kPopupTemplate, params);
    // Removing first keeps a single subscription when LoadIDFA is called twice.
    UIGdprPopup::OnIDFACustomPopupAnswered.Remove(this, &IDFALoader::OnIDFACustomPopupAnswered);
    UIGdprPopup::OnIDFACustomPopupAnswered.Add(this, &IDFALoader::OnIDFACustomPopupAnswered);
}

void IDFALoader::OnIDFACustomPopupAnswered()
{
    UIGdprPopup::OnIDFACustomPopupAnswered.Remove(this, &IDFALoader::OnIDFACustomPopupAnswered);
    IDFATracking* tracking = _idfaTracking.get();
    if (!tracking) return;
    // The tracker may outlive the loader, so the callback tests this reference before using it.
    const Ref<IDFALoader> self(*this);
    tracking->OnAnswered = [self] {
        if (self) self->OnAnswered();
    };
    tracking->gameObject().SetActive(true);
}

void IDFALoader::OnAnswered()
{
    isActive = false;
    if (OnLoaded) OnLoaded();
    engine().Destroy(gameObject());
}

}  // namespace ZUNO::Idfa
