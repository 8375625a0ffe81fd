// The one navigator of a UI scene, placed under the scene's UI canvas. It keeps the registries of the scene's
// panels (found by exact type, or created from the built-in resource "P_UI_" + type name), runs screen changes
// as a chain of steps each panel answers through a callback, keeps the back stack, shows popups over one
// another (queued while a screen change is pending), the top bars a screen asks for and screen-bound toasts,
// and gates taps.
//
// The input gate is one canvas group on the canvas: taps reach the interface only while the transition counter
// is 0 and both input flags are on. A screen change or a popup opening takes one unit of the counter when it
// begins and gives it back when its input-blocking part ends (a screen change when its screen is enabled, before
// its enter animation ends; a popup when its in animation ends). When a second screen change takes over from
// one that has not yet given its unit back, that unit is given back at once, so the counter is 0 again once
// nothing is in flight; the earlier change's later answers are ignored.
//
// Navigation leaves a trail in the crash reporter: the custom key "NavScreen" (the type of the last screen a
// change started for), the plain breadcrumb "ShowScreen " + type name, and breadcrumbs of type Navigation with
// the metadata key "screen": "Instantiating", "Closing", "Showing" and "Enforcing close".
#pragma once

#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/event.h"
#include "platform/type_name.h"
#include "ui/navigation/NavPopUp.h"
#include "ui/navigation/NavScreen.h"
#include "ui/navigation/NavToast.h"
#include "ui/navigation/NavTopBar.h"
#include "ui/widgets/IphoneSafeArea.h"

class UINavigationManager : public ZUNO::SceneSingleton<UINavigationManager> {
public:
    static constexpr const char* kResourcePrefix = "P_UI_";

    static inline Event<NavScreen*> ScreenShowed;
    static inline Event<NavScreen*> OnScreenFullShowed;
    static inline Event<NavScreen*> ScreenHidden;
    static inline Event<NavPopUp*> PopUpShowed;
    static inline Event<NavPopUp*> PopUpHidden;
    static inline Event<NavTopBar*> TobBarShowed;
    static inline Event<NavTopBar*> TobBarHidden;
    static inline Event<NavToast*> ToastShowed;
    static inline Event<NavToast*> ToastHidden;
    static inline Event<> Started;

    // ---- registration (the panels call these) ----
    void AddScreen(NavScreen* screen);
    void AddPopUp(NavPopUp* popUp);
    void AddToast(NavToast* toast);
    void AddTopBar(NavTopBar* topBar);

    // ---- lookup by exact type name (as ::TypeName<T>() prints it) ----
    NavScreen* GetScreen(const std::string& type);
    NavPopUp* GetPopUp(const std::string& type);
    NavToast* GetToast(const std::string& type);
    NavTopBar* GetTopBar(const std::string& type);
    NavTopBar* GetOrAddTopBars(NavTopBar* bar);
    template <class T> T* GetScreen() { return dynamic_cast<T*>(GetScreen(::TypeName<T>())); }
    template <class T> T* GetPopUp() { return dynamic_cast<T*>(GetPopUp(::TypeName<T>())); }
    template <class T> T* GetTopBar() { return dynamic_cast<T*>(GetTopBar(::TypeName<T>())); }
    template <class T> T* GetToast() { return dynamic_cast<T*>(GetToast(::TypeName<T>())); }

    NavScreen* GetCurrentScreen() const { return currentScreen.get(); }
    NavPopUp* GetCurrentPopUp() const { return currentPopUp.get(); }
    bool AnyActivePopUp() const { return static_cast<bool>(currentPopUp); }
    NavScreen* GetPreviousScreen() const;
    // The runtime type name of the previous screen; empty when there is none.
    std::string PreviousScreenType() const;
    Canvas* GetCanvas() const { return canvas.get(); }
    Transform* GetCanvasRoot() const { return safeArea ? &safeArea->transform() : nullptr; }
    Camera* GetCanvasCamera() const { return canvasCamera.get(); }
    bool IsInputEnabled() const;
    bool userInputEnabled() const { return _userInputEnabled; }
    bool userInputEnabled_ads() const { return _userInputEnabled_ads; }
    NavScreen* wantedScreenToShow() const { return _wantedScreenToShow.get(); }

    // ---- screens ----
    template <class T>
    T* ShowScreen()
    {
        NavScreen* screen = GetScreen(::TypeName<T>());
        if (CanShowScreen(screen)) _ShowScreen(screen, false);
        return dynamic_cast<T*>(screen);
    }
    void ShowScreen(const std::string& type);
    // A backward change (nothing pushed for the leaving screen); then the stack is emptied when asked and the
    // given screens pushed in order, the last on top.
    template <class T>
    T* ShowScreenWithPrevious(bool cleanStack, const std::vector<NavScreen*>& previous)
    {
        NavScreen* screen = GetScreen(::TypeName<T>());
        if (!ShowScreenWithPrevious(screen, cleanStack, previous)) return nullptr;
        return dynamic_cast<T*>(screen);
    }
    // The same by type name, for screens the caller does not know by type; null entries of `previous` are
    // left out.
    bool ShowScreenWithPrevious(const std::string& type, bool cleanStack, const std::vector<NavScreen*>& previous);
    bool CanShowScreen(NavScreen* screen);
    void ForceUnstackScreen(NavScreen* screen);
    template <class T>
    T* ForceUnstackScreen()
    {
        if (!HasRegistered(screens, ::TypeName<T>())) return nullptr;
        T* screen = GetScreen<T>();
        ForceUnstackScreen(screen);
        return screen;
    }
    void ForceHideScreen(NavScreen* screen);
    virtual void Back();

