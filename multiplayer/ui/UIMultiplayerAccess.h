// The popup through which the player enters online free drive from the garage scene. While it is open it makes
// sure the pack "multiplayer" is on the device, makes the objects of online play that do not exist yet (the
// network manager, the player's online data, the match client and the match manager), starts the client's
// access attempt (services, anonymous sign-in, region), shows the player's nickname, colour and region, and
// offers quick match (locked below the remote distance) and private match (by a six-character room code).
// Progress goes to the status label, failures to an error toast. While it is open the garage's own cameras are
// off, so only the popup's car view renders the car; closing it turns them back on.
#pragma once

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "ui/navigation/NavPopUp.h"

class Button;
class Canvas;
class ClientMultiplayEntryPoint;
class Image;
class InputField;
class MatchManager;
class RectTransformToViewport;
class Text;
class ZavSequence;

class UIMultiplayerAccess : public NavPopUp {
public:
    static constexpr const char* kPack = "multiplayer";
    static constexpr const char* errorToastFormat = "<sprite=\"SpriteAtlas2\" index=4 color=\"#041119\">{0}";
    static constexpr const char* unlockKmFormat = "Unlock in <b>{0:N2} KM</b>";
    static constexpr std::size_t kNickNameLength = 10;

    // The popup is the navigation's current one (a headless run then keeps to the wall clock).
    static bool IsOpen();
    // Any text that ends in six characters of the base64 alphabet; the match manager checks the code itself.
    static constexpr const char* kLobbyCodePattern = "[a-zA-Z0-9+/]{6}$";
    static bool LobbyCodeMatches(const std::string& text);

    Ref<Text> statusText;
    Ref<GameObject> authenticatingGO;
    Ref<GameObject> authorizedGO;
    Ref<GameObject> notAuthorizedGO;
    Ref<Text> playerNickNameText;
    Ref<Text> regionText;
    std::vector<Ref<Image>> playerColorImages;
    Ref<RectTransformToViewport> rectTransformToViewport;
    Ref<Button> joinMatchButton;
    Ref<GameObject> joinMatchLbl;
    Ref<GameObject> joinMatchLocked;
    Ref<Text> lblJoinMatchUnlockInfo;
    Ref<Button> joinPrivateMatchButton;
    Ref<GameObject> lobbyCodeInput;
    Ref<InputField> lobbyCodeInputField;
    Ref<ZavSequence> lobbyCodeInputInSequence;
    Ref<GameObject> downloadingMultiBundleInfo;
    Ref<ZavSequence> downloadingMultiBundleSeq;
    Ref<GameObject> errorToastCanvas;
    Ref<ZavSequence> errorToastSeq;
    Ref<Text> lblErrorToast;

    ClientMultiplayEntryPoint* clientManager = nullptr;
    MatchManager* matchManager = nullptr;
    bool multiAccessLocked = false;
    bool multiplayerBundleReady = false;
    RoutineHandle initializationCoroutine;

    void JoinMatchClick();
    void JoinPrivateMatchClick();
    void PasteLobbyCodeClick();
    void SetNickName(const std::string& value);
    void SetPlayercolor(const Color& color);
    void SetPlayerRandomAttributes();

    void OnUserAuthenticated();
    void OnUserAuthenticationFailed(const std::string& error);
    void OnMatchFound(const std::string& matchID, const std::string& ip_port, float responseTime);
    void OnMatchFailed(const std::string& error, float responseTime);
    void OnUserConnected();
    void OnUserConnectionFailed();
    void OnRegionIsReady(const std::string& regionName, float averagePingMS, float averagePacketLoss,
                         float responseTime, const std::string& status);
    void OnRegionNotReady(const std::string& reason);
    void ShowLobbyError(const std::string& placement, const std::string& reason);
    void InternetChangeState(bool state);
    void OnMultiplayerBundleReady(const std::string& bundleId);
    void OnMultiplayerBundleError(const std::string& bundleId);
    void OnUserNameChanged(const std::string& value);
    void OnUserColorChanged(const Color& color);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ConfigurePopUp(PopUpCallback callback) override;
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;

private:
    Routine Initialization(PopUpCallback callback);
    void WaitForPack();
    void MakeOnlineObjects();
    void UpdateAuthorizedState(const std::string& status);
    void UpdateAccessButtonsState(bool enable);
    void ShowErrorToast(const std::string& message);
    void SetStatus(const std::string& status);
    void TintColorImages();
    void BlockUserInput(bool blocked);
    bool SignedWithRegion() const;
    bool CodeMatches() const;
    float MetersToUnlock() const;
    float MetersDriven() const;
    void AttachSignIn();
    void DetachSignIn();
    void AttachPackListeners();
    void DetachPackListeners();
    void AttachUserListeners();
    void DetachUserListeners();
    void SwitchGarageCameras(bool on);

    std::vector<Ref<Camera>> garageCamerasOff;
    bool buttonsEnabled = false;   // the last state asked for, kept while the code field's text changes
};
