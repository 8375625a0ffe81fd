/*
 * Drives screens, popups, top bars and toasts through chains of callbacks. A screen change runs
 * from _ShowScreen through the new screen's set-up, the old screen's pre-hide, and the new one's
 * pre-show and post-show, and each step waits for the panel's answer. _nextScreenToShow holds the
 * one pending change, and popups asked for meanwhile queue in waitingPopUps. Screens and popups
 * each have a stack to return to. Both kinds of change take a unit of internal_userInputEnabled at
 * the start and give it back near the end, which keeps input closed in between.
 */
#include "ui/navigation/UINavigationManager.h"

#include <algorithm>

#include "frame/ManagerErrors.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UIAdsIntro.h"
#include "ui/navigation/UIAdsTapToContinue.h"

namespace {

void NavigationBreadcrumb(const std::string& message, const std::string& screen)
{
    const ManagerErrors::Metadata metadata{{"screen", screen}};
    ManagerErrors::BreadcrumbMessage(message, ManagerErrors::BreadcrumbType::Navigation, &metadata);
}

template <class P>
bool Contains(const std::vector<Ref<P>>& list, const P* element)
{
    return std::any_of(list.begin(), list.end(), [element](const Ref<P>& entry) { return entry.get() == element; });
}

template <class P>
void Erase(std::vector<Ref<P>>& list, const P* element)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [element](const Ref<P>& entry) { return entry.get() == element; });
    if (found != list.end()) list.erase(found);
}

template <class P>
P* Pop(std::vector<Ref<P>>& stack)
{
    if (stack.empty()) return nullptr;
    // Null can mean an empty stack or an entry whose panel is gone; in the second case the entry
    // is still removed.
    P* top = stack.back().get();
    stack.pop_back();
    return top;
}

template <class P>
P* Top(const std::vector<Ref<P>>& stack)
{
    return stack.empty() ? nullptr : stack.back().get();
}

// Takes the element nearest the top out of a stack, the others keeping their order.
template <class P>
void DeleteMid(std::vector<Ref<P>>& stack, const P* element)
{
    const auto found =
        std::find_if(stack.rbegin(), stack.rend(), [element](const Ref<P>& entry) { return entry.get() == element; });
    // A reverse iterator's base lies one place after its element. In A, B, A the search for A
    // stops at index 2, and stepping on once before taking the base gives index 2 again, the one
    // to erase.
    if (found != stack.rend()) stack.erase(std::next(found).base());
}

// The component of a freshly made panel object whose runtime type is the one asked for.
template <class P>
P* PanelOfType(GameObject& object, const std::string& type)
{
    for (P* candidate : object.GetComponents<P>()) {
        // The comparison is exact, so a component of a derived type does not match its base type's
        // name.
        if (TypeNameOf(*candidate) == type) return candidate;
    }
    return nullptr;
}

void SetState(NavPanel* panel, NavPanel::NavPanelState state)
{
    if (panel) panel->navPanelState = state;
}

}  // namespace

// ---- creation and frame ----

void UINavigationManager::Awake()
{
    ZUNO::SceneSingleton<UINavigationManager>::Awake();
    internal_userInputEnabled = 0;
    canvas = GetComponentInParent<Canvas>();
    if (canvas) {
        canvasCamera = canvas->GetComponentInChildren<Camera>();
        safeArea = canvas->GetComponentInChildren<IphoneSafeArea>(true);
        // This group spans the whole canvas object; CheckUserInput uses it to shut off pointer
        // input for everything below.
        canvasGroup = &canvas->gameObject().AddComponent<CanvasGroup>();
    }
    Started.Raise();
}

void UINavigationManager::Start()
{
    ToggleUserInput(true);
    ToggleAdsUserInput(true);
}

void UINavigationManager::OnEnable()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->events().backAction.Add(this, &UINavigationManager::OnBackAction);
}

void UINavigationManager::OnDisable()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->events().backAction.Remove(this, &UINavigationManager::OnBackAction);
    ZavSequenceManager::KillAllSequences(engine());
}

bool UINavigationManager::BackKeyWentDown()
{
    // Reading the flag also clears it, so one press gives one Back, and several presses before the
    // next frame count as one.
    const bool wentDown = backKeyDown;
    backKeyDown = false;
    return wentDown;
}

