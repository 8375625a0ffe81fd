// The online HUD's room widgets: the player count and its join and leave tips, the round-trip time, the player
// list with its pooled rows, the room code's copy and share, the emoji picker, and the widgets built into the
// online canvas's slots.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "LabelFit.h"
#include "content/multiplayer/MultiplayerPackContent.h"
#include "content/multiplayer/OnlineRoomContent.h"
#include "content/ui/UiBuild.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/hud/RectTransformMiniMap.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/ui/PrintRTT.h"
#include "multiplayer/ui/ShowNumPlayers.h"
#include "multiplayer/ui/UI_Emoji.h"
#include "multiplayer/ui/UI_EmojisHUD.h"
#include "multiplayer/ui/UI_RoomCode.h"
#include "multiplayer/ui/UI_RoomPlayerItem.h"
#include "multiplayer/ui/UI_RoomPlayers.h"
#include "multiplayer/ui/UI_RoomSettings.h"
#include "platform/asset_packs.h"
#include "platform/clipboard.h"
#include "platform/share.h"
#include "platform/sprite.h"
#include "platform/transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_toolkit.h"
#include "platform/ui_widgets.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "ui/widgets/UIMiniTipBoxController.h"

namespace {
// Stands in for the platform's share sheet: it keeps each request so that a test can read back the
// subject and text.
class RoomWidgetsShareSheet final : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { requests.push_back(request); }
    std::vector<ShareRequest> requests;
};

// Sets up what the room widgets read: the multiplayer pack, the server info and the local player's
// payload. Tests then drive the widgets by making cars join and leave.
class RoomWidgetsTest : public ::testing::Test {
protected:
    // Declared before the harness, which keeps its address. Members are destroyed in reverse
    // order, so the sheet outlives the game.
    RoomWidgetsShareSheet sheet;
    GameHarness game{GameHostParts{.share = &sheet}};
    NetServerInfo serverInfo;
    // The ids of the server calls made by cars from Join, in order of sending.
    std::vector<std::uint32_t> sentCalls;

    RoomWidgetsTest()
    {
        // The pack is built in memory and entered as already loaded, so the widgets find their
        // content without a delivery. This comes before Register.
        auto pack = std::make_shared<AssetBundle>(MultiplayerPackContent::kPack);
        MultiplayerPackContent::BuildPack(*pack, AssetPackContents{.name = MultiplayerPackContent::kPack, .files = {}});
        DeliveryLoader::loadedBundles[MultiplayerPackContent::kPack] = pack;
        MultiplayerPackContent::Register(game.engine());
        NetServerInfo::instance = &serverInfo;
        ClientPayload& payload = game->CreateGameObject("ClientPayload").AddComponent<ClientPayload>();
        payload.userConnectionData = std::make_unique<UserConnectionData>();
        payload.userConnectionData->userName = "Me";
    }
    // The table of loaded bundles is static and would carry this pack into the next test.
    ~RoomWidgetsTest() override { DeliveryLoader::loadedBundles.erase(MultiplayerPackContent::kPack); }

    // A car of the match that has come in: registered and announced.
    NetVehicleController& Join(std::uint64_t id, const std::string& nickName, bool owner = false)
    {
        // The id, owner flag and nickname are filled in before CompleteCarSetUp, because that call
        // announces the car and the widgets take its name and ownership from it.
        NetVehicleController& car = game->CreateGameObject("Car" + std::to_string(id)).AddComponent<NetVehicleController>();
        car.IsOwner = owner;
        car.ownerClientId = id;
        car.mSync_playerNickName = nickName;
        // Takes the place of the network: the call's id is noted, its payload dropped, and true
        // reports it as sent.
        car.sendServerRpc = [this](std::uint32_t call, ByteView) {
            sentCalls.push_back(call);
            return true;
        };
        car.p_car = game->CreateGameObject("Model" + std::to_string(id));
        car.CompleteCarSetUp();
        return car;
    }

    void Leave(NetVehicleController& car)
    {
        // The destruction is carried out during the frame that follows, so the widgets have heard
        // of the departure when this returns.
        game->Destroy(car.gameObject());
        game.frames(1);
    }

