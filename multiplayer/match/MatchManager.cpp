/*
 * Turns a player's request for a quick or a private match into a ticket and hands it to the client
 * entry point. Both requests pass GetClientEntryPoint first, which refreshes clientManager, and
 * both raise their event before the search begins. A second manager destroys itself in Awake, so
 * the first stays the instance.
 */
#include "multiplayer/match/MatchManager.h"

#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/MatchTicketProperties.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/ServerTools.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

void MatchManager::Awake()
{
    if (instance && instance != this) {
        engine().Destroy(*this);
        return;
    }
    instance = this;
}

void MatchManager::Start() { engine().DontDestroyOnLoad(gameObject()); }

void MatchManager::OnDestroy()
{
    // A duplicate destroyed by Awake also ends here and must not clear the instance still in use.
    if (instance == this) instance = nullptr;
}

bool MatchManager::GetClientEntryPoint()
{
    if (ClientMultiplayEntryPoint::instance != clientManager) clientManager = ClientMultiplayEntryPoint::instance;
    if (!clientManager) return false;
    return clientManager->userSignedAndAuthed() && clientManager->userHasQos;
}

void MatchManager::QuickMatch()
{
    // Without a signed-in client that has its QoS result the request ends here, with no event
    // raised.
    if (!GetClientEntryPoint()) return;
    const auto settings = MultiplayerSettings::instance();
    MatchTicketProperties properties{settings ? settings->defaultQueue : QueueName::freeMode, ""};
    OnQuickMatch.Raise();
    clientManager->JoinMatchMakeClick(properties);
}

void MatchManager::JoinPrivateGame(const std::string& pass)
{
    if (!GetClientEntryPoint()) return;
    // The code is checked locally, so a mistyped or expired one raises OnLobbyError and starts no
    // search.
    if (pass.size() == kCodeLength && ServerTools::CheckValidPrivateRoomPass(pass)) {
        const auto settings = MultiplayerSettings::instance();
        MatchTicketProperties properties{settings ? settings->defaultQueue : QueueName::freeMode, pass};
        OnJoinMatch.Raise();
        clientManager->JoinMatchMakeClick(properties);
        return;
    }
    engine().log().Info("Code error");
    OnLobbyError.Raise("join", "Code error");
}