void UINavigationManager::Update()
{
    // A press made while input is closed is used up here and not replayed later.
    if (BackKeyWentDown()) Back();
}

// ---- registries ----

template <class P>
void UINavigationManager::Register(std::vector<Entry<P>>& registry, P* panel)
{
    if (!panel) return;
    for (const Entry<P>& entry : registry) {
        // Only the same object is refused. Two panels of one type can both be registered, and
        // lookups by type then take the earlier one.
        if (entry.panel.get() == panel) return;
    }
    registry.push_back({Ref<P>(panel), TypeNameOf(*panel)});
}

void UINavigationManager::AddScreen(NavScreen* screen) { Register(screens, screen); }
void UINavigationManager::AddPopUp(NavPopUp* popUp) { Register(popUps, popUp); }
void UINavigationManager::AddToast(NavToast* toast) { Register(toasts, toast); }
void UINavigationManager::AddTopBar(NavTopBar* topBar) { Register(topBars, topBar); }

template <class P>
P* UINavigationManager::CreateFromResource(const std::string& type)
{
    GameObject* created = engine().Instantiate(kResourcePrefix + type, {.parent = GetCanvasRoot()});
    // The result is null when the resource cannot be instantiated or carries no component of
    // exactly this type.
    return created ? PanelOfType<P>(*created, type) : nullptr;
}

// The first registered panel of exactly that type: a scene object as it is, an object template replaced in its
// slot by a new instance; else a new instance of the resource. A destroyed registered panel fails the lookup.
template <class P>
P* UINavigationManager::FindOrCreate(std::vector<Entry<P>>& registry, const std::string& type, bool describe)
{
    for (Entry<P>& entry : registry) {
        if (entry.type != type) continue;
        P* panel = entry.panel.get();
        if (!panel) return nullptr;
        if (!panel->gameObject().scene().name.empty()) return panel;
        GameObject* copy = engine().Instantiate(panel->gameObject(), {.parent = GetCanvasRoot()});
        P* instance = copy ? PanelOfType<P>(*copy, type) : nullptr;
        entry.panel = instance;
        return instance;
    }
    // Only GetScreen asks for this breadcrumb; popups and toasts are created without one.
    if (describe) NavigationBreadcrumb("Instantiating", type);
    return CreateFromResource<P>(type);
}

NavScreen* UINavigationManager::GetScreen(const std::string& type) { return FindOrCreate(screens, type, true); }
NavPopUp* UINavigationManager::GetPopUp(const std::string& type) { return FindOrCreate(popUps, type, false); }
NavToast* UINavigationManager::GetToast(const std::string& type) { return FindOrCreate(toasts, type, false); }

NavTopBar* UINavigationManager::GetTopBar(const std::string& type)
{
    for (Entry<NavTopBar>& entry : topBars) {
        if (entry.type != type) continue;
        NavTopBar* bar = entry.panel.get();
        if (!bar) return nullptr;
        if (!bar->gameObject().scene().name.empty()) return bar;
        GameObject* copy = engine().Instantiate(bar->gameObject(), {.parent = GetCanvasRoot()});
        NavTopBar* instance = copy ? PanelOfType<NavTopBar>(*copy, type) : nullptr;
        entry.panel = instance;
        return instance;
    }
    // Unlike the other panel kinds, a bar of an unregistered type is not created from a resource.
    return nullptr;
}

NavTopBar* UINavigationManager::GetOrAddTopBars(NavTopBar* bar)
{
    if (!bar) return nullptr;
    const std::string type = TypeNameOf(*bar);
    for (const Entry<NavTopBar>& entry : topBars) {
        // Bars are matched by type, so the result can be another object than the one passed in.
        // Callers must go on with the returned bar.
        if (entry.type == type) return entry.panel.get();
    }
    NavTopBar* live = bar;
    if (bar->gameObject().scene().name.empty()) {
        GameObject* copy = engine().Instantiate(bar->gameObject(), {.parent = GetCanvasRoot()});
        live = copy ? PanelOfType<NavTopBar>(*copy, type) : nullptr;
    }
    // Register ignores null, so a failed copy adds nothing and the caller gets null.
    AddTopBar(live);
    return live;
}

