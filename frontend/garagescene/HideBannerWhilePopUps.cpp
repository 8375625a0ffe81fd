/*
 * Keeps the banner state from before a popup opened. Popup events, received only while the
 * component is enabled, set a flag that decides whether banner calls may change the remembered
 * state.
 */
#include "frontend/garagescene/HideBannerWhilePopUps.h"

#include "ui/navigation/UINavigationManager.h"

void HideBannerWhilePopUps::OnEnable()
{
    UINavigationManager::PopUpShowed.Add(this, &HideBannerWhilePopUps::OnPopUpShowed);
    UINavigationManager::PopUpHidden.Add(this, &HideBannerWhilePopUps::OnPopUpHidden);
}

void HideBannerWhilePopUps::OnDisable()
{
    UINavigationManager::PopUpShowed.Remove(this, &HideBannerWhilePopUps::OnPopUpShowed);
    UINavigationManager::PopUpHidden.Remove(this, &HideBannerWhilePopUps::OnPopUpHidden);
}

void HideBannerWhilePopUps::OnPopUpShowed(NavPopUp* popUp)
{
    (void)popUp;
    isPopUpActive = true;
}

void HideBannerWhilePopUps::OnPopUpHidden(NavPopUp* popUp)
{
    (void)popUp;
    isPopUpActive = false;
}

void HideBannerWhilePopUps::OnBannerShowed()
{
    if (!isPopUpActive) bannerRestoreState = true;
}

void HideBannerWhilePopUps::OnBannerHidden()
{
    // Ignored under a popup, so a hide that comes with the popup does not erase the remembered
    // state.
    if (!isPopUpActive) bannerRestoreState = false;
}
