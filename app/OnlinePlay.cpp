/*
 * Walks a one-way series of steps from the after-update hook: the menu, the pack, the objects, the
 * services, then one search. Waiting steps are polled each frame, while the pack load moves the
 * step on from its callbacks. What each step waits for is read from singletons, so it does not
 * matter who made them. The layer is polled before each update whatever the step.
 */
#include "OnlinePlay.h"

#include "frame/ManagerScenes.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frontend/menu/MainMenuLogic.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MatchManager.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/log.h"
#include "platform/netobjects.h"
#include "platform/online_match.h"

OnlinePlay::OnlinePlay(Engine& engine, NetObjects& clientLayer, std::string what)
    : owner(engine), layer(clientLayer), request(std::move(what))
{
    // No branch of OnAfterUpdate leaves Stopped, so an empty request never starts a search.
    if (request.empty()) step = Step::Stopped;
}

void OnlinePlay::OnBeforeUpdate() { layer.Poll(); }

void OnlinePlay::OnAfterUpdate()
{
    if (step == Step::WaitForMenu) {
        const MainMenuLogic* menu = MainMenuLogic::instance();
        if (!menu || !menu->running || !ManagerScenes::instance()) return;
        // Set before the load begins: later frames cannot start a second load, and a callback's
        // own step stands even if it runs within the call.
        step = Step::LoadingPack;
        owner.log().Info("Online: " + request, "App");
        DeliveryLoader::LoadAssetBundle(
            kPack, [this](const std::shared_ptr<AssetBundle>&) { MakeObjects(); },
            [this] {
                owner.log().Error(std::string("Online: the pack ") + kPack + " could not be loaded", "App");
                step = Step::Stopped;
            },
            true);
        return;
    }
    // Two separate ifs, so that the frame that runs Init can also try the search.
    if (step == Step::WaitForServices) InitOnceServicesRun();
    if (step == Step::WaitForReadiness) Search();
}

// The region check needs the services running: the client starts them in its first frame.
void OnlinePlay::InitOnceServicesRun()
{
    if (!ClientMultiplayEntryPoint::services() || !ClientMultiplayEntryPoint::ServicesInitialized()) return;
    ClientMultiplayEntryPoint::instance->Init();
    step = Step::WaitForReadiness;
}

void OnlinePlay::MakeObjects()
{
    if (!ClientPayload::instance) owner.CreateGameObject("ClientPayload").AddComponent<ClientPayload>();
    if (!ClientMultiplayEntryPoint::instance)
        owner.CreateGameObject("ClientMultiplayEntryPoint").AddComponent<ClientMultiplayEntryPoint>();
    if (!MatchManager::instance) owner.CreateGameObject("MatchManager").AddComponent<MatchManager>();
    step = Step::WaitForServices;
}

void OnlinePlay::Search()
{
    MatchManager* manager = MatchManager::instance;
    if (!manager || !manager->GetClientEntryPoint()) return;
    // Set before the request goes out, and no branch leaves it: the search is not repeated.
    step = Step::Searched;
    if (request == "quick") return manager->QuickMatch();
    // Any request other than quick is taken as join: its first five characters are cut, so
    // join:AB12 gives AB12.
    manager->JoinPrivateGame(request.substr(std::string("join:").size()));
}

bool OnlinePlay::InMatchWindow() const
{
    if (UIMultiplayerAccess::IsOpen()) return true;
    // Until its own search starts, a requested run is not paced, even if the checks below would
    // already hold.
    if (!request.empty() && step != Step::Searched) return false;
    const ClientMultiplayEntryPoint* entry = ClientMultiplayEntryPoint::instance;
    return (entry && !entry->ticketId.empty()) || layer.IsListening() || ClientMultiplayEntryPoint::IsLevelReady;
}