NavScreen* UINavigationManager::GetPreviousScreen() const
{
    // This is the screen that Back would return to, which can differ from previousScreen, the one
    // left last. After going from A to B and back to A, the stack may be empty while
    // previousScreen is B.
    return Top(stackedScreens);
}

std::string UINavigationManager::PreviousScreenType() const
{
    return previousScreen ? TypeNameOf(*previousScreen) : std::string();
}

// ---- input gate ----

bool UINavigationManager::IsInputEnabled() const
{
    // The counter goes below zero as units are taken. Two changes under way make it -2, and input
    // opens only when both units are back and both flags are on.
    return internal_userInputEnabled == 0 && _userInputEnabled && _userInputEnabled_ads;
}

void UINavigationManager::CheckUserInput()
{
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(IsInputEnabled());
}

void UINavigationManager::TakeUnit()
{
    // Each unit taken must come back exactly once. One return too few leaves the counter at -1 and
    // one too many at 1, and either keeps input closed.
    --internal_userInputEnabled;
    CheckUserInput();
}

void UINavigationManager::ReturnUnit()
{
    ++internal_userInputEnabled;
    CheckUserInput();
}

void UINavigationManager::ToggleUserInput(bool enabled)
{
    _userInputEnabled = enabled;
    CheckUserInput();
}

void UINavigationManager::ToggleAdsUserInput(bool enabled)
{
    // Ads have a flag of their own, so ending an ad cannot reopen input that ToggleUserInput has
    // closed.
    _userInputEnabled_ads = enabled;
    CheckUserInput();
}

void UINavigationManager::ResetInput()
{
    UiSystem* ui = UiSystem::Of(engine());
    // With nothing selected there is nothing to reset, and the event system stays on.
    if (!ui || !ui->events().currentSelectedGameObject()) return;
    ui->events().SetEnabled(false);
    StartRoutine(RefreshInput());
}

Routine UINavigationManager::RefreshInput()
{
    // The event system stays off until the next frame. It is looked up again afterwards because it
    // may be gone by then.
    co_await NextFrame{};
    if (UiSystem* ui = UiSystem::Of(engine())) ui->events().SetEnabled(true);
}

void UINavigationManager::ToggleCanvas(bool enabled)
{
    if (canvas) canvas->SetEnabled(enabled);
}

void UINavigationManager::ToggleAdIntro(bool enabled)
{
    UIAdsIntro* intro = GetPopUp<UIAdsIntro>();
    if (!intro) return;
    intro->ToggleRaycast(enabled);
    intro->ToggleCanvas(enabled);
    if (enabled) {
        // The canvas is already on, which the intro's Update needs before it advances the time.
        intro->Animate();
    } else {
        intro->StopAnimate();
    }
}

void UINavigationManager::ToggleAdPopUp(bool enabled)
{
    UIAdsTapToContinue* tapToContinue = GetPopUp<UIAdsTapToContinue>();
    if (!tapToContinue) return;
    tapToContinue->ToggleRaycast(enabled);
    tapToContinue->ToggleCanvas(enabled);
    if (enabled) {
        tapToContinue->Animate();
    } else {
        tapToContinue->StopAnimate();
    }
}

// ---- panel switching ----

void UINavigationManager::EnablePanel(NavPanel* panel)
{
    if (!panel) return;
    panel->ToggleTweeners(true);
    panel->ToggleLayouts(true);
    panel->ToggleMasks(true);
    panel->ToggleRaycast(true);
    // For a toast this reaches its override, which may keep the canvas off although the state
    // still becomes Showed.
    panel->ToggleCanvas(true);
    panel->navPanelState = NavPanel::NavPanelState::Showed;
}

void UINavigationManager::DisablePanel(NavPanel* panel, bool closeCanvas)
{
    // A panel that is not showing is left untouched, so closing it twice does no harm to its
    // switches or state.
    if (!panel || !panel->IsShowed()) return;
    panel->ToggleRaycast(false);
    if (closeCanvas) panel->ToggleCanvas(false);
    panel->ToggleTweeners(false);
    panel->ToggleLayouts(false);
    panel->navPanelState = NavPanel::NavPanelState::Disabled;
}

void UINavigationManager::CloseScreen(NavScreen* screen, bool disableCanvas)
{
    if (!screen) return;
    screen->screenState = NavScreen::NavScreenlState::Disabled;
    // A leaving screen is closed with disableCanvas false, which keeps its canvas on while its out
    // sequence plays.
    DisablePanel(screen, disableCanvas);
    // The event goes out even if DisablePanel had nothing to do. Toasts bound to this screen hide
    // on it.
    ScreenHidden.Raise(screen);
}

