/*
 * Brings up two lists of services, each through its own ServiceLoop routine. Start resolves the
 * listed objects to IManagerable and runs the first list; the second waits for a call to
 * InitPostCoppaServices. A loop passes over its list until every service present reports
 * initialized, while StartService starts one service and polls it. Only the second list has a
 * time-out, after which the loop moves on and may try the service again on a later pass. Notify
 * raises the phase's event, and the end of the second phase opens the way for pause forwarding.
 */
#include "frame/InitializationController.h"

#include <algorithm>

#include "frame/ManagerErrors.h"
#include "frame/TextForms.h"

void InitializationController::ResetForNewRun()
{
    // The listeners are dropped along with the status digits, so subscribe after the reset.
    mainControllersStatus.fill(1);
    PreCoppaServicesInitialized.Clear();
    PostCoppaServicesInitialized.Clear();
    ManagerTimeOut.Clear();
}

void InitializationController::Awake()
{
    current = this;
}

void InitializationController::OnDestroy()
{
    // A controller that woke later may have taken over; its registration must survive the end of
    // this one.
    if (current.get() == this) current = nullptr;
}

bool InitializationController::AllInitialized(const std::vector<Ref<IManagerable>>& services)
{
    // An entry without a service was reported at the runner's start; it must not hold its list up for ever.
    return std::all_of(services.begin(), services.end(),
                       [](const Ref<IManagerable>& service) { return !service || service->initialized(); });
}

bool InitializationController::Initialized()
{
    const InitializationController* controller = instance();
    if (!controller) return false;
    return AllInitialized(controller->_preCoppaServices) && AllInitialized(controller->_postCoppaServices);
}

std::string InitializationController::DisplayName(IManagerable& service)
{
    const auto* component = dynamic_cast<const Component*>(&service);
    return component ? component->ToString() : TypeNameOf(service);
}

std::vector<Ref<IManagerable>> InitializationController::FindServices(const std::vector<Ref<GameObject>>& objects,
                                                                      const std::string& errorPrefix, Logger& log)
{
    std::vector<Ref<IManagerable>> services;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        IManagerable* service = objects[i] ? objects[i]->GetComponent<IManagerable>() : nullptr;
        if (!service) log.Error(errorPrefix + std::to_string(i));
        // A missing service still takes its place, so positions here match the element numbers in
        // the error log.
        services.emplace_back(service);
    }
    return services;
}

void InitializationController::Start()
{
    _preCoppaServices = FindServices(
        preCoppaServices, "Imanagerable ERROR, Null IManagerable reference. preCoppaServices Element: ", engine().log());
    _postCoppaServices = FindServices(
        postCoppaServices, "Imanagerable ERROR, Null IManagerable reference postCoppaServices Element: ", engine().log());
    postCoppaFinishedFlag = false;
    ManagerErrors::BreadcrumbMessage("InitPreCoppaServices");
    StartRoutine(ServiceLoop(Phase::PreCoppa));
}

void InitializationController::InitPostCoppaServices()
{
    ManagerErrors::BreadcrumbMessage("InitPostCoppaServices");
    StartRoutine(ServiceLoop(Phase::PostCoppa));
}

// One frame per entry and pass at least, and one before and after each Initialize, so no frame carries two
// services' start work.
Routine InitializationController::ServiceLoop(Phase phase)
{
    const std::vector<Ref<IManagerable>>& services = phase == Phase::PreCoppa ? _preCoppaServices : _postCoppaServices;
    const bool withTimeOut = phase == Phase::PostCoppa;
    // An empty list counts as initialised, so its phase is notified after a single frame.
    while (!AllInitialized(services)) {
        co_await NextFrame{};
        for (std::size_t i = 0; i < services.size(); ++i) {
            const Ref<IManagerable> service = services[i];
            // A service still busy after a time-out can refuse a second start through
            // CanInitialize, as FirebaseRemoteConfig does while initializing.
            if (service && !service->initialized() && service->CanInitialize()) {
                co_await StartService(service, withTimeOut);
            }
            co_await NextFrame{};
        }
    }
    co_await NextFrame{};
    Notify(phase);
}

