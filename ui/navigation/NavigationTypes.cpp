/*
 * Fills the type registry with twelve screen, popup and toast types, one call for each.
 */
#include "ui/navigation/NavigationTypes.h"

#include "platform/engine.h"
#include "ui/navigation/UIAdsIntro.h"
#include "ui/navigation/UIAdsTapToContinue.h"
#include "ui/navigation/UIBlankScreen.h"
#include "ui/navigation/UIExitPopUp.h"
#include "ui/navigation/UIGameModesScreen.h"
#include "ui/navigation/UIGarageScreen.h"
#include "ui/navigation/UIGenericPopup.h"
#include "ui/navigation/UILoadingProcess.h"
#include "ui/navigation/UINewContentPopUp.h"
#include "ui/navigation/UINoInternet.h"
#include "ui/navigation/UITobBarFloatingScreen.h"
#include "ui/navigation/UIToastMessage.h"

void RegisterNavigationTypes(TypeRegistry& types)
{
    // NavToast::IsOwnScreen asks the registry for the toast's screen type before it compares
    // names. A screen type that is registered neither here nor elsewhere therefore never matches,
    // and a toast bound to it keeps its canvas off.
    types.Register<UIExitPopUp>();
    types.Register<UINoInternet>();
    types.Register<UIGarageScreen>();
    types.Register<UIBlankScreen>();
    types.Register<UITobBarFloatingScreen>();
    types.Register<UIGameModesScreen>();
    types.Register<UIGenericPopup>();
    types.Register<UIToastMessage>();
    types.Register<UINewContentPopUp>();
    types.Register<UILoadingProcess>();
    types.Register<UIAdsIntro>();
    types.Register<UIAdsTapToContinue>();
}