    Text& Label(const std::string& name) { return game->CreateGameObject(name).AddComponent<Text>(); }

    // Has the shape of a template builder, so the same function makes the owner's row directly and
    // the other rows through RegisterTemplate.
    static void BuildRow(GameObject& object)
    {
        UI_RoomPlayerItem& row = object.AddComponent<UI_RoomPlayerItem>();
        row.lblPlayerName = object.engine().CreateGameObject("Name", object.transform()).AddComponent<Text>();
    }

    UI_RoomPlayers& PlayerList()
    {
        // The object is inactive while its fields are wired, because an active one would wake the
        // list with empty references. The list is returned still inactive, and the test chooses
        // when to show it.
        GameObject& object = game->CreateGameObject("RoomPlayers");
        object.SetActive(false);
        UI_RoomPlayers& list = object.AddComponent<UI_RoomPlayers>();
        list.lblPlayerCount = Label("Count");
        list.playerListContainer = game->CreateGameObject("List", object.transform());
        GameObject& owner = game->CreateGameObject("Owner", list.playerListContainer->transform());
        BuildRow(owner);
        list.ownerPlayerItem = owner.GetComponent<UI_RoomPlayerItem>();
        // The base row is an instance of a registered template and is kept inactive, so it does
        // not appear as a player.
        game->RegisterTemplate("Row", BuildRow);
        GameObject& base = *game->Instantiate("Row", {.parent = &list.playerListContainer->transform()});
        base.SetActive(false);
        list.otherPlayerItemBase = base.GetComponent<UI_RoomPlayerItem>();
        return list;
    }

    static std::vector<std::string> ShownRows(const UI_RoomPlayers& list)
    {
        // Inactive rows are skipped, so a row waiting for reuse is not counted. The dictionary
        // must exist by now, which is why the first test asserts it before calling this.
        std::vector<std::string> names;
        for (const auto& [client, row] : *list.otherPlayersDict)
            if (row->gameObject().activeSelf()) names.push_back(row->lblPlayerName->text());
        return names;
    }

    FTUEUIMiniTipBox& TipBox()
    {
        // The box has to be the controller's current one for tips to land in it.
        UIMiniTipBoxController& tips = game->CreateGameObject("Tips").AddComponent<UIMiniTipBoxController>();
        FTUEUIMiniTipBox& box = game->CreateGameObject("TipBox").AddComponent<FTUEUIMiniTipBox>();
        box.lbText = game->CreateGameObject("TipText", box.transform()).AddComponent<Text>();
        tips.current = box;
        return box;
    }
};
}  // namespace

TEST_F(RoomWidgetsTest, TheListShowsEveryOtherPlayerAndReusesALeaversRow)
{
    // Three moments of joining are covered: before the list exists, between its activation and its
    // first frame, and after that. The third car could be met twice, by the join event and by the
    // first listing, yet must get a single row.
    Join(1, "Me", true);
    Join(2, "Early");
    UI_RoomPlayers& list = PlayerList();
    list.gameObject().SetActive(true);
    Join(3, "BetweenEnableAndStart");
    game.frames(1);
    ASSERT_TRUE(list.otherPlayersDict);
    EXPECT_EQ(ShownRows(list), (std::vector<std::string>{"Early", "BetweenEnableAndStart"})) << "each once";
    NetVehicleController& leaver = Join(4, "Leaver");
    Join(5, "Fifth");
    // The count includes the local player, while the rows cover the others: five cars, four rows.
    EXPECT_EQ(list.lblPlayerCount->text(), "5");
    EXPECT_EQ(ShownRows(list).size(), 4u);
    EXPECT_EQ(list.ownerPlayerItem->lblPlayerName->text(), "Me (You)");

    // The raw pointer is kept to compare identity later. It stays usable because a leaver's row is
    // switched off, not destroyed.
    UI_RoomPlayerItem* leaversRow = list.otherPlayersDict->at(4).get();
    Leave(leaver);
    EXPECT_EQ(list.lblPlayerCount->text(), "4");
    EXPECT_FALSE(leaversRow->gameObject().activeSelf());
    Join(6, "Next");
    EXPECT_EQ(list.otherPlayersDict->at(6).get(), leaversRow) << "the pooled row comes back";
    EXPECT_TRUE(leaversRow->gameObject().activeSelf());
    // A reused row must take the newcomer's name, or it would still read "Leaver".
    EXPECT_EQ(leaversRow->lblPlayerName->text(), "Next");

    // A rename reaches the owner's row through the payload's change event, and the " (You)" ending
    // is added again.
    ClientPayload::instance->userConnectionData->SetUserName("Renamed");
    EXPECT_EQ(list.ownerPlayerItem->lblPlayerName->text(), "Renamed (You)");
    list.gameObject().SetActive(false);
    ClientPayload::instance->userConnectionData->SetUserName("Hidden");
    EXPECT_EQ(list.ownerPlayerItem->lblPlayerName->text(), "Renamed (You)") << "a hidden list stops listening";
}