    // ---- popups ----
    template <class T>
    T* ShowPopUp()
    {
        NavPopUp* popUp = GetPopUp(::TypeName<T>());
        _ShowPopUp(popUp);
        return dynamic_cast<T*>(popUp);
    }
    void ShowPopUp(NavPopUp* popUp) { _ShowPopUp(popUp); }
    // The single entry of every popup request, queued ones included.
    virtual void _ShowPopUp(NavPopUp* popUp);
    void CloseLastPopUp() { _CloseCurrentPopUp(); }
    void ForceUnstackPopUp(NavPopUp* popUp);
    template <class T>
    void ForceUnstackPopUp()
    {
        if (HasRegistered(popUps, ::TypeName<T>())) ForceUnstackPopUp(GetPopUp<T>());
    }
    void ForceUnstackAllPopups();

    // ---- top bars ----
    void CloseAllTopBars();
    void RestoreTopBars();

    // ---- toasts ----
    template <class T>
    T* ShowToast()
    {
        NavToast* toast = GetToast(::TypeName<T>());
        _ShowToast(toast);
        return dynamic_cast<T*>(toast);
    }
    void ShowToast(NavToast* toast) { _ShowToast(toast); }
    void CloseToast(NavToast* toast);
    void CloseAllToasts();

    // ---- input gate ----
    void ToggleUserInput(bool enabled);
    void ToggleAdsUserInput(bool enabled);
    void ResetInput();
    void ToggleCanvas(bool enabled);

    // ---- ad overlays, outside the popup pipeline ----
    void ToggleAdIntro(bool enabled);
    void ToggleAdPopUp(bool enabled);

    // ---- panel switching ----
    void EnablePanel(NavPanel* panel);
    void DisablePanel(NavPanel* panel, bool closeCanvas);
    void CloseScreen(NavScreen* screen, bool disableCanvas);

    // ---- state ----
    template <class P>
    struct Entry {
        Ref<P> panel;
        std::string type;   // kept so that a destroyed panel still blocks its type's lookup
    };
    std::vector<Entry<NavScreen>> screens;
    std::vector<Entry<NavPopUp>> popUps;
    std::vector<Entry<NavToast>> toasts;
    std::vector<Entry<NavTopBar>> topBars;
    // The transition counter: 0 when nothing is in flight, below 0 while changes or openings are.
    int internal_userInputEnabled = 0;
    bool fromBackScreen = false;
    Ref<NavScreen> _nextScreenToShow;
    // The pending screen change still holds its unit of the counter.
    bool pendingChangeHoldsUnit = false;
    std::vector<Ref<NavTopBar>> wantedTopBars;
    Ref<NavScreen> previousScreen;
    Ref<NavScreen> currentScreen;
    std::vector<Ref<NavScreen>> stackedScreens;   // top at the back
    Ref<NavPopUp> closingPopUp;
    Ref<NavPopUp> currentPopUp;
    Ref<NavPopUp> previousPopUp;
    std::vector<Ref<NavPopUp>> waitingPopUps;     // top at the back
    std::vector<Ref<NavPopUp>> stackedPopUps;     // top at the back
    std::vector<Ref<NavTopBar>> activeTopBars;
    std::vector<Ref<NavToast>> activeToasts;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> canvasGroup;
    Ref<Camera> canvasCamera;
    Ref<IphoneSafeArea> safeArea;
    Ref<ZavSequence> inSequenceToPlay;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The per-frame hook: the device back key going down calls Back. An override may put its own conditions in
    // front of it and call Back itself (BackKeyWentDown tells it).
    void Update() override;
    bool BackKeyWentDown();

private:
    template <class P>
    static bool HasRegistered(const std::vector<Entry<P>>& registry, const std::string& type)
    {
        for (const Entry<P>& entry : registry) {
            if (entry.type == type) return true;
        }
        return false;
    }
    template <class P>
    void Register(std::vector<Entry<P>>& registry, P* panel);
    template <class P>
    P* FindOrCreate(std::vector<Entry<P>>& registry, const std::string& type, bool describe);
    template <class P>
    P* CreateFromResource(const std::string& type);

    bool ShowScreenWithPrevious(NavScreen* screen, bool cleanStack, const std::vector<NavScreen*>& previous);
    void _ShowScreen(NavScreen* screen, bool fromBack);
    void ForceShowScreen(NavScreen* screen);
    void _ShowScreen_SetUp_Callback(NavScreen* screen, const std::vector<Ref<NavTopBar>>& topBars);
    void _ShowScreen_PreHide_Callback(NavScreen* closingScreen);
    void _ShowScreen_PreShow_Callback(NavScreen* screen);
    void _ShowScreen_PostShow_Callback(NavScreen* screen);
    void SetUpSequences(NavScreen* incoming);
    void ShowWaitingPopUp();
    void _Back();

    void _ShowPopUp_SetUp_Callback(NavPopUp* popUp);
    void _ShowPopUp_PreShow_Callback(NavPopUp* popUp);
    Routine _ShowPopUp_PostShow(Ref<NavPopUp> popUp);
    void _CloseCurrentPopUp();
    void _CloseCurrentPopUp_PreHide_Callback(NavPopUp* popUp);

    void _ShowTopBar(NavTopBar* bar);
    void _CloseTopBar(NavTopBar* bar);
    void CloseAllTopBarsExcept(const std::vector<Ref<NavTopBar>>& keep);

    void _ShowToast(NavToast* toast);
    Routine _ShowToast_PostShow(Ref<NavToast> toast);
    Routine RefreshInput();

    void TakeUnit();
    void ReturnUnit();
    void CheckUserInput();
    void OnBackAction() { backKeyDown = true; }

    bool _userInputEnabled = false;
    bool _userInputEnabled_ads = false;
    Ref<NavScreen> _wantedScreenToShow;
    bool backKeyDown = false;
};
