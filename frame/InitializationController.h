// The start-up runner on the persistent managers object. It starts the services of two ordered lists, one at a
// time: those needed before the consent popup, and those that may only start after the player accepted it.
// Each pass goes through a list in order, skipping services already up or whose dependencies are not met, and
// passes repeat until every service of the list reports initialized. Services after the consent get 10 s of
// unscaled time per attempt; then ManagerTimeOut names them and the next pass tries them again.
//
// Once the post-consent list is up, application pause and resume reach every started service.
#pragma once

#include <array>
#include <string>
#include <typeindex>
#include <vector>

#include "frame/IManagerable.h"
#include "platform/engine.h"
#include "platform/run_wide_state.h"

class InitializationController : public Component {
public:
    static constexpr float kServiceTimeOutSeconds = 10.0f;

    static InitializationController* instance() { return current.get(); }
    // Every service of both lists reports initialized (an empty list counts as ready).
    static bool Initialized();

    static inline Event<> PreCoppaServicesInitialized;
    static inline Event<> PostCoppaServicesInitialized;
    static inline Event<std::type_index> ManagerTimeOut;
    // 1 = not ready or failed, 0 = ready: 0 asset packs, 2 in-app purchases, 4 social sign-in, 5 cloud save;
    // 1 and 3 stay 1.
    static inline std::array<int, 6> mainControllersStatus{1, 1, 1, 1, 1, 1};

    void InitPostCoppaServices();
    void RestartInitialization();
    std::string GetMainModulesStatusCode() const;
    void OrderScripts();
    bool postCoppaFinished() const { return postCoppaFinishedFlag; }

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(InitializationController);

    // The objects that carry the services of each phase, in start order.
    std::vector<Ref<GameObject>> preCoppaServices;
    std::vector<Ref<GameObject>> postCoppaServices;
    std::vector<Ref<IManagerable>> _preCoppaServices;
    std::vector<Ref<IManagerable>> _postCoppaServices;
    bool canPause = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    enum class Phase { PreCoppa, PostCoppa };

    static std::vector<Ref<IManagerable>> FindServices(const std::vector<Ref<GameObject>>& objects,
                                                       const std::string& errorPrefix, Logger& log);
    static bool AllInitialized(const std::vector<Ref<IManagerable>>& services);
    static std::string DisplayName(IManagerable& service);
    Routine ServiceLoop(Phase phase);
    Routine StartService(Ref<IManagerable> service, bool withTimeOut);
    void Notify(Phase phase);
    void ForwardPause(bool paused);

    bool postCoppaFinishedFlag = false;
    static inline Ref<InitializationController> current;
};