TEST_F(RoomWidgetsTest, PeersNamesInRowsAreDrawnAsPlainText)
{
    Join(1, "Me", true);
    UI_RoomPlayers& list = PlayerList();
    list.gameObject().SetActive(true);
    game.frames(1);
    // The name closes a bold tag and opens a huge size, so it would change the row's look if the
    // label read markup.
    Join(2, "</b><size=300>x");
    const Text& name = *list.otherPlayersDict->at(2)->lblPlayerName;
    EXPECT_FALSE(name.supportRichText());
    EXPECT_EQ(name.plainText(), "</b><size=300>x");
}

TEST_F(RoomWidgetsTest, TheCountTurnsTheFullRoomColourAtTheLimitAndTipsShowTheNameAsWritten)
{
    // The tip box is set up before the first car joins, as each join and leave writes a tip into
    // it.
    FTUEUIMiniTipBox& box = TipBox();
    Text& label = Label("Count");
    ShowNumPlayers& count = label.gameObject().AddComponent<ShowNumPlayers>();
    count.standardRoomColor = Color(1, 1, 1, 1);
    count.fullRoomColor = Color(1, 0, 0, 1);
    game.frames(1);
    EXPECT_EQ(label.text(), "0");
    // Ids 1 to 19 make 19 cars, one short of the limit of 20, so the colour must still be the
    // standard one.
    for (std::uint64_t id = 1; id < 20; ++id) Join(id, "P" + std::to_string(id), id == 1);
    EXPECT_EQ(label.text(), "19");
    EXPECT_EQ(label.color(), count.standardRoomColor);
    NetVehicleController& last = Join(20, "Owl042");
    ASSERT_EQ(MultiplayerSettings::instance()->maxNumPlayers, 20);
    EXPECT_EQ(label.text(), "20");
    EXPECT_EQ(label.color(), count.fullRoomColor);
    EXPECT_EQ(RichText::StripTags(box.lbText->text()), "Owl042 joined the game");
    // The exact text is compared as well as the stripped one, to pin that the name passes through
    // EscapePlayerName inside the bold, coloured tags.
    EXPECT_EQ(box.lbText->text(), "<b><color=#FFC400>" + UIMiniTipBoxController::EscapePlayerName("Owl042") +
                                      "</b></color> joined the game");
    EXPECT_TRUE(box.isShowing);
    game.seconds(1.1);
    EXPECT_FALSE(box.isShowing) << "shown for a second";

    // Back to 19 players, the label must return to the standard colour; the change is not one-way.
    Leave(last);
    EXPECT_EQ(label.color(), count.standardRoomColor);
    EXPECT_EQ(RichText::StripTags(box.lbText->text()), "Owl042 left the game");
    // The first name tries to close the tip's own bold tag, the second to end a noparse section. A
    // tag that took effect would vanish from the plain text, so finding the whole name there shows
    // that none did.
    for (const char* name : {"</b><size=300>x", "<noparse></noparse><color=red>y"}) {
        SCOPED_TRACE(name);
        const RichText shown = RichText::Parse(ShowNumPlayers::Tip(name, true));
        EXPECT_EQ(shown.plainText, std::string(name) + " joined the game") << "markup of a name takes no effect";
    }
}

