/*
 * Drives the online entry popup from opening to joining a match. ConfigurePopUp decides the
 * distance lock, then ConfigurePostShow starts the Initialization routine, which waits for the
 * asset pack, creates missing online objects, starts the client and turns the garage cameras off;
 * ConfigurePreHide stops the routine and turns them back on. Events from the client, match manager
 * and internet watcher are heard between OnEnable and OnDisable and feed the status text, toasts
 * and buttons. The last requested button state is kept in buttonsEnabled, so it can be reapplied
 * when only the lobby code changes.
 */
#include "multiplayer/ui/UIMultiplayerAccess.h"

#include <regex>

#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frontend/garagescene/GarageCamera.h"
#include "multiplayer/car/NetworkManagerSingleton.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MatchManager.h"
#include "multiplayer/match/MultiplayerColors.h"
#include "multiplayer/match/NameGenerator.h"
#include "multiplayer/match/UserConnectionData.h"
#include "multiplayer/ui/RectTransformToViewport.h"
#include "platform/clipboard.h"
#include "platform/culture.h"
#include "platform/encoding.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/online_match.h"
#include "platform/online_services.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// The listeners' keys on this popup.
enum UIMultiplayerAccessListener : std::uint64_t {
    // Each value joins the popup's address to form an event key, by which the same subscription is
    // found again for removal.
    kSignedIn = 1, kSignInFailed, kServicesInitialized, kMatchFound, kMatchFailed, kUserConnected,
    kUserConnectionFailed, kRegionIsReady, kRegionNotReady, kLobbyError, kInternet, kPackReady, kPackError,
    kUserName, kUserColor, kCodeChanged
};

UserConnectionData* UIMultiplayerAccessUser()
{
    // Null while there is no payload or it carries no user data, so callers test the result.
    return ClientPayload::instance ? ClientPayload::instance->userConnectionData.get() : nullptr;
}

// The first `count` characters (code points) of UTF-8 text, never cutting one in two.
std::string UIMultiplayerAccessFirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so a byte whose top two bits are
        // anything else starts a character.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // Cuts where the first surplus character starts. For "añb" and a count of 2, bytes 0 and 1
        // start characters, byte 2 continues the ñ and byte 3 starts the third, so the first three
        // bytes are returned. Shorter text falls through whole.
        if (starts && seen++ == count) return text.substr(0, at);
    }
    return text;
}

// A message from the online steps as rich text that shows it as written: markup in an error text from outside
// takes no effect.
std::string UIMultiplayerAccessLiteral(const std::string& message)
{
    // Without an opening angle bracket no tag can begin, so the text needs no wrapping.
    if (message.find('<') == std::string::npos) return message;
    std::string literal = "<noparse>";
    for (char c : message) {
        literal += c;
        // Closing and reopening the noparse block after each opening bracket parts the bracket
        // from what follows it, so even a closing noparse tag inside the message arrives in pieces
        // and cannot end the block early.
        if (c == '<') literal += "</noparse><noparse>";
    }
    return literal + "</noparse>";
}
}  // namespace

bool UIMultiplayerAccess::IsOpen()
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    // With no current popup the cast yields null, which reads as not open.
    return navigation && dynamic_cast<const UIMultiplayerAccess*>(navigation->GetCurrentPopUp());
}

bool UIMultiplayerAccess::LobbyCodeMatches(const std::string& text)
{
    // Static, so the pattern is compiled once, at the first call.
    static const std::regex pattern(kLobbyCodePattern);
    // The search accepts a match anywhere in the text; whether the whole text must fit is up to
    // the anchors in the pattern.
    return std::regex_search(text, pattern);
}

void UIMultiplayerAccess::Start()
{
    NavPopUp::Start();
    if (!errorToastCanvas) return;
    // A label already set is kept when the canvas has no text below it.
    if (Text* label = errorToastCanvas->GetComponentInChildren<Text>(true)) lblErrorToast = label;
}

