// The online entry popup on a small hand-made popup over the scripted online services: the distance lock, the
// private-match code gate, the pack wait, the status and toast of each failure, the nickname cut, the paste into
// the code field, and the garage cameras while it shows.
#include <gtest/gtest.h>

#include "MatchClientRig.h"
#include "frame/RemoteConfig.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/garagescene/GarageCamera.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/camera.h"
#include "platform/clipboard.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {

// Builds the full text expected in the toast, since the popup puts this icon tag before its
// messages and text() returns the tag too. Where the message alone matters, a test reads
// plainText() instead.
std::string Toast(const std::string& message) { return "<sprite=\"SpriteAtlas2\" index=4 color=\"#041119\">" + message; }

// Sets up the config, profile and garage camera first and the popup last, then lets tests call its
// click handlers or raise the service events by hand and read the widgets. The raw pointers refer
// to objects that live in the rig's scene, so they must not be used once it is gone. A test that
// needs the pack or a distance lock arranges it before Show.
struct AccessPopup : testing::Test {
    MatchClientRig rig;
    PlayerInfo_DAO profile;
    UIMultiplayerAccess* popup = nullptr;
    Button* join = nullptr;
    Button* joinPrivate = nullptr;
    InputField* code = nullptr;
    Text* status = nullptr;
    Text* toast = nullptr;
    Text* unlock = nullptr;
    Text* nickname = nullptr;
    Camera* garageLens = nullptr;

    void SetUp() override
    {
        IPLocationUtil::userCountry = "Germany";
        auto& config = rig.game.Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        rig.game.Spawn<ManagerPlayerData>().GetDefaultPlayerInfo().playerPersistentData = &profile;
        GameObject& garage = rig.game->CreateGameObject("Main Camera");
        garage.AddComponent<GarageCamera>();
        // The Camera is on a child of the GarageCamera object, so the camera test also shows that
        // switching off reaches below the parent.
        garageLens = &rig.game->CreateGameObject("Lens", garage.transform()).AddComponent<Camera>();
        BuildPopup();
    }
    // The bundle table is static and outlives the fixture. Without this erase a later test in the
    // same process would start with the pack loaded, and the missing-pack test would have nothing
    // to wait for.
    void TearDown() override { DeliveryLoader::loadedBundles.erase(UIMultiplayerAccess::kPack); }