TEST_F(RoomWidgetsTest, TheRoundTripLabelIsRewrittenEverySecondOfGameTime)
{
    EXPECT_EQ(PrintRTT::Line(42), "RTT: 42 ms");
    Text& label = Label("Rtt");
    label.SetText("before");
    label.gameObject().AddComponent<PrintRTT>();
    // At 0.9 seconds the first interval has not ended, so the label keeps its old text: nothing is
    // written at the start. The next 0.2 seconds bring the total to 1.1 and the first rewrite.
    game.seconds(0.9);
    EXPECT_EQ(label.text(), "before");
    game.seconds(0.2);
    EXPECT_EQ(label.text(), "RTT: 0 ms") << "no transport yet: nothing measured";
    label.SetText("again");
    // With the time scale at zero, two seconds of frames add no game time, so the next rewrite
    // does not come.
    game.SetTimeScale(0.0f);
    game.seconds(2.0);
    EXPECT_EQ(label.text(), "again") << "game time, not the wall clock";
}

TEST_F(RoomWidgetsTest, TheRoomCodeIsShownCopiedAndSharedWithTheInvitation)
{
    Text& banner = Label("Banner");
    GameObject& settingsObject = game->CreateGameObject("RoomSettings");
    UI_RoomSettings& settings = settingsObject.AddComponent<UI_RoomSettings>();
    settings.lobbyCodeText = Label("Code");
    settings.btnCopy = game->CreateGameObject("Copy").AddComponent<Button>();
    settings.btnShare = game->CreateGameObject("Share").AddComponent<Button>();
    int stale = 0;
    // This listener is added before the widget's first frame, so it is there when the widget wires
    // the button. The count staying at 0 shows that the widget clears the click list first.
    settings.btnCopy->onClick.Add(EventKey::Explicit(&stale), [&] { ++stale; });
    banner.gameObject().AddComponent<UI_RoomCode>().lblRoomCode = banner;
    game.frames(1);

    settings.btnShare->onClick.Raise();
    ASSERT_EQ(sheet.requests.size(), 1u);
    EXPECT_EQ(sheet.requests[0].subject, "Torvane Room Code");
    EXPECT_EQ(sheet.requests[0].text, "Torvane - Join me with this Code! ") << "no code yet: nothing after the text";

    // The field and the event are set separately here: the event tells widgets that are listening,
    // and the field is what a widget can read later.
    serverInfo.serverCode = "ABC123XYZ";
    serverInfo.OnServerCodeUpdate.Raise("ABC123XYZ");
    EXPECT_EQ(banner.text(), "ABC123XYZ");
    EXPECT_EQ(settings.lobbyCodeText->text(), "ABC123XYZ");
    settings.btnCopy->onClick.Raise();
    EXPECT_EQ(Clipboard::Of(game.engine()).Text(), "ABC123XYZ");
    EXPECT_EQ(stale, 0) << "the button's earlier listeners were replaced";
    settings.btnShare->onClick.Raise();
    ASSERT_EQ(sheet.requests.size(), 2u);
    EXPECT_EQ(sheet.requests[1].text, "Torvane - Join me with this Code! ABC123XYZ");

    banner.gameObject().SetActive(false);
    // Only the event is raised and serverCode keeps its old value. The banner therefore shows
    // ABC123XYZ when it returns: on being shown it reads the field and does not replay the missed
    // event.
    serverInfo.OnServerCodeUpdate.Raise("NEWCODE12");
    EXPECT_EQ(banner.text(), "ABC123XYZ") << "a hidden banner stops listening";
    banner.gameObject().SetActive(true);
    EXPECT_EQ(banner.text(), "ABC123XYZ") << "shown again: the current code";
}