void UIMultiplayerAccess::OnEnable()
{
    NavPopUp::OnEnable();
    // The sign-in events belong to the services object, so they can be attached only once the
    // services are up. Until then a listener that removes itself when it fires postpones the step.
    if (ClientMultiplayEntryPoint::ServicesInitialized()) {
        AttachSignIn();
    } else {
        ClientMultiplayEntryPoint::OnServicesInitialized.Remove(EventKey::Explicit(this, kServicesInitialized));
        ClientMultiplayEntryPoint::OnServicesInitialized.Add(*this, kServicesInitialized, [this] {
            ClientMultiplayEntryPoint::OnServicesInitialized.Remove(EventKey::Explicit(this, kServicesInitialized));
            AttachSignIn();
        });
    }
    using Client = ClientMultiplayEntryPoint;
    // Each subscription below is removed before it is added, so enabling again cannot leave a
    // handler that runs twice per event.
    Client::MatchFound.Remove(EventKey::Explicit(this, kMatchFound));
    Client::MatchFound.Add(*this, kMatchFound, [this](std::string id, std::string address, float seconds) {
        OnMatchFound(id, address, seconds);
    });
    Client::MatchFailed.Remove(EventKey::Explicit(this, kMatchFailed));
    Client::MatchFailed.Add(*this, kMatchFailed, [this](std::string error, float seconds) { OnMatchFailed(error, seconds); });
    Client::UserConnected.Remove(EventKey::Explicit(this, kUserConnected));
    Client::UserConnected.Add(*this, kUserConnected, [this] { OnUserConnected(); });
    Client::UserConnectionFailed.Remove(EventKey::Explicit(this, kUserConnectionFailed));
    Client::UserConnectionFailed.Add(*this, kUserConnectionFailed, [this] { OnUserConnectionFailed(); });
    Client::RegionIsReady.Remove(EventKey::Explicit(this, kRegionIsReady));
    Client::RegionIsReady.Add(*this, kRegionIsReady,
                              [this](std::string name, float ping, float loss, float seconds, std::string status) {
                                  OnRegionIsReady(name, ping, loss, seconds, status);
                              });
    Client::RegionNotReady.Remove(EventKey::Explicit(this, kRegionNotReady));
    Client::RegionNotReady.Add(*this, kRegionNotReady, [this](std::string reason) { OnRegionNotReady(reason); });
    MatchManager::OnLobbyError.Remove(EventKey::Explicit(this, kLobbyError));
    MatchManager::OnLobbyError.Add(*this, kLobbyError,
                                   [this](std::string placement, std::string reason) { ShowLobbyError(placement, reason); });
    InternetTimeUtility::InternetAvailable.Remove(EventKey::Explicit(this, kInternet));
    InternetTimeUtility::InternetAvailable.Add(*this, kInternet, [this](bool state) { InternetChangeState(state); });
    if (InputField* field = lobbyCodeInputField.get()) {
        field->onValueChanged.Remove(EventKey::Explicit(this, kCodeChanged));
        // Typing changes only whether the code matches, so the last requested state is reapplied,
        // not a new one chosen.
        field->onValueChanged.Add(*this, kCodeChanged, [this](const std::string&) { UpdateAccessButtonsState(buttonsEnabled); });
    }
}

void UIMultiplayerAccess::OnDisable()
{
    // Besides what OnEnable attached, this drops the pack and user listeners made during opening,
    // which covers a popup disabled without being hidden first.
    DetachSignIn();
    ClientMultiplayEntryPoint::OnServicesInitialized.Remove(EventKey::Explicit(this, kServicesInitialized));
    ClientMultiplayEntryPoint::MatchFound.Remove(EventKey::Explicit(this, kMatchFound));
    ClientMultiplayEntryPoint::MatchFailed.Remove(EventKey::Explicit(this, kMatchFailed));
    ClientMultiplayEntryPoint::UserConnected.Remove(EventKey::Explicit(this, kUserConnected));
    ClientMultiplayEntryPoint::UserConnectionFailed.Remove(EventKey::Explicit(this, kUserConnectionFailed));
    ClientMultiplayEntryPoint::RegionIsReady.Remove(EventKey::Explicit(this, kRegionIsReady));
    ClientMultiplayEntryPoint::RegionNotReady.Remove(EventKey::Explicit(this, kRegionNotReady));
    MatchManager::OnLobbyError.Remove(EventKey::Explicit(this, kLobbyError));
    InternetTimeUtility::InternetAvailable.Remove(EventKey::Explicit(this, kInternet));
    if (InputField* field = lobbyCodeInputField.get()) field->onValueChanged.Remove(EventKey::Explicit(this, kCodeChanged));
    DetachPackListeners();
    DetachUserListeners();
    NavPopUp::OnDisable();
}