// ---- screens ----

bool UINavigationManager::CanShowScreen(NavScreen* screen)
{
    // The wish is recorded before the checks, so it is kept even when the request is refused.
    _wantedScreenToShow = screen;
    if (!screen) return false;
    if (screen == currentScreen.get()) {
        engine().log().Warning("Screen is already showed");
        return false;
    }
    // A screen that is still playing its way out cannot be called back until that sequence ends.
    if (screen->defaultOutSequence && screen->defaultOutSequence->isPlaying()) return false;
    if (currentScreen && !currentScreen->HasClosePermission()) return false;
    return !screen->IsShowed();
}

void UINavigationManager::ShowScreen(const std::string& type)
{
    NavScreen* screen = GetScreen(type);
    // A refused request is dropped, not queued.
    if (CanShowScreen(screen)) _ShowScreen(screen, false);
}

bool UINavigationManager::ShowScreenWithPrevious(NavScreen* screen, bool cleanStack,
                                                 const std::vector<NavScreen*>& previous)
{
    if (!CanShowScreen(screen)) return false;
    // Passing true keeps the leaving screen off the stack, so the caller alone decides what lies
    // below. With cleanStack and the previous screens A and B, Back goes to B first and then to A.
    _ShowScreen(screen, true);
    if (cleanStack) stackedScreens.clear();
    for (NavScreen* below : previous) stackedScreens.emplace_back(below);
    return true;
}

bool UINavigationManager::ShowScreenWithPrevious(const std::string& type, bool cleanStack,
                                                 const std::vector<NavScreen*>& previous)
{
    std::vector<NavScreen*> below;
    for (NavScreen* screen : previous) {
        // A null on top of the stack would block Back, since CanShowScreen refuses it; such
        // entries are left out.
        if (screen) below.push_back(screen);
    }
    return ShowScreenWithPrevious(GetScreen(type), cleanStack, below);
}

void UINavigationManager::_ShowScreen(NavScreen* screen, bool fromBack)
{
    const std::string type = TypeNameOf(*screen);
    ManagerErrors::SetCustomKey("NavScreen", type);
    ManagerErrors::BreadcrumbMessage("ShowScreen " + type);
    _wantedScreenToShow = screen;
    // The new unit is taken before the replaced change gives its own back. The counter goes from
    // -1 to -2 to -1 and never touches zero, so input does not open between the two.
    TakeUnit();
    if (screen->defaultInSequence && screen->defaultInSequence->isPlaying()) ForceShowScreen(screen);
    screen->screenState = NavScreen::NavScreenlState::WantToShow;
    // This change takes over from one still waiting for an answer: that change will not complete, so its unit
    // of the counter comes back now.
    if (_nextScreenToShow && pendingChangeHoldsUnit) ReturnUnit();
    _nextScreenToShow = screen;
    pendingChangeHoldsUnit = true;
    // The flag is read only in the pre-hide step, where it decides whether the leaving screen goes
    // on the stack.
    fromBackScreen = fromBack;
    screen->screenState = NavScreen::NavScreenlState::SetUp;
    // The answer may come after the manager is destroyed. The captured reference then tests false
    // and the answer is dropped, here and in the other callbacks built this way.
    const Ref<UINavigationManager> self(*this);
    screen->SetUp([self](NavScreen* answering, const std::vector<Ref<NavTopBar>>& bars) {
        if (self) self->_ShowScreen_SetUp_Callback(answering, bars);
    });
}

void UINavigationManager::ForceShowScreen(NavScreen* screen)
{
    screen->ForceFinishEnterSequence();
    _nextScreenToShow = nullptr;
    ShowWaitingPopUp();
}