TEST_F(RoomWidgetsTest, OnlineCanvasSlotsGetTheirWidgetsAndEveryLabelFits)
{
    UiSystem& ui = InstallHeadlessUi(game.engine());
    SceneUiRoot root = BuildSceneUiRoot(game.engine(), "OnlineCanvas", UiScaling::WithScreenSize);
    // The two corners are fractions of the parent, so the player count, from 0.44 to 0.5, gets six
    // hundredths of the canvas's width at any screen size.
    const auto slot = [&](const char* name, Vector2 min, Vector2 max, Transform& parent) -> GameObject& {
        GameObject& object = game->CreateGameObject(name, parent);
        Span(object, min, max);
        return object;
    };
    Transform& canvas = root.object.transform();
    slot(OnlineRoomContent::kPlayerCountSlot, {0.44f, 0.92f}, {0.5f, 0.98f}, canvas);
    slot(OnlineRoomContent::kRttSlot, {0.01f, 0.01f}, {0.12f, 0.05f}, canvas);
    slot(OnlineRoomContent::kPlayerListSlot, {0.8f, 0.3f}, {0.99f, 0.9f}, canvas);
    slot(OnlineRoomContent::kEmojiSlot, {0.93f, 0.16f}, {0.99f, 0.26f}, canvas);
    slot(OnlineRoomContent::kMiniMapSlot, {0.01f, 0.62f}, {0.17f, 0.9f}, canvas);
    GameObject& banner = slot("RoomCodeBanner", {0.4f, 0.8f}, {0.6f, 0.9f}, canvas);
    // This slot sits inside the banner and not directly under the canvas, so Fill has to find
    // slots at a deeper level too.
    slot(OnlineRoomContent::kRoomCodeLabelSlot, {0.1f, 0.1f}, {0.9f, 0.5f}, banner.transform());
    // W is among the widest letters, so nine of them test the label's width. The code is set
    // before Fill because the label is expected to show it as soon as it wakes.
    serverInfo.serverCode = "WWWWWWWWW";
    game.frames(1);
    OnlineRoomContent::Fill(root.object);
    EXPECT_FALSE(game->log().Contains("The online canvas has no"));
    const Transform* code = canvas.Find("RoomCodeBanner/RoomCodeLabelSlot/RoomCodeLabel");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->gameObject().GetComponent<Text>()->text(), "WWWWWWWWW") << "each widget wakes wired";

    Join(1, "Me", true);
    // Nineteen others and the owner fill the room to 20, each with a wide ten-letter name, the
    // hardest case for the list.
    for (std::uint64_t id = 2; id <= 20; ++id) Join(id, "WWWWWWWWWW");
    // More than a second passes so that the round-trip label has made its first rewrite and is
    // measured with real text.
    game.seconds(1.1);
    const Transform* group = canvas.Find(std::string(OnlineRoomContent::kEmojiSlot) + "/EmojiGroup");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->childCount(), 8);
    // The cells are named from 1 while children are indexed from 0, so child 0 is Emoji_1.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(group->GetChild(i)->gameObject().name(), "Emoji_" + std::to_string(i + 1));
    EXPECT_TRUE(root.object.GetComponentInChildren<RectTransformMiniMap>(true)->m_rect);
    const UI_RoomPlayers* players = root.object.GetComponentInChildren<UI_RoomPlayers>(true);
    ASSERT_TRUE(players);
    EXPECT_EQ(ShownRows(*players).size(), 19u);
    EXPECT_EQ(players->ownerPlayerItem->lblPlayerName->text(), "Me (You)");
    EXPECT_EQ(players->lblPlayerCount->text(), "20");
    for (const char* name : {OnlineRoomContent::kCopyButton, OnlineRoomContent::kShareButton,
                             OnlineRoomContent::kEmojiGroupButton})
        EXPECT_TRUE(canvas.Find(name) || root.object.GetComponentInChildren<UI_RoomSettings>(true)) << name;

    // The picker is opened first so that the labels are measured with the emoji group showing.
    root.object.GetComponentInChildren<UI_EmojisHUD>(true)->EmojiGroupClicked();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(width);
        // An empty description means no label overflows; otherwise the failure text describes
        // those that do.
        EXPECT_EQ(Describe(FindOverflowingLabels(game.engine(), ui, width, height)), "");
    }

    // A canvas without slots is not an error: Fill logs each widget it has no place for and
    // returns.
    GameObject& bare = game->CreateGameObject("BareCanvas");
    bare.AddComponent<RectTransform>();
    OnlineRoomContent::Fill(bare);
    EXPECT_TRUE(game->log().Contains("The online canvas has no EmojiSlot; its widget is left out"));
}