void UIMultiplayerAccess::AttachSignIn()
{
    OnlineMatch* services = ClientMultiplayEntryPoint::services();
    if (!services) return;
    // Detaching first makes the call repeatable: each event ends with one listener of this popup.
    DetachSignIn();
    services->SignedIn.Add(*this, kSignedIn, [this] { OnUserAuthenticated(); });
    services->SignInFailed.Add(*this, kSignInFailed, [this](OnlineError error) { OnUserAuthenticationFailed(error.text); });
}

void UIMultiplayerAccess::DetachSignIn()
{
    OnlineMatch* services = ClientMultiplayEntryPoint::services();
    if (!services) return;
    services->SignedIn.Remove(EventKey::Explicit(this, kSignedIn));
    services->SignInFailed.Remove(EventKey::Explicit(this, kSignInFailed));
}

void UIMultiplayerAccess::AttachPackListeners()
{
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    if (!loader) return;
    DetachPackListeners();
    loader->OnMSBundleReady.Add(*this, kPackReady, [this](std::string id) { OnMultiplayerBundleReady(id); });
    loader->OnMSBundleError.Add(*this, kPackError, [this](std::string id) { OnMultiplayerBundleError(id); });
}

void UIMultiplayerAccess::DetachPackListeners()
{
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    if (!loader) return;
    loader->OnMSBundleReady.Remove(EventKey::Explicit(this, kPackReady));
    loader->OnMSBundleError.Remove(EventKey::Explicit(this, kPackError));
}

void UIMultiplayerAccess::AttachUserListeners()
{
    UserConnectionData* user = UIMultiplayerAccessUser();
    if (!user) return;
    DetachUserListeners();
    user->UserNameChanged.Add(*this, kUserName, [this](std::string name) { OnUserNameChanged(name); });
    user->UserColorChanged.Add(*this, kUserColor, [this](Color color) { OnUserColorChanged(color); });
}

void UIMultiplayerAccess::DetachUserListeners()
{
    UserConnectionData* user = UIMultiplayerAccessUser();
    if (!user) return;
    user->UserNameChanged.Remove(EventKey::Explicit(this, kUserName));
    user->UserColorChanged.Remove(EventKey::Explicit(this, kUserColor));
}

float UIMultiplayerAccess::MetersToUnlock() const
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Without remote data the distance is 0, which leaves the popup unlocked.
    if (!config || !config->inGameData) return 0.0f;
    return static_cast<float>(config->inGameData->abtest_multiplayer.multiplayer.meters_to_unlock);
}

float UIMultiplayerAccess::MetersDriven() const
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // A missing profile counts as nothing driven, so any required distance locks.
    return record ? record->totalMetersDriven() : 0.0f;
}

void UIMultiplayerAccess::ConfigurePopUp(PopUpCallback callback)
{
    // With 5000 metres required, 4999 driven locks and 5000 opens. The flag is set only here, so
    // it does not change while the popup stays open.
    multiAccessLocked = MetersDriven() < MetersToUnlock();
    NavPopUp::ConfigurePopUp(std::move(callback));
}

void UIMultiplayerAccess::ConfigurePostShow(PopUpCallback callback)
{
    // A routine left from an earlier showing would otherwise run beside the new one and repeat its
    // steps.
    StopRoutine(initializationCoroutine);
    initializationCoroutine = StartRoutine(Initialization(std::move(callback)));
}