// A set-up answer of a screen a later change took over from is ignored, like its later answers: acting on it
// would replay the later change's steps and give its unit of the counter back twice.
void UINavigationManager::_ShowScreen_SetUp_Callback(NavScreen* screen, const std::vector<Ref<NavTopBar>>& bars)
{
    if (!screen || screen != _nextScreenToShow.get()) return;
    if (!bars.empty()) {
        wantedTopBars.clear();
        // The registered instances are stored instead of the listed bars, because
        // CloseAllTopBarsExcept compares pointers with the bars on show.
        for (const Ref<NavTopBar>& bar : bars) wantedTopBars.emplace_back(GetOrAddTopBars(bar.get()));
    }
    if (!currentScreen) {
        // With no screen to hide, null stands for the closing screen and passes the next step's
        // check, as currentScreen is null too.
        _ShowScreen_PreHide_Callback(nullptr);
        return;
    }
    const Ref<UINavigationManager> self(*this);
    currentScreen->PreHide([self](NavScreen* closingScreen) {
        if (self) self->_ShowScreen_PreHide_Callback(closingScreen);
    });
}

void UINavigationManager::_ShowScreen_PreHide_Callback(NavScreen* closingScreen)
{
    // Once currentScreen has moved on, a second answer from the old screen no longer matches and
    // is dropped.
    if (closingScreen != currentScreen.get() || !_nextScreenToShow) return;
    NavScreen* leaving = currentScreen.get();
    if (leaving) {
        NavigationBreadcrumb("Closing", leaving->gameObject().name());
        CloseScreen(leaving, false);
        // Bars that the new screen also wants stay on without being closed and reopened.
        CloseAllTopBarsExcept(wantedTopBars);
        // Going from A to B stacks A; going back to A must not stack B, or Back would swing
        // between the two.
        if (!fromBackScreen) stackedScreens.emplace_back(leaving);
    }
    NavScreen* incoming = _nextScreenToShow.get();
    // This must come before currentScreen changes, because it reads currentScreen as the screen
    // that leaves.
    SetUpSequences(incoming);
    previousScreen = leaving;
    currentScreen = incoming;
    incoming->screenState = NavScreen::NavScreenlState::PreShow;
    const Ref<UINavigationManager> self(*this);
    incoming->PreShow([self](NavScreen* answering) {
        if (self) self->_ShowScreen_PreShow_Callback(answering);
    });
}

void UINavigationManager::SetUpSequences(NavScreen* incoming)
{
    if (!currentScreen) {
        if (incoming->introSequence) incoming->introSequence->PlaySequence();
    } else {
        ZavSequence* out = currentScreen->defaultOutSequence.get();
        ZavSequence* in = incoming->defaultInSequence.get();
        if (out && !out->isPlaying()) out->PlaySequence();
        // The sequence is only remembered here; it starts in the pre-show callback, once the panel
        // is enabled.
        inSequenceToPlay = in;
        currentScreen->SetOutSequence(out);
        ZavSequence* enter = nullptr;
        if (in && out) {
            // The longer sequence becomes the enter sequence. With an in duration of 0.3 and an
            // out duration of 0.5 it is the out sequence, which also wins a tie.
            enter = in->seqDuration() > out->seqDuration() ? in : out;
        } else {
            enter = in ? in : out;
        }
        incoming->SetEnterSequence(enter);
        currentScreen->PauseAllChildSequences();
    }
    for (const Ref<ZavSequence>& child : incoming->childSequences) {
        if (child) child->PlaySequence();
    }
}

void UINavigationManager::_ShowScreen_PreShow_Callback(NavScreen* screen)
{
    if (!screen || screen != _nextScreenToShow.get()) return;
    // Screens go to the start of the sibling order and popups to its end; a bar is placed right
    // after the current screen.
    screen->transform().SetAsFirstSibling();
    EnablePanel(screen);
    // TryShowScreen below is the counterpart, called just before the sequence starts, so
    // ScreenShowed listeners run in between.
    if (inSequenceToPlay) screen->TryHideScreen();
    // A copy is walked because showing a bar raises an event, and a listener could start a change
    // that rewrites wantedTopBars.
    const std::vector<Ref<NavTopBar>> bars = wantedTopBars;
    for (const Ref<NavTopBar>& bar : bars) _ShowTopBar(bar.get());
    SetState(currentScreen.get(), NavPanel::NavPanelState::Showed);
    SetState(previousScreen.get(), NavPanel::NavPanelState::Disabled);
    wantedTopBars.clear();
    screen->screenState = NavScreen::NavScreenlState::Enabled;
    NavigationBreadcrumb("Showing", screen->gameObject().name());
    ScreenShowed.Raise(screen);
    if (ZavSequence* in = inSequenceToPlay.get()) {
        screen->TryShowScreen();
        in->PlaySequence();
        inSequenceToPlay = nullptr;
    }
    // The flag drops before the unit returns, so a change started from now on does not return the
    // same unit again.
    pendingChangeHoldsUnit = false;
    // Input opens here, before the post-show answer. _nextScreenToShow is still set, so popups
    // asked for until that answer go on waiting.
    ReturnUnit();
    const Ref<UINavigationManager> self(*this);
    screen->PostShow([self](NavScreen* answering) {
        if (self) self->_ShowScreen_PostShow_Callback(answering);
    });
    OnScreenFullShowed.Raise(screen);
}