Routine InitializationController::StartService(Ref<IManagerable> service, bool withTimeOut)
{
    // Taken before the first wait, because the time-out breadcrumb needs the name even if the
    // service has gone by then.
    const std::string name = DisplayName(*service);
    ManagerErrors::BreadcrumbMessage("Initializing manager " + name);
    co_await NextFrame{};
    // The service may be destroyed during any wait, so the reference is tested again after each
    // one.
    if (!service) co_return;
    const double startTime = engine().time().time();
    ManagerErrors::SetCustomKey("InitializationController", name + " init ");
    // No callback is passed: completion is noticed by polling initialized() below, so a service
    // that never sets it holds up the first list without limit.
    service->Initialize(nullptr);
    float counter = 0.0f;
    while (service && !service->initialized() && counter < kServiceTimeOutSeconds) {
        // Stays at 0 for the first list, which therefore cannot reach the limit. Unscaled time
        // keeps the count independent of the game's time scale.
        if (withTimeOut) counter += engine().time().unscaledDeltaTime();
        co_await NextFrame{};
    }
    // Also when the service came up in the very check that passed the limit: the fetcher ignores a late
    // time-out once it has finished.
    if (counter >= kServiceTimeOutSeconds) {
        // Dereferencing gives typeid the concrete class rather than IManagerable, so a listener
        // can compare it with its own type.
        if (service) ManagerTimeOut.Raise(std::type_index(typeid(*service.get())));
        ManagerErrors::BreadcrumbMessage("ErrorTimeOut manager " + name + " ");
    }
    co_await NextFrame{};
    if (!service) co_return;
    const auto elapsed = static_cast<float>(engine().time().time() - startTime);
    ManagerErrors::BreadcrumbMessage("Finish manager " + name + " " + DefaultFloatText(elapsed) + " seconds<color=orange> " +
                                     ManagerErrors::StateName(service->pluginState()) + "</color>");
    ManagerErrors::SetCustomKey("InitializationController", name + " finish ");
}

void InitializationController::Notify(Phase phase)
{
    if (phase == Phase::PreCoppa) {
        PreCoppaServicesInitialized.Raise();
        return;
    }
    // Set before the event is raised, so listeners already see the phase as finished.
    postCoppaFinishedFlag = true;
    PostCoppaServicesInitialized.Raise();
    canPause = true;
}

void InitializationController::RestartInitialization()
{
    // Forwards the call without starting a ServiceLoop; a service that keeps ManagerableBase's
    // Restart does nothing here.
    for (const auto& service : _preCoppaServices) {
        if (service) service->Restart();
    }
    for (const auto& service : _postCoppaServices) {
        if (service) service->Restart();
    }
}

std::string InitializationController::GetMainModulesStatusCode() const
{
    std::string code;
    // Digits are joined in array order: entries 1, 0, 1 give "101".
    for (int digit : mainControllersStatus) code += std::to_string(digit);
    return code;
}

void InitializationController::OrderScripts()
{
    const int preCount = static_cast<int>(preCoppaServices.size());
    for (int i = 0; i < preCount; ++i) {
        if (preCoppaServices[i]) preCoppaServices[i]->transform().SetSiblingIndex(i);
    }
    for (int i = 0; i < static_cast<int>(postCoppaServices.size()); ++i) {
        // Continues after the first list: with 3 entries there, element 0 here gets index 3. Empty
        // entries are counted too, so they leave their number unused.
        if (postCoppaServices[i]) postCoppaServices[i]->transform().SetSiblingIndex(preCount + i);
    }
}

void InitializationController::ForwardPause(bool paused)
{
    for (const auto* services : {&_preCoppaServices, &_postCoppaServices}) {
        for (const Ref<IManagerable>& service : *services) {
            // A service that is still starting gets neither call, so it may receive a resume
            // without the pause before it.
            if (!service || !service->initialized()) continue;
            if (paused) {
                service->ApplicationPause();
            } else {
                service->ApplicationResume();
            }
        }
    }
}

void InitializationController::OnApplicationPause(bool paused)
{
    // Until the second phase has ended, pauses and resumes are dropped, breadcrumb included; they
    // are not delivered later.
    if (!canPause) return;
    ForwardPause(paused);
    ManagerErrors::BreadcrumbMessage(paused ? "Pause" : "Resume", ManagerErrors::BreadcrumbType::State, nullptr);
}

void InitializationController::OnApplicationFocus(bool focused)
{
    ManagerErrors::BreadcrumbMessage(focused ? "On focus" : "On background", ManagerErrors::BreadcrumbType::State,
                                     nullptr);
}

void InitializationController::OnApplicationQuit()
{
    ManagerErrors::BreadcrumbMessage("Quit", ManagerErrors::BreadcrumbType::State, nullptr);
}