Routine UIMultiplayerAccess::Initialization(PopUpCallback callback)
{
    NavPopUp::ConfigurePostShow(std::move(callback));
    co_await NextFrame{};
    WaitForPack();
    // WaitForPack sets the flag at once for a ready pack, otherwise OnMultiplayerBundleReady does
    // after the download. The wait has no time limit: a download error leaves it standing, and
    // hiding the popup ends it by stopping the routine.
    co_await WaitUntil{[this] { return multiplayerBundleReady; }};
    MakeOnlineObjects();
    // The empty status shows sign-in as pending. The buttons start off and come on once both
    // sign-in and region are there.
    UpdateAuthorizedState("");
    UpdateAccessButtonsState(false);
    // A client made just now starts the online services in its first frame; its access attempt needs them up.
    co_await NextFrame{};
    // Only the Initializing state holds the routine; with no services object or no initialiser it
    // goes straight on.
    co_await WaitWhile{[] {
        const OnlineServices* initialiser = GameHost::onlineServices();
        return ClientMultiplayEntryPoint::services() && initialiser &&
               initialiser->State() == OnlineServicesState::Initializing;
    }};
    if (clientManager) clientManager->Init();
    // The user data exists only after MakeOnlineObjects, so the name, the colour and their
    // listeners are set up here and not in OnEnable.
    if (UserConnectionData* user = UIMultiplayerAccessUser()) {
        if (Text* label = playerNickNameText.get()) label->SetText(user->userName);
        TintColorImages();
        AttachUserListeners();
    }
    if (clientManager) clientManager->avatarEditCount = 0;
    // Done last, so the garage cameras stay on through the download wait, while the popup's own
    // car view is off.
    SwitchGarageCameras(false);
}

void UIMultiplayerAccess::WaitForPack()
{
    if (ManagerMegaskinsLoader::IsMegaskinBundleReady(kPack)) {
        multiplayerBundleReady = true;
        if (GameObject* notice = downloadingMultiBundleInfo.get()) notice->SetActive(false);
        return;
    }
    // The flag may still be true from an earlier opening, so it is cleared before the routine
    // tests it.
    multiplayerBundleReady = false;
    UpdateAccessButtonsState(false);
    if (GameObject* notice = downloadingMultiBundleInfo.get()) notice->SetActive(true);
    if (ZavSequence* sequence = downloadingMultiBundleSeq.get()) sequence->PlaySequence();
    // The car view stays off during the download; OnMultiplayerBundleReady brings it back.
    if (RectTransformToViewport* view = rectTransformToViewport.get()) view->UnShow();
    // Listening starts before the load is requested, so a load that finishes at once is still
    // heard.
    AttachPackListeners();
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) loader->LoadMegaskinBundle(kPack, true);
    const TimeManager* clock = TimeManager::instance();
    const InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    // A missing clock or internet utility counts as offline. The toast only informs: the load has
    // been requested either way.
    if (!internet || !internet->currentInternetState) ShowErrorToast("Check your connection");
}

void UIMultiplayerAccess::MakeOnlineObjects()
{
    Engine& game = engine();
    // Each object is created only while its static instance is missing, so reopening the popup
    // reuses the ones from before.
    if (!NetworkManagerSingleton::instance) game.CreateGameObject("NetworkManager").AddComponent<NetworkManagerSingleton>();
    if (!ClientPayload::instance) game.CreateGameObject("ClientPayload").AddComponent<ClientPayload>();
    if (!ClientMultiplayEntryPoint::instance)
        game.CreateGameObject("ClientMultiplayEntryPoint").AddComponent<ClientMultiplayEntryPoint>();
    // Read back from the static instance right after creation, so the component has to register
    // itself while it is being added.
    clientManager = ClientMultiplayEntryPoint::instance;
    if (!MatchManager::instance) game.CreateGameObject("MatchManager").AddComponent<MatchManager>();
    matchManager = MatchManager::instance;
}

void UIMultiplayerAccess::ConfigurePreHide(PopUpCallback callback)
{
    NavPopUp::ConfigurePreHide(std::move(callback));
    DetachPackListeners();
    // If the popup closes during the download, a routine left running could later resume, create
    // the online objects and turn the garage cameras off behind a closed popup.
    StopRoutine(initializationCoroutine);
    DetachUserListeners();
    SwitchGarageCameras(true);
    // Clearing without a notification keeps the code listener from updating buttons on a closing
    // popup. With the field hidden again, the next private-match click starts by revealing it.
    if (InputField* field = lobbyCodeInputField.get()) field->SetTextWithoutNotify("");
    if (GameObject* code = lobbyCodeInput.get()) code->SetActive(false);
}

