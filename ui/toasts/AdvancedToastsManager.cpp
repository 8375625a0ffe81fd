/*
 * Decides when a toast record may be shown and reuses the toast objects it has created. A record
 * comes in through ShowToast, which starts GetToast to load and show it or, when its placement is
 * taken or the manager is paused, files it by placement and priority. Update empties those lists
 * step by step while no known toast is showing, handing records to the in-game HUD logic. The end
 * of a toast comes back through onToastFinished, and pausing hides a visible toast and may file
 * its record again. Nothing leaves the lists before Initialize has run.
 */
#include "ui/toasts/AdvancedToastsManager.h"

#include <algorithm>

#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/RemoteConfig.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/UIAdToastGoogle_B.h"
#include "ui/toasts/UIProgressToast.h"

AdvancedToastsManager::AdvancedToastsManager()
{
    allPlacementsEnums = {ToastPlacement::CarProgress, ToastPlacement::CIGVR, ToastPlacement::All};
    // The order here is the serving order: GetNextToastData and TakeNext walk this list, so a
    // waiting UnlockComplete record goes before an UnlockProgress one of the same placement.
    allToastPriorityEnums = {ToastPriority::UnlockComplete, ToastPriority::UnlockProgress};
}

void AdvancedToastsManager::Awake()
{
    SceneSingleton::Awake();
    if (UINavigationManager::instance()) Initialize();
    AdvancedToast::onToastFinished.Add(this, &AdvancedToastsManager::LastOneQueueCameOut);
    UINavigationManager::Started.Add(this, &AdvancedToastsManager::Initialize);
}

void AdvancedToastsManager::OnDestroy()
{
    // Both events are static and outlive this scene object, so a handler left behind would be
    // called on a destroyed manager.
    AdvancedToast::onToastFinished.Remove(this, &AdvancedToastsManager::LastOneQueueCameOut);
    UINavigationManager::Started.Remove(this, &AdvancedToastsManager::Initialize);
    StopAllRoutines();
    SceneSingleton::OnDestroy();
}

// Runs from Awake when the navigator already exists, and again at a later Started event. Each run
// forgets the known toasts and empties the queue; removing the handler keeps further Started
// events from doing so.
void AdvancedToastsManager::Initialize()
{
    UINavigationManager::Started.Remove(this, &AdvancedToastsManager::Initialize);
    TakeNavigationCanvas();
    _toasts.clear();
    pendingToasts.clear();
    isInitialized = true;
    for (ToastPlacement placement : allPlacementsEnums) {
        PriorityLists& lists = pendingToasts[placement];
        for (ToastPriority priority : allToastPriorityEnums) lists[priority];
    }
}

void AdvancedToastsManager::TakeNavigationCanvas()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) canvas = navigation->GetCanvas();
}

void AdvancedToastsManager::ShowToast(std::shared_ptr<ToastData> data, Transform* parent)
{
    if (!data) return;
    // The check looks at the record's own placement, so toasts of different placements can be on
    // screen together. The requested parent is not stored with a queued record; ReleaseQueue later
    // passes none.
    if (IsShowing(data->placement) || _pause) {
        Enqueue(std::move(data));
        return;
    }
    // Copied out first because the next call moves the record away, and the order in which
    // arguments are evaluated is not fixed.
    std::string type = data->type;
    StartRoutine(GetToast(std::move(type), std::move(data), Ref<GameObject>(parent ? &parent->gameObject() : nullptr), false));
}

void AdvancedToastsManager::ShowToastOnTop(std::shared_ptr<ToastData> data)
{
    Canvas* top = GetTopCanvas();
    if (!top) return;
    ShowToast(std::move(data), &top->transform());
}

AdvancedToast* AdvancedToastsManager::FindToast(const std::string& toastType) const
{
    // Searched from the newest entry back, comparing the exact runtime type name, so a toast of a
    // derived kind does not match its base; destroyed toasts are skipped.
    for (auto it = _toasts.rbegin(); it != _toasts.rend(); ++it) {
        AdvancedToast* toast = it->get();
        if (toast && TypeNameOf(*toast) == toastType) return toast;
    }
    return nullptr;
}

