// The online entry popup as the garage scene builds it, in English: every label fits with the longest texts it
// is given, the code field and its paste button are wired, and the error toast's icon is a sprite the rich text
// finds; names and statuses show their markup as written.
#include "HomeFixture.h"

#include <algorithm>

#include "LabelFit.h"
#include "content/ui/IconAtlas.h"
#include "multiplayer/ui/RectTransformToViewport.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/camera.h"
#include "platform/ui_graphics.h"
#include "platform/clipboard.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"
#include "platform/ui_toolkit.h"
#include "platform/ui_widgets.h"

namespace {
// Opens the online entry popup through the garage's navigation, the way the home screen does, and
// checks it from outside through the popup's public fields and the scene's buttons. Open shows the
// home page, asks for the popup and lets a second pass before handing it back, so each test starts
// from a settled page. Pressable then finds a button by object name, and raising its click runs
// whatever the template wired to it. The tests share no popup: each opens its own.
struct MultiplayerAccessPopup : HomeCards {
    UIMultiplayerAccess& Open()
    {
        ShowHome();
        navigation->ShowPopUp<UIMultiplayerAccess>();
        game->seconds(1.0);
        auto* popup = dynamic_cast<UIMultiplayerAccess*>(navigation->GetCurrentPopUp());
        EXPECT_NE(popup, nullptr) << "made from its template";
        return *popup;
    }
    Button& Pressable(const char* name)
    {
        GameObject* object = engine().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Button>();
    }
};
}  // namespace

TEST_F(MultiplayerAccessPopup, TheLongestTextsFitAtBothScreenSizes)
{
    UIMultiplayerAccess& popup = Open();
    // The code field is closed when the popup opens, so its panel and the download notice are
    // switched on by hand to be measured along with the rest.
    popup.lobbyCodeInput->SetActive(true);
    popup.downloadingMultiBundleInfo->SetActive(true);
    popup.statusText->SetText("user user connection Failed");
    popup.regionText->SetText("asia-northeast1");
    popup.playerNickNameText->SetText("WWWWWWWWWW");
    popup.lblJoinMatchUnlockInfo->SetText("Unlock in <b>1,000.00 KM</b>");
    popup.joinMatchLocked->SetActive(true);
    popup.lobbyCodeInputField->SetText("WWWWWWWWWWWWWWWW");   // cut to the limit
    popup.lblErrorToast->SetText(std::string("<sprite=\"SpriteAtlas2\" index=4 color=\"#041119\">") + "Check your connection");
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(width);
        std::vector<LabelOverflow> found = FindOverflowingLabels(engine(), *UiSystem::Of(engine()), width, height);
        // The search covers the whole canvas, so overflows whose path lies outside this popup are
        // dropped.
        std::erase_if(found, [](const LabelOverflow& label) { return label.path.find("UIMultiplayerAccess") == std::string::npos; });
        EXPECT_TRUE(found.empty()) << Describe(found);
    }
    for (const Text* label : engine().FindObjectsOfType<Text>()) {
        if (label->isActiveAndEnabled()) {
            // A label still holding "str_" shows a text key instead of its English text, as
            // "str_driveit" would for "DRIVE IT". This check takes in the active labels of the
            // whole scene.
            EXPECT_EQ(label->text().find("str_"), std::string::npos) << label->text();
        }
    }
}

TEST_F(MultiplayerAccessPopup, PrivateMatchShowsTheCodeFieldAndPasteFillsIt)
{
    UIMultiplayerAccess& popup = Open();
    EXPECT_TRUE(UIMultiplayerAccess::IsOpen());
    EXPECT_FALSE(popup.lobbyCodeInput->activeSelf());
    Pressable("JoinPrivateMatchButton").onClick.Raise();
    EXPECT_TRUE(popup.lobbyCodeInput->activeSelf());
    Clipboard::Of(engine()).SetText("K7QX2M");
    Pressable("PasteLobbyCodeButton").onClick.Raise();
    EXPECT_EQ(popup.lobbyCodeInputField->text(), "K7QX2M");
    Pressable("MultiplayerAccessCloseButton").onClick.Raise();
    game->seconds(1.0);
    EXPECT_FALSE(UIMultiplayerAccess::IsOpen());
    // Closing also folds the code field away, so the page does not keep it open behind the closed
    // popup.
    EXPECT_FALSE(popup.lobbyCodeInput->activeSelf());
}

TEST_F(MultiplayerAccessPopup, TheToastsIconIsTheWarningSignOfTheSecondInlineSet)
{
    UIMultiplayerAccess& popup = Open();
    ASSERT_TRUE(popup.lblErrorToast);
    // The sprites are registered before the load, which asks for the set by the same name as the
    // toast's markup; index 4 there is Find(4) here.
    IconAtlas::RegisterInlineSprites(engine());
    const auto sprites = Resources::Of(engine()).Load<SpriteAsset>("SpriteAtlas2");
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->Find(4), IconAtlas::Of(engine()).Get(Icon::Warning).get());
}

TEST_F(MultiplayerAccessPopup, NamesAndStatusTextsShowAsWritten)
{
    UIMultiplayerAccess& popup = Open();
    for (const Ref<Text>& label : {popup.playerNickNameText, popup.regionText, popup.statusText}) {
        // If the label read this as markup, the two tags would vanish from the plain text and only
        // "x" would remain.
        label->SetText("</b><size=300>x");
        EXPECT_EQ(label->plainText(), "</b><size=300>x");
    }
}

TEST_F(MultiplayerAccessPopup, TheCarViewShowsTheCamerasPictureInTheFrame)
{
    UIMultiplayerAccess& popup = Open();
    ASSERT_TRUE(popup.rectTransformToViewport);
    RectTransformToViewport& view = *popup.rectTransformToViewport;
    ASSERT_TRUE(view.camera && view.picture);
    EXPECT_FALSE(view.picture->enabled()) << "hidden while the online pack loads";
    // Calling the handler directly stands in for the pack's arrival, so no download is needed.
    popup.OnMultiplayerBundleReady(UIMultiplayerAccess::kPack);
    EXPECT_TRUE(view.camera->enabled());
    EXPECT_TRUE(view.picture->enabled());
    EXPECT_NE(view.camera->targetTexture(), nullptr);
    EXPECT_EQ(view.picture->texture(), view.camera->targetTexture());
    EXPECT_GT(view.camera->rect().width, 0.0f);
    // The picture must sample the same part of the texture that the camera draws into; with
    // differing x or width the frame would show an empty strip or cut the car off.
    EXPECT_EQ(view.picture->uvRect().x, view.camera->rect().x);
    EXPECT_EQ(view.picture->uvRect().width, view.camera->rect().width);
    const Vector3 spot = view.camera->transform().position();   // on the garage's display spot, not the page's
    EXPECT_NEAR(spot.x, 4.2f, 1e-3f);
    EXPECT_NEAR(spot.y, 1.5f, 1e-3f);
    EXPECT_NEAR(spot.z, 5.4f, 1e-3f);
}