void UIMultiplayerAccess::SwitchGarageCameras(bool on)
{
    if (on) {
        // Only the cameras recorded by the off branch come back on, and any destroyed since are
        // skipped. Clearing the list makes a second call harmless to cameras switched off later by
        // other code.
        for (const Ref<Camera>& camera : garageCamerasOff) {
            if (camera) camera->SetEnabled(true);
        }
        garageCamerasOff.clear();
        return;
    }
    GarageCamera* garage = engine().FindObjectOfType<GarageCamera>();
    // With no garage in the scene nothing is recorded, so turning the cameras back on later does
    // nothing.
    if (!garage) return;
    for (Camera* camera : garage->gameObject().GetComponentsInChildren<Camera>(false)) {
        camera->SetEnabled(false);
        garageCamerasOff.emplace_back(camera);
    }
}

void UIMultiplayerAccess::UpdateAuthorizedState(const std::string& status)
{
    bool authenticating = false, authorized = false, notAuthorized = false;
    // One of the three marks shows at a time. An unknown status returns before any mark is
    // touched, so the previous one stays.
    if (status.empty()) authenticating = true;
    else if (status == "failed") notAuthorized = true;
    else if (status == "success") authorized = true;
    else return;
    if (GameObject* mark = authenticatingGO.get()) mark->SetActive(authenticating);
    if (GameObject* mark = authorizedGO.get()) mark->SetActive(authorized);
    if (GameObject* mark = notAuthorizedGO.get()) mark->SetActive(notAuthorized);
}

bool UIMultiplayerAccess::CodeMatches() const
{
    const InputField* field = lobbyCodeInputField.get();
    // A missing input field counts as no match.
    return field && LobbyCodeMatches(field->text());
}

void UIMultiplayerAccess::UpdateAccessButtonsState(bool enable)
{
    // Remembered even while locked, since the code listener and the private-match click pass it
    // back in.
    buttonsEnabled = enable;
    // The distance lock overrides the request for the quick-match button only; the code field and
    // the private-match button still follow it.
    if (multiAccessLocked) {
        if (Button* button = joinMatchButton.get()) button->SetInteractable(false);
        if (GameObject* label = joinMatchLbl.get()) label->SetActive(false);
        if (GameObject* lock = joinMatchLocked.get()) lock->SetActive(true);
        // The distance left: 5000 metres required and 3200 driven give 1.8. Invariant formatting
        // keeps the decimal point a dot whatever the device's language.
        const float kilometres = (MetersToUnlock() - MetersDriven()) / 1000.0f;
        if (Text* info = lblJoinMatchUnlockInfo.get())
            info->SetText(FormatComposite(CultureInfo::Invariant(), unlockKmFormat, kilometres));
    } else {
        if (Button* button = joinMatchButton.get()) button->SetInteractable(enable);
        if (GameObject* label = joinMatchLbl.get()) label->SetActive(true);
        if (GameObject* lock = joinMatchLocked.get()) lock->SetActive(false);
    }
    if (InputField* field = lobbyCodeInputField.get()) field->SetInteractable(enable);
    const GameObject* code = lobbyCodeInput.get();
    const bool codeShown = code && code->activeSelf();
    // While the code field is hidden this button only reveals it, so no code is asked for. Once
    // the field shows, the button also needs a matching code.
    if (Button* button = joinPrivateMatchButton.get()) button->SetInteractable(enable && (!codeShown || CodeMatches()));
}

bool UIMultiplayerAccess::SignedWithRegion() const
{
    const ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance;
    // Both halves are needed before a match request, and they can arrive in either order.
    return client && client->userSignedAndAuthed() && client->userHasQos;
}

void UIMultiplayerAccess::SetStatus(const std::string& status)
{
    if (Text* label = statusText.get()) label->SetText(status);
}

void UIMultiplayerAccess::ShowErrorToast(const std::string& message)
{
    // The message is made literal before it enters the format, so tags in the format still take
    // effect and tags in the message do not.
    if (Text* label = lblErrorToast.get()) label->SetText(FormatComposite(CultureInfo::Invariant(), errorToastFormat, UIMultiplayerAccessLiteral(message)));
    if (GameObject* toast = errorToastCanvas.get()) toast->SetActive(true);
    if (ZavSequence* sequence = errorToastSeq.get()) sequence->PlaySequence();
}