// Finds or creates the toast of the given type, then either shows the record or, with
// recoverState, takes the toast down. The parameters are taken by value because the routine
// outlives its caller across the frame waits.
Routine AdvancedToastsManager::GetToast(std::string toastType, std::shared_ptr<ToastData> data, Ref<GameObject> parent,
                                        bool recoverState)
{
    if (!canvas) TakeNavigationCanvas();
    // Without a parent the toast goes under the in-game HUD; without a HUD either, it stays where
    // it is created.
    if (!parent) {
        UIActionPhaseLogic* logic = UIActionPhaseLogic::instance();
        Transform* hud = logic ? logic->uiHUDTransform() : nullptr;
        parent = hud ? &hud->gameObject() : nullptr;
    }
    Ref<AdvancedToast> toast(FindToast(toastType));
    if (!toast) {
        const std::string resource = kResourcePrefix + toastType;
        if (!engine().HasTemplate(resource)) {
            engine().log().Error("The resource '" + resource + "' could not be found");
            co_return;
        }
        co_await NextFrame{};
        GameObject* created = engine().Instantiate(resource, {.parent = parent ? &parent->transform() : nullptr});
        AdvancedToast* component = created ? created->GetComponent<AdvancedToast>() : nullptr;
        co_await NextFrame{};
        if (!component) {
            engine().log().Error("The resource '" + resource + "' holds no toast");
            co_return;
        }
        toast = component;
        _toasts.push_back(toast);
    }
    // Checked again because the new toast may be gone after the waits above.
    if (!toast) co_return;
    Transform& own = toast->transform();
    if (parent && own.parent() != &parent->transform()) own.SetParent(&parent->transform(), true);
    own.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (!recoverState) {
        _currentToast = toast;
        toast->Show(data);
    } else {
        toast->Hide();
        // Hide leaves the progress step as it was, so it can still be read here. With a minimum of
        // 0, a toast stopped at step 0 is queued again, while one that reached step 1 counts as
        // seen and is not.
        if (toast->progressStep <= toast->minStepToConsiderSuccesToastInView) Enqueue(data);
    }
    ToastLoaded.Raise(toast.get(), data);
}

void AdvancedToastsManager::Enqueue(std::shared_ptr<ToastData> data)
{
    std::vector<std::shared_ptr<ToastData>>& list = pendingToasts[data->placement][data->priority];
    // Both conditions are needed: EnqueueBP casts the record without checking its type, and the
    // one-per-car rule applies to the progress list alone.
    const bool progressRule = data->priority == ToastPriority::UnlockProgress &&
                              dynamic_cast<const UIProgressToast::ProgressToastData*>(data.get()) != nullptr;
    if (progressRule) {
        EnqueueBP(list, std::move(data));
        return;
    }
    list.push_back(std::move(data));
}

// A car waits at most once among the progress records: a later record replaces it only when it brings more
// blueprints, and is dropped otherwise.
void AdvancedToastsManager::EnqueueBP(std::vector<std::shared_ptr<ToastData>>& list, std::shared_ptr<ToastData> data)
{
    // The reference stays valid after the pointer is moved, since the list then keeps the record
    // alive.
    const auto& incoming = static_cast<const UIProgressToast::ProgressToastData&>(*data);
    auto sameCar = [&incoming](const std::shared_ptr<ToastData>& queued) {
        const auto* record = dynamic_cast<const UIProgressToast::ProgressToastData*>(queued.get());
        return record && record->carID == incoming.carID;
    };
    if (std::none_of(list.begin(), list.end(), sameCar)) {
        list.push_back(std::move(data));
        return;
    }
    for (std::shared_ptr<ToastData>& queued : list) {
        if (!sameCar(queued)) continue;
        // With a record of 30 blueprints waiting, an incoming 30 or 20 is dropped, while 45 takes
        // over its place in the line instead of going to the end.
        if (static_cast<const UIProgressToast::ProgressToastData&>(*queued).bpProgress >= incoming.bpProgress) continue;
        queued = std::move(data);
        return;
    }
}

bool AdvancedToastsManager::AnyInQueue(ToastPlacement sitePlacement) const
{
    for (const auto& [placement, lists] : pendingToasts) {
        // All works here as a wildcard for every placement, not as the list of that name.
        if (sitePlacement != ToastPlacement::All && placement != sitePlacement) continue;
        for (const auto& [priority, list] : lists) {
            if (!list.empty()) return true;
        }
    }
    return false;
}

bool AdvancedToastsManager::AnyQueued() const { return AnyInQueue(ToastPlacement::All); }

bool AdvancedToastsManager::IsShowing() const
{
    return std::any_of(_toasts.begin(), _toasts.end(), [](const Ref<AdvancedToast>& toast) {
        return toast && toast->isShowing();
    });
}

bool AdvancedToastsManager::IsShowing(ToastPlacement placement) const
{
    for (const Ref<AdvancedToast>& toast : _toasts) {
        if (!toast) {
            engine().log().Error("Item es null");
            continue;
        }
        if (!toast->GetToastData()) {
            engine().log().Error("Data es null");
            continue;
        }
        if (toast->isShowing() && toast->GetToastData()->placement == placement) return true;
    }
    return false;
}

// Looks at the record TakeNext would hand out, without removing it or creating missing lists.
std::shared_ptr<AdvancedToast::ToastData> AdvancedToastsManager::GetNextToastData(ToastPlacement placement) const
{
    auto lists = pendingToasts.find(placement);
    if (lists == pendingToasts.end()) return nullptr;
    for (ToastPriority priority : allToastPriorityEnums) {
        auto list = lists->second.find(priority);
        if (list != lists->second.end() && !list->second.empty()) return list->second.front();
    }
    return nullptr;
}