// Only the pending change's own screen ends it: a late answer of a screen a later change took over from leaves
// that later change pending.
void UINavigationManager::_ShowScreen_PostShow_Callback(NavScreen* screen)
{
    if (!screen || screen != _nextScreenToShow.get()) return;
    // This must be cleared first, or _ShowPopUp would put the waiting popup straight back into the
    // queue.
    _nextScreenToShow = nullptr;
    ShowWaitingPopUp();
}

void UINavigationManager::ShowWaitingPopUp()
{
    // The popup queued last is taken, and only that one; others stay queued for a later call.
    if (NavPopUp* waiting = Pop(waitingPopUps)) _ShowPopUp(waiting);
}

void UINavigationManager::ForceUnstackScreen(NavScreen* screen)
{
    if (!screen) return;
    NavigationBreadcrumb("Enforcing close", screen->gameObject().name());
    if (screen == currentScreen.get()) {
        NavScreen* below = Pop(stackedScreens);
        // With nothing beneath, the screen closes together with its canvas and no current screen
        // remains.
        if (!below) {
            CloseScreen(screen, true);
            currentScreen = nullptr;
        } else if (CanShowScreen(below)) {
            _ShowScreen(below, false);
        }
    } else if (screen == previousScreen.get()) {
        if (Top(stackedScreens) == screen) stackedScreens.pop_back();
        // The previous screen is worked out again from what is now on top of the stack, or becomes
        // null when that is empty.
        previousScreen = Top(stackedScreens);
        return;
    }
    // If the change above ran through without waiting, it has stacked the closing screen as a
    // forward change does; that entry is removed here.
    if (!stackedScreens.empty()) DeleteMid(stackedScreens, screen);
}

void UINavigationManager::ForceHideScreen(NavScreen* screen)
{
    if (!screen) return;
    screen->ForceFinishOutSequence();
    // The pre-hide step is entered without waiting for the screen's own answer. It does nothing
    // unless this is the current screen and a change is pending.
    _ShowScreen_PreHide_Callback(screen);
}

void UINavigationManager::Back()
{
    if (!IsInputEnabled()) return;
    _Back();
}

void UINavigationManager::_Back()
{
    if (NavPopUp* popUp = currentPopUp.get()) {
        // An open popup takes the back action even when it does not allow closing, so the screen
        // beneath never moves.
        if (popUp->GetbackButtonAllowed()) _CloseCurrentPopUp();
        return;
    }
    NavScreen* current = currentScreen.get();
    if (!stackedScreens.empty()) {
        NavScreen* top = Top(stackedScreens);
        if (current && current->GetbackButtonAllowed() && CanShowScreen(top)) {
            // The entry leaves the stack only once the change is certain to start; a refused Back
            // keeps the stack whole.
            stackedScreens.pop_back();
            _ShowScreen(top, true);
        }
        return;
    }
    // LastScreen is reached only with an empty stack, not when a change to a stacked screen was
    // refused.
    if (current && current->GetbackButtonAllowed()) current->LastScreen();
}

// ---- popups ----

void UINavigationManager::_ShowPopUp(NavPopUp* popUp)
{
    if (!popUp) return;
    if (_nextScreenToShow) {
        // A popup asked for twice during one change is queued once.
        if (!Contains(waitingPopUps, popUp)) waitingPopUps.emplace_back(popUp);
        return;
    }
    if (popUp->IsShowed()) return;
    // The unit is taken only after the early exits, and comes back when the popup answers
    // PostShow.
    TakeUnit();
    const Ref<UINavigationManager> self(*this);
    popUp->SetUp([self](NavPopUp* answering) {
        if (self) self->_ShowPopUp_SetUp_Callback(answering);
    });
}