void UIMultiplayerAccess::BlockUserInput(bool blocked)
{
    // The navigation manager takes whether input is allowed, hence the negation.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(!blocked);
}

void UIMultiplayerAccess::TintColorImages()
{
    const UserConnectionData* user = UIMultiplayerAccessUser();
    if (!user) return;
    for (const Ref<Image>& image : playerColorImages) {
        if (image) image->SetColor(user->userColor);
    }
}

void UIMultiplayerAccess::JoinMatchClick()
{
    // The button is already off when locked; this also covers a call that comes another way.
    if (multiAccessLocked) return;
    SetStatus("Searching Match...");
    if (!SignedWithRegion()) return;
    // Input stays blocked until OnMatchFailed, OnUserConnectionFailed or ShowLobbyError gives it
    // back. A new way to fail must do the same, or the player is left with an interface that does
    // not respond.
    BlockUserInput(true);
    UpdateAccessButtonsState(false);
    if (MatchManager* manager = MatchManager::instance) manager->QuickMatch();
}

void UIMultiplayerAccess::JoinPrivateMatchClick()
{
    GameObject* code = lobbyCodeInput.get();
    // The first click only reveals the code field, and a later one sends the code. The button
    // state is reapplied because a visible field now makes a matching code a condition.
    if (code && !code->activeSelf()) {
        code->SetActive(true);
        if (ZavSequence* sequence = lobbyCodeInputInSequence.get()) sequence->PlaySequence();
        UpdateAccessButtonsState(buttonsEnabled);
        return;
    }
    // Passing this test also proves that the input field exists, which the call at the end relies
    // on.
    if (!CodeMatches()) return;
    SetStatus("Searching Match...");
    if (!SignedWithRegion()) return;
    BlockUserInput(true);
    UpdateAccessButtonsState(false);
    if (MatchManager* manager = MatchManager::instance) manager->JoinPrivateGame(lobbyCodeInputField->text());
}

void UIMultiplayerAccess::PasteLobbyCodeClick()
{
    const std::string pasted = Clipboard::Of(engine()).Text();
    // An empty clipboard leaves a code already typed as it is.
    if (pasted.empty()) return;
    // Set with notification, unlike the clearing at hide, so the code listener rechecks the
    // private-match button.
    if (InputField* field = lobbyCodeInputField.get()) field->SetText(pasted);
}

void UIMultiplayerAccess::SetNickName(const std::string& value)
{
    UserConnectionData* user = UIMultiplayerAccessUser();
    if (!user) return;
    // The limit counts characters, not bytes, so a name in a multi-byte script may be as long as a
    // Latin one. The label follows through the change event.
    user->SetUserName(UIMultiplayerAccessFirstCharacters(value, kNickNameLength));
}

void UIMultiplayerAccess::SetPlayercolor(const Color& color)
{
    if (UserConnectionData* user = UIMultiplayerAccessUser()) user->SetUserColor(color);
}

void UIMultiplayerAccess::SetPlayerRandomAttributes()
{
    // A new identifier each time gives the name generator fresh input. Name and colour both go
    // through the setters, so the popup redraws from their events.
    if (UserConnectionData* user = UIMultiplayerAccessUser()) user->SetUserName(NameGenerator::GetName(Encoding::NewGuid()));
    SetPlayercolor(MultiplayerColors::Random());
    // Counted on the client, not on the popup, and set back to zero at each opening.
    if (ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance) ++client->avatarEditCount;
}

void UIMultiplayerAccess::OnUserAuthenticated()
{
    const ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance;
    // The event alone is not enough: the client must also report the user as authorized.
    if (!client || !client->userSignedAndAuthed()) return;
    UpdateAuthorizedState("success");
    SetStatus("User Authorized");
    // If the region is not known yet the buttons stay off, and OnRegionIsReady turns them on
    // instead; whichever comes second does it.
    if (client->userHasQos) UpdateAccessButtonsState(true);
}

// The error text is dropped; only the mark changes.
void UIMultiplayerAccess::OnUserAuthenticationFailed(const std::string&) { UpdateAuthorizedState("failed"); }

void UIMultiplayerAccess::OnMatchFound(const std::string&, const std::string&, float)
{
    // Progress only: input stays blocked, because the connection's result is still to come.
    engine().log().Info("#UI_Connection OnMatchFound ");
    SetStatus("OnMatchFound");
}