    template <class T>
    T& Child(GameObject& parent, const std::string& name)
    {
        return rig.game->CreateGameObject(name, parent.transform()).AddComponent<T>();
    }
    void BuildPopup()
    {
        GameObject& root = rig.game->CreateGameObject("UIMultiplayerAccess");
        // The root stays inactive while the references are assigned. Activating it at the end and
        // running one frame starts the popup with its wiring complete.
        root.SetActive(false);
        popup = &root.AddComponent<UIMultiplayerAccess>();
        popup->statusText = status = &Child<Text>(root, "Status");
        popup->playerNickNameText = nickname = &Child<Text>(root, "NickName");
        popup->regionText = &Child<Text>(root, "Region");
        for (const char* mark : {"Authenticating", "Authorized", "NotAuthorized"}) rig.game->CreateGameObject(mark, root.transform());
        popup->authenticatingGO = root.transform().Find("Authenticating")->gameObject();
        popup->authorizedGO = root.transform().Find("Authorized")->gameObject();
        popup->notAuthorizedGO = root.transform().Find("NotAuthorized")->gameObject();
        popup->joinMatchButton = join = &Child<Button>(root, "JoinMatchButton");
        // The label and the lock are both children of the join button and are shown in turn: a
        // locked button shows the lock and hides the label.
        popup->joinMatchLbl = rig.game->CreateGameObject("Label", join->transform());
        popup->joinMatchLocked = rig.game->CreateGameObject("Locked", join->transform());
        popup->lblJoinMatchUnlockInfo = unlock = &Child<Text>(*popup->joinMatchLocked, "UnlockInfo");
        popup->joinPrivateMatchButton = joinPrivate = &Child<Button>(root, "JoinPrivateMatchButton");
        GameObject& codeRow = rig.game->CreateGameObject("LobbyCode", root.transform());
        popup->lobbyCodeInput = codeRow;
        popup->lobbyCodeInputField = code = &Child<InputField>(codeRow, "LobbyCodeField");
        // Hidden at the start, because the first press on private match reveals the code field and
        // does not yet join.
        codeRow.SetActive(false);
        popup->downloadingMultiBundleInfo = rig.game->CreateGameObject("DownloadingNotice", root.transform());
        GameObject& toastCanvas = rig.game->CreateGameObject("ErrorToast", root.transform());
        toast = &Child<Text>(toastCanvas, "Message");
        popup->errorToastCanvas = toastCanvas;
        root.SetActive(true);
        rig.game.frames(1);
    }
    // The stored bundle is null, so it is the presence of the key that counts as loaded. No event
    // is raised here; a test with a popup already waiting must raise OnMSBundleReady itself.
    void MarkPackLoaded() { DeliveryLoader::loadedBundles[UIMultiplayerAccess::kPack] = nullptr; }
    // Shown as the navigation shows it, then frames until signed in with a region.
    void Show(int frames = 12)
    {
        popup->SetUp(nullptr);
        popup->PostShow(nullptr);
        rig.game.frames(frames);
    }
    // The lock holds while the driven metres are below the threshold, as with 4999 against 5000.
    // Call this before Show; to change it for an open popup, hide and show it again.
    void Lock(int metersToUnlock, float driven)
    {
        RemoteConfig::instance()->inGameData->abtest_multiplayer.multiplayer.meters_to_unlock = metersToUnlock;
        profile.SetTotalMetersDriven(driven);
    }
};

}  // namespace

TEST_F(AccessPopup, OneMetreShortLocksQuickMatchOnlyAndPrivateMatchJoinsByAnUnanchoredCode)
{
    MarkPackLoaded();
    // 1235500 - 1000 leaves 1234500 metres, which is 1,234.50 km with a thousands separator and
    // two decimals.
    Lock(1235500, 1000.0f);
    Show();
    EXPECT_EQ(unlock->text(), "Unlock in <b>1,234.50 KM</b>");
    popup->PreHide(nullptr);
    Lock(5000, 4999.0f);
    Show();
    // Sign-in and region must be complete here, or the join button could be off for that reason
    // and the lock would go untested.
    ASSERT_TRUE(ClientMultiplayEntryPoint::instance && ClientMultiplayEntryPoint::instance->userHasQos);
    EXPECT_FALSE(join->interactable());
    EXPECT_TRUE(popup->joinMatchLocked->activeSelf());
    EXPECT_FALSE(popup->joinMatchLbl->activeSelf());
    // One metre left is 0.001 km and rounds to 0.00, yet the button stays locked, so the gate
    // compares metres and not the displayed figure.
    EXPECT_EQ(unlock->text(), "Unlock in <b>0.00 KM</b>");
    EXPECT_TRUE(popup->authorizedGO->activeSelf());
    EXPECT_FALSE(popup->authenticatingGO->activeSelf());
    // A direct call bypasses the disabled button, so this shows that the handler checks the lock
    // itself.
    popup->JoinMatchClick();
    EXPECT_FALSE(rig.Raised("OnQuickMatch"));
    EXPECT_NE(status->text(), "Searching Match...");

    EXPECT_TRUE(joinPrivate->interactable());
    popup->JoinPrivateMatchClick();   // the first press only shows the code field
    EXPECT_TRUE(popup->lobbyCodeInput->activeSelf());
    struct Case { const char* text; bool enabled; };
    // Empty, five-character and eight-character texts keep the button off, while both
    // nine-character texts turn it on. The first of those shows that lower case, '-', '/' and '+'
    // do not bar a code.
    for (const Case& c : {Case{"", false}, Case{"AB3DE", false}, Case{"ab-c/d+12", true}, Case{"abc/d+1-", false}, Case{"A1B2C3D4E", true}}) {
        SCOPED_TRACE(c.text);
        code->SetText(c.text);
        EXPECT_EQ(joinPrivate->interactable(), c.enabled);
    }
    code->SetText("AB3DE");
    // The handler refuses a bad code by itself too: no lobby error is raised, because no join is
    // attempted.
    popup->JoinPrivateMatchClick();
    EXPECT_FALSE(rig.Raised("OnLobbyError"));
    code->SetText("A1B2C3D4E");
    // This code passes the format check, so the failure comes from the lobby join, and the button
    // must return for another try.
    popup->JoinPrivateMatchClick();
    EXPECT_TRUE(rig.Raised("OnLobbyError join Code error"));
    EXPECT_EQ(status->text(), "Code error");
    EXPECT_EQ(toast->text(), Toast("Connection failed"));
    EXPECT_TRUE(joinPrivate->interactable());
}