void UINavigationManager::_ShowPopUp_SetUp_Callback(NavPopUp* popUp)
{
    // The popup being covered goes on the stack, from which closing the new one brings it back as
    // current.
    if (currentPopUp) stackedPopUps.push_back(currentPopUp);
    popUp->PlayInAnimation();
    for (const Ref<ZavSequence>& child : popUp->childSequences) {
        if (child) child->PlaySequence();
    }
    previousPopUp = currentPopUp;
    currentPopUp = popUp;
    popUp->transform().SetAsLastSibling();
    const Ref<UINavigationManager> self(*this);
    popUp->PreShow([self](NavPopUp* answering) {
        if (self) self->_ShowPopUp_PreShow_Callback(answering);
    });
}

void UINavigationManager::_ShowPopUp_PreShow_Callback(NavPopUp* popUp)
{
    EnablePanel(popUp);
    SetState(currentPopUp.get(), NavPanel::NavPanelState::Showed);
    SetState(previousPopUp.get(), NavPanel::NavPanelState::HasPopUpOnTop);
    SetState(currentScreen.get(), NavPanel::NavPanelState::HasPopUpOnTop);
    // The bars and the screen are marked as covered; the closing step sets them back to Showed.
    for (const Ref<NavTopBar>& bar : activeTopBars) SetState(bar.get(), NavPanel::NavPanelState::HasPopUpOnTop);
    StartRoutine(_ShowPopUp_PostShow(popUp));
}

Routine UINavigationManager::_ShowPopUp_PostShow(Ref<NavPopUp> popUp)
{
    // Post-show waits for the frame after the panel was switched on, and input stays closed at
    // least that long.
    co_await NextFrame{};
    if (!popUp) co_return;
    const Ref<UINavigationManager> self(*this);
    popUp->PostShow([self](NavPopUp*) {
        if (self) self->ReturnUnit();
    });
    PopUpShowed.Raise(popUp.get());
}

void UINavigationManager::_CloseCurrentPopUp()
{
    NavPopUp* popUp = currentPopUp.get();
    // closingPopUp blocks a second close while the first still waits for its PreHide answer, which
    // would otherwise take two popups off for one request.
    if (!popUp || closingPopUp) return;
    closingPopUp = popUp;
    popUp->PlayOutAnimation();
    popUp->PauseAllChildSequences();
    const Ref<UINavigationManager> self(*this);
    popUp->PreHide([self](NavPopUp* answering) {
        if (self) self->_CloseCurrentPopUp_PreHide_Callback(answering);
    });
}

void UINavigationManager::_CloseCurrentPopUp_PreHide_Callback(NavPopUp* popUp)
{
    previousPopUp = currentPopUp;
    currentPopUp = Pop(stackedPopUps);
    SetState(currentScreen.get(), NavPanel::NavPanelState::Showed);
    for (const Ref<NavTopBar>& bar : activeTopBars) SetState(bar.get(), NavPanel::NavPanelState::Showed);
    // This is cleared before the event, so a PopUpHidden listener can close the next popup at
    // once.
    closingPopUp = nullptr;
    PopUpHidden.Raise(popUp);
    const Ref<UINavigationManager> self(*this);
    // The panel is switched off only when PostHide answers, so it stays visible until then.
    popUp->PostHide([self](NavPopUp* answering) {
        if (self) self->DisablePanel(answering, true);
    });
}

void UINavigationManager::ForceUnstackPopUp(NavPopUp* popUp)
{
    if (!popUp) return;
    // A popup that was still queued must leave the queue as well, or it would open after the next
    // screen change.
    DeleteMid(waitingPopUps, popUp);
    if (popUp == currentPopUp.get()) {
        _CloseCurrentPopUp();
        return;
    }
    if (popUp == previousPopUp.get()) {
        if (Top(stackedPopUps) == popUp) stackedPopUps.pop_back();
        previousPopUp = Top(stackedPopUps);
    } else {
        // A popup that is neither current, previous nor stacked needs nothing beyond leaving the
        // queue.
        if (stackedPopUps.empty()) return;
        DeleteMid(stackedPopUps, popUp);
    }
    // Nothing waits for this popup's answer, so it is hidden at once with no callback, and this
    // path itself raises no PopUpHidden.
    popUp->PreHide(nullptr);
    DisablePanel(popUp, true);
}