TEST_F(RoomWidgetsTest, TheEmojiPickerSendsTheChosenEmojiThroughTheLocalCarAndCloses)
{
    GameObject& pickerObject = game->CreateGameObject("Emojis");
    // Kept inactive until the picker, its group and the cell are wired to each other.
    pickerObject.SetActive(false);
    UI_EmojisHUD& picker = pickerObject.AddComponent<UI_EmojisHUD>();
    picker.emojiGroup = game->CreateGameObject("Group", pickerObject.transform());
    picker.spriteImage = game->CreateGameObject("Toggle").AddComponent<Image>();
    // One 4 by 4 texture is cut into separate 2 by 2 pieces, giving distinct sprites that the
    // toggle's image can be told apart by.
    auto texture = std::make_shared<Texture2D>(4, 4);
    picker.emojiSprite = Sprite::Create(texture, {0, 0, 2, 2});
    picker.closeSprite = Sprite::Create(texture, {2, 0, 2, 2});
    GameObject& cell = game->CreateGameObject("Emoji_3", picker.emojiGroup->transform());
    Image& face = cell.AddComponent<Image>();
    face.SetSprite(Sprite::Create(texture, {0, 2, 2, 2}));
    // The log line expected below uses this sprite name, not the cell's object name Emoji_3.
    face.sprite()->SetName("wink");
    Button& button = cell.AddComponent<Button>();
    UI_Emoji& emoji = cell.AddComponent<UI_Emoji>();
    emoji.uiEmojisHud = picker;
    emoji.emoji = face;
    pickerObject.SetActive(true);
    game.frames(1);
    EXPECT_FALSE(picker.emojiGroup->activeSelf()) << "closed when the picker shows";

    picker.EmojiGroupClicked();
    EXPECT_TRUE(picker.emojiGroup->activeSelf());
    EXPECT_EQ(picker.spriteImage->sprite(), picker.closeSprite);
    // The group is at half size right after the press and grows to full size. The check after 0.6
    // seconds is looser because it reads the end of an animation.
    EXPECT_NEAR(picker.emojiGroup->transform().localScale().x, 0.5f, 1e-4f);
    game.seconds(0.6);
    EXPECT_NEAR(picker.emojiGroup->transform().localScale().x, 1.0f, 1e-3f);
    picker.EmojiGroupClicked();
    EXPECT_FALSE(picker.emojiGroup->activeSelf()) << "the second press closes it";
    EXPECT_EQ(picker.spriteImage->sprite(), picker.emojiSprite);

    picker.EmojiGroupClicked();
    // The click goes through the button, so this also covers the cell's own wiring to the picker.
    button.onClick.Raise();
    EXPECT_TRUE(game->log().Contains("EmojiIndexClicked wink"));
    EXPECT_TRUE(sentCalls.empty()) << "no local car: the picker only closes";
    EXPECT_FALSE(picker.emojiGroup->activeSelf());

    Join(1, "Me", true);
    // Joining may itself send calls, so the record is emptied and the check below sees just what
    // the click sent.
    sentCalls.clear();
    picker.EmojiGroupClicked();
    button.onClick.Raise();
    // One click sends exactly one call, now that a car owned by this player exists to carry it.
    EXPECT_EQ(sentCalls, (std::vector<std::uint32_t>{NetCarCall::SendChatEmoji_ServerRpc}));
    EXPECT_FALSE(picker.emojiGroup->activeSelf());
    EXPECT_EQ(picker.spriteImage->sprite(), picker.emojiSprite);
}