std::shared_ptr<AdvancedToast::ToastData> AdvancedToastsManager::TakeNext(ToastPlacement placement)
{
    PriorityLists& lists = pendingToasts[placement];
    for (ToastPriority priority : allToastPriorityEnums) {
        std::vector<std::shared_ptr<ToastData>>& list = lists[priority];
        if (list.empty()) continue;
        // Taken from the front, so records of equal priority leave in the order they came.
        std::shared_ptr<ToastData> next = std::move(list.front());
        list.erase(list.begin());
        return next;
    }
    return nullptr;
}

void AdvancedToastsManager::RemoveToastsByPlacement(ToastPlacement placement)
{
    // Clears waiting records and keeps the priority lists themselves; a toast already on screen is
    // not touched.
    for (auto& [priority, list] : pendingToasts[placement]) list.clear();
}

void AdvancedToastsManager::Update() { ReleaseQueue(); }

void AdvancedToastsManager::ReleaseQueue()
{
    // Checked once before the loop, so a CarProgress and a CIGVR record can both be released in
    // the same frame; the rest wait until no toast is showing.
    if (!isInitialized || !AnyQueued() || _pause || IsShowing()) return;
    UIActionPhaseLogic* logic = UIActionPhaseLogic::instance();
    for (ToastPlacement placement : allPlacementsEnums) {
        std::shared_ptr<ToastData> next = TakeNext(placement);
        if (!next || !logic) continue;
        if (placement == ToastPlacement::CIGVR) logic->ShowCIGVRToast(std::move(next), nullptr);
        if (placement == ToastPlacement::CarProgress) logic->ShowProgressToast(std::move(next), nullptr);
    }
}

void AdvancedToastsManager::LastOneQueueCameOut()
{
    // Runs after every Hide, also for toasts that were never queued. A shown record has already
    // left the lists, so empty lists mean that nothing more is waiting.
    if (!AnyQueued()) lastInQueue.Raise();
}

void AdvancedToastsManager::SetPauseState(bool state)
{
    _pause = state;
    // Resuming needs no further work, because the next Update releases the queue.
    if (!state) return;
    for (const Ref<AdvancedToast>& toast : _toasts) {
        if (!toast || !toast->isShowing()) continue;
        Canvas* top = GetTopCanvas();
        if (!top) return;
        std::shared_ptr<ToastData> data = toast->GetToastData();
        // The toast already exists, so GetToast finds it, moves it under the top canvas, hides it
        // and decides whether its record waits again.
        StartRoutine(GetToast(TypeNameOf(*toast), std::move(data), Ref<GameObject>(top->gameObject()), true));
        return;
    }
}

void AdvancedToastsManager::BlockAllToastsInput()
{
    for (const Ref<AdvancedToast>& toast : _toasts) {
        if (toast) toast->BlockUserInput();
    }
}

void AdvancedToastsManager::UnlockAllToastsInput()
{
    for (const Ref<AdvancedToast>& toast : _toasts) {
        if (toast) toast->UnlockUserInput();
    }
}

Canvas* AdvancedToastsManager::GetTopCanvas()
{
    // Created on first need and kept; it is built anew if it has been destroyed since.
    if (topCanvas) return topCanvas.get();
    if (!engine().HasTemplate(kTopCanvasResource)) {
        engine().log().Error("P_UI_TopCanvas prefab not found in a Resources folder!");
        return nullptr;
    }
    GameObject* created = engine().Instantiate(kTopCanvasResource);
    topCanvas = created ? created->GetComponent<Canvas>() : nullptr;
    if (!topCanvas) return nullptr;
    if (!canvas) TakeNavigationCanvas();
    if (canvas) {
        topCanvas->SetWorldCamera(canvas->worldCamera().get());
        // One step above the navigation canvas, for example 11 over 10, and with the same camera,
        // so that its toasts are drawn over the interface.
        topCanvas->SetSortingOrder(canvas->sortingOrder() + 1);
    }
    return topCanvas.get();
}

void AdvancedToastsManager::Show321()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    const RemoteConfig* config = RemoteConfig::instance();
    // Missing configuration or a countdown type of 0 gives the A toast; a nonzero type gives B.
    // Both go through the navigator's toasts, outside this queue and its pause state.
    const bool typeB = config && config->inGameData &&
                       config->inGameData->abtest_ads_control.ads_control.ad_frequency_control.i_countdown_type != 0;
    if (typeB) {
        navigation->ShowToast<UIAdToastGoogle_B>();
        return;
    }
    navigation->ShowToast<UIAdToastGoogle_A>();
}