TEST_F(AccessPopup, EachFailedStepTellsItsStatusAndToastAndGivesTheButtonsBack)
{
    MarkPackLoaded();
    Show();
    struct Case { std::function<void()> raise; const char* status; const char* toast; };
    // A match failure carries its reason into the toast after "Connection - ", and the 60 seconds
    // are not shown. The user connection event has no arguments, so its texts are fixed.
    const Case cases[] = {
        {[] { ClientMultiplayEntryPoint::MatchFailed.Raise("Timeout", 60.0f); }, "OnMatchFailed", "Connection - Timeout"},
        {[] { ClientMultiplayEntryPoint::UserConnectionFailed.Raise(); }, "user user connection Failed",
         "User connection failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Starting a search turns the join button off before each failure. Without that step the
        // later checks would pass even if the failure handler never restored it.
        popup->JoinMatchClick();
        EXPECT_EQ(status->text(), "Searching Match...");
        EXPECT_FALSE(join->interactable());
        c.raise();
        EXPECT_EQ(status->text(), c.status);
        EXPECT_EQ(toast->text(), Toast(c.toast));
        EXPECT_TRUE(join->interactable());
        EXPECT_TRUE(joinPrivate->interactable());
    }
    ClientMultiplayEntryPoint::MatchFailed.Raise("</b><size=300>x", 1.0f);   // an error text shows as written
    // plainText() leaves out markup, so the tags in the error survive here only because they were
    // treated as ordinary characters.
    EXPECT_EQ(toast->plainText(), "Connection - </b><size=300>x");
    ClientMultiplayEntryPoint::MatchFound.Raise("match-1", "127.0.0.1:7777", 1.0f);
    EXPECT_EQ(status->text(), "OnMatchFound");
    EXPECT_TRUE(rig.Logged("#UI_Connection OnMatchFound "));
}

TEST_F(AccessPopup, RegionEventsOnceTheRegionIsKnownNeverTurnTheButtonsOff)
{
    MarkPackLoaded();
    Show();
    ASSERT_TRUE(join->interactable());
    // These reasons arrive after the region is known. The buttons must stay on and the toast
    // empty, so a late event neither blocks a ready player nor reports an error.
    for (const char* reason : {"no_internet", "init_services", "no_regions"}) ClientMultiplayEntryPoint::RegionNotReady.Raise(reason);
    EXPECT_TRUE(join->interactable());
    EXPECT_TRUE(joinPrivate->interactable());
    EXPECT_EQ(toast->text(), "");
}

TEST_F(AccessPopup, WithThePackMissingTheButtonsWaitForItAndADownloadErrorOnlyShowsAToast)
{
    // The loader must exist before Show, since the popup queues its request for the pack there.
    auto& loader = rig.game.Spawn<ManagerMegaskinsLoader>();
    Show();
    EXPECT_FALSE(join->interactable());
    EXPECT_FALSE(joinPrivate->interactable());
    EXPECT_TRUE(popup->downloadingMultiBundleInfo->activeSelf());
    EXPECT_EQ(loader.PendingBundles().front(), UIMultiplayerAccess::kPack);
    // An error does not end the wait: the toast appears, but the buttons stay off and sign-in does
    // not begin.
    loader.OnMSBundleError.Raise(UIMultiplayerAccess::kPack);
    rig.game.frames(12);
    EXPECT_EQ(toast->text(), Toast("Download error"));
    EXPECT_FALSE(join->interactable());
    EXPECT_EQ(ClientMultiplayEntryPoint::instance, nullptr) << "still waiting for the pack";

    loader.OnMSBundleReady.Raise("megaskin_car_015");   // another pack changes nothing
    rig.game.frames(3);
    EXPECT_TRUE(popup->downloadingMultiBundleInfo->activeSelf());
    // The table entry is made before the event, so a handler that looks the pack up on being told
    // finds it.
    MarkPackLoaded();
    loader.OnMSBundleReady.Raise(UIMultiplayerAccess::kPack);
    // Sign-in starts only now that the pack is ready, so it needs as many frames as a normal Show.
    rig.game.frames(12);
    EXPECT_FALSE(popup->downloadingMultiBundleInfo->activeSelf());
    EXPECT_TRUE(join->interactable());
    EXPECT_TRUE(joinPrivate->interactable());
}

TEST_F(AccessPopup, NicknameKeepsItsFirstTenCharactersAndTheLabelFollows)
{
    MarkPackLoaded();
    Show();
    struct Case { const char* typed; const char* stored; };
    // The limit counts characters, not bytes. The first ten of the accented name take 14 bytes in
    // UTF-8, and a cut at ten bytes would leave just "Zoë_Ünï". A shorter name is kept whole.
    for (const Case& c : {Case{"Speedster12345", "Speedster1"}, Case{"Zoë_Ünïcødé_x", "Zoë_Ünïcød"}, Case{"Owl", "Owl"}}) {
        SCOPED_TRACE(c.typed);
        popup->SetNickName(c.typed);
        EXPECT_EQ(rig.User().userName, c.stored);
        EXPECT_EQ(nickname->text(), c.stored);
    }
}

TEST_F(AccessPopup, PasteFillsOnlyTheCodeFieldAndAnEmptyClipboardChangesNothing)
{
    MarkPackLoaded();
    Show();
    popup->JoinPrivateMatchClick();
    code->SetText("K7QX2M");
    // Nothing has been put on the clipboard yet, so the typed code must survive and not be
    // replaced by an empty text.
    popup->PasteLobbyCodeClick();
    EXPECT_EQ(code->text(), "K7QX2M");
    Clipboard::Of(rig.game.engine()).SetText("A1B2C3D4E");
    const std::string name = rig.User().userName;
    popup->PasteLobbyCodeClick();
    EXPECT_EQ(code->text(), "A1B2C3D4E");
    // Pasted text passes through the same check as typed text, so a valid code enables the button
    // with no further edit.
    EXPECT_TRUE(joinPrivate->interactable());
    EXPECT_EQ(rig.User().userName, name);
}

TEST_F(AccessPopup, GarageCamerasAreOffWhileItShowsAndAReopenStartsAgain)
{
    MarkPackLoaded();
    Show();
    EXPECT_FALSE(garageLens->enabled());
    // The count belongs to the current entry point. It reads 1 here and 0 after the reopen, which
    // shows that the second showing does not carry the edits over.
    popup->SetPlayerRandomAttributes();
    EXPECT_EQ(ClientMultiplayEntryPoint::instance->avatarEditCount, 1);
    popup->JoinPrivateMatchClick();
    code->SetText("K7QX2M");
    // Hiding undoes what the showing changed: the garage camera comes back on, the code row is
    // hidden and its text cleared.
    popup->PreHide(nullptr);
    EXPECT_TRUE(garageLens->enabled());
    EXPECT_FALSE(popup->lobbyCodeInput->activeSelf());
    EXPECT_EQ(code->text(), "");
    Show();
    EXPECT_FALSE(garageLens->enabled());
    EXPECT_EQ(ClientMultiplayEntryPoint::instance->avatarEditCount, 0);
    EXPECT_TRUE(join->interactable()) << "signed in and with a region from the first showing";
}