void UIMultiplayerAccess::OnMatchFailed(const std::string& error, float)
{
    engine().log().Info("#UI_Connection OnMatchFailed " + error);
    SetStatus("OnMatchFailed");
    ShowErrorToast("Connection - " + error);
    // Undoes what the join click did, so the player can try again.
    UpdateAccessButtonsState(true);
    BlockUserInput(false);
}

void UIMultiplayerAccess::OnUserConnected()
{
    engine().log().Info("#UI_Connection OnUserConnected ");
    SetStatus("user connected");
    // The car view is no longer needed once connected. Input is deliberately not given back here,
    // unlike in the failure handlers.
    if (RectTransformToViewport* view = rectTransformToViewport.get()) view->UnShow();
}

void UIMultiplayerAccess::OnUserConnectionFailed()
{
    engine().log().Info("#UI_Connection OnUserConnectionFailed ");
    SetStatus("user user connection Failed");
    ShowErrorToast("User connection failed");
    // Returns buttons and input as after a failed match search.
    UpdateAccessButtonsState(true);
    BlockUserInput(false);
}

void UIMultiplayerAccess::OnRegionIsReady(const std::string& regionName, float, float, float, const std::string&)
{
    // The region's name shows even before sign-in is done; only the buttons and the mark wait for
    // both.
    if (Text* label = regionText.get()) label->SetText(regionName);
    if (!SignedWithRegion()) return;
    UpdateAccessButtonsState(true);
    // Sign-in may have finished before this popup was listening, so the mark is set here as well.
    UpdateAuthorizedState("success");
}

void UIMultiplayerAccess::OnRegionNotReady(const std::string&)
{
    const ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance;
    // Once the client has a region result, a later failure neither turns the buttons off nor shows
    // a toast.
    if (client && client->userHasQos) return;
    UpdateAccessButtonsState(false);
    ShowErrorToast("Check your connection");
}

void UIMultiplayerAccess::ShowLobbyError(const std::string&, const std::string& reason)
{
    engine().log().Info("#UI_Connection OnLobbyError");
    // The specific reason goes to the status line, while the toast keeps a general text.
    SetStatus(reason);
    ShowErrorToast("Connection failed");
    UpdateAccessButtonsState(true);
    BlockUserInput(false);
}

void UIMultiplayerAccess::InternetChangeState(bool state)
{
    if (!state) {
        // A placeholder replaces the region's name until OnRegionIsReady writes a new one.
        if (Text* label = regionText.get()) label->SetText("---");
        UpdateAccessButtonsState(false);
        return;
    }
    ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance;
    if (!client) return;
    // The tasks are reset before Init begins the access attempt again. The buttons are not enabled
    // here; they wait for the sign-in and region events that follow.
    client->ResetTasks();
    client->Init();
}

void UIMultiplayerAccess::OnMultiplayerBundleReady(const std::string& bundleId)
{
    // The event carries the id of the pack it concerns, so those for other packs are ignored.
    if (bundleId != kPack) return;
    DetachPackListeners();
    if (GameObject* notice = downloadingMultiBundleInfo.get()) notice->SetActive(false);
    if (ZavSequence* sequence = downloadingMultiBundleSeq.get()) sequence->PauseSequence();
    if (RectTransformToViewport* view = rectTransformToViewport.get()) view->Show();
    // Lets the waiting Initialization routine go on, with the notice and the car view already
    // settled.
    multiplayerBundleReady = true;
}

void UIMultiplayerAccess::OnMultiplayerBundleError(const std::string& bundleId)
{
    if (bundleId != kPack) return;
    // The listeners stay attached and the flag stays false, so a later ready event for this pack
    // still completes the opening.
    ShowErrorToast("Download error");
}

void UIMultiplayerAccess::OnUserNameChanged(const std::string&)
{
    const UserConnectionData* user = UIMultiplayerAccessUser();
    // The stored name is read instead of the argument; the setter stores before it raises, so the
    // two agree.
    if (Text* label = playerNickNameText.get(); label && user) label->SetText(user->userName);
}

void UIMultiplayerAccess::OnUserColorChanged(const Color&) { TintColorImages(); }