// Object templates in the registry are not in the navigation, so they are passed over.
void UINavigationManager::ForceUnstackAllPopups()
{
    // The panels are copied first, since closing popups raises events whose listeners may register
    // more.
    std::vector<Ref<NavPopUp>> registered;
    for (const Entry<NavPopUp>& entry : popUps) registered.push_back(entry.panel);
    for (const Ref<NavPopUp>& popUp : registered) {
        if (popUp && !popUp->gameObject().scene().name.empty()) ForceUnstackPopUp(popUp.get());
    }
}

// ---- top bars ----

void UINavigationManager::_ShowTopBar(NavTopBar* bar)
{
    // A bar kept from the last screen is already showing and must not enter activeTopBars twice.
    if (!bar || bar->IsShowed()) return;
    activeTopBars.emplace_back(bar);
    // A screen at index 0 puts the bar at index 1.
    if (currentScreen) bar->transform().SetSiblingIndex(currentScreen->transform().GetSiblingIndex() + 1);
    bar->ConfigurePreShow();
    EnablePanel(bar);
    bar->ConfigurePostShow();
    TobBarShowed.Raise(bar);
}

void UINavigationManager::_CloseTopBar(NavTopBar* bar)
{
    DisablePanel(bar, true);
    Erase(activeTopBars, bar);
    TobBarHidden.Raise(bar);
}

void UINavigationManager::CloseAllTopBarsExcept(const std::vector<Ref<NavTopBar>>& keep)
{
    // _CloseTopBar erases from activeTopBars, which would break a loop running over that list
    // itself.
    const std::vector<Ref<NavTopBar>> shown = activeTopBars;
    for (const Ref<NavTopBar>& bar : shown) {
        if (bar && !Contains(keep, bar.get())) _CloseTopBar(bar.get());
    }
}

void UINavigationManager::CloseAllTopBars()
{
    CloseAllTopBarsExcept({});
}

void UINavigationManager::RestoreTopBars()
{
    if (!currentScreen) return;
    const std::vector<Ref<NavTopBar>> listed = currentScreen->topBars;
    // Bars still on show are passed over by _ShowTopBar, so only the missing ones return.
    for (const Ref<NavTopBar>& bar : listed) _ShowTopBar(GetOrAddTopBars(bar.get()));
}

// ---- toasts ----

void UINavigationManager::_ShowToast(NavToast* toast)
{
    if (!toast) return;
    if (toast->IsShowed()) {
        // Showing a visible toast again only restarts its timer; no second entry or event is made.
        toast->StartTimeToClose();
        return;
    }
    activeToasts.emplace_back(toast);
    if (Transform* root = GetCanvasRoot()) toast->transform().SetParent(root, false);
    int highest = 0;
    for (const Ref<NavToast>& shown : activeToasts) {
        // The new toast is already in the list and counts too. If the highest index found is 6, it
        // asks for 7.
        if (shown) highest = std::max(highest, shown->transform().GetSiblingIndex());
    }
    toast->transform().SetSiblingIndex(highest + 1);
    toast->ConfigurePreShow();
    EnablePanel(toast);
    StartRoutine(_ShowToast_PostShow(toast));
}

Routine UINavigationManager::_ShowToast_PostShow(Ref<NavToast> toast)
{
    co_await NextFrame{};
    if (!toast) co_return;
    // By default this starts the close timer, so the wait begins one frame after the panel was
    // enabled.
    toast->ConfigurePostShow();
    ToastShowed.Raise(toast.get());
}

void UINavigationManager::CloseToast(NavToast* toast)
{
    if (!toast) return;
    // A flag left set would let the next ScreenShowed of its screen turn the closed toast's canvas
    // back on.
    toast->restore_canvasState = false;
    toast->ConfigurePreHide();
    DisablePanel(toast, true);
    Erase(activeToasts, toast);
    ToastHidden.Raise(toast);
}

void UINavigationManager::CloseAllToasts()
{
    // CloseToast erases from activeToasts, so the loop runs over a copy.
    const std::vector<Ref<NavToast>> shown = activeToasts;
    for (const Ref<NavToast>& toast : shown) CloseToast(toast.get());
}
