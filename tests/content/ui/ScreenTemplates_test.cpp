// Every screen, popup, toast and HUD the content builds, each laid out on the game's scaled interface root at the
// three screen sizes it is checked at: no image element shows a flat face where a picture or an icon belongs, no
// label whose text is set is wider than its rectangle, and no element lies on top of a sibling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "LabelFit.h"
#include "content/Content.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "actionphase/hud/UIHUD.h"
#include "actionphase/hud/UIPreChallenge.h"
#include "frame/GameHost.h"
#include "frame/LocalizationItem.h"
#include "frame/LocalizationManager.h"
#include "platform/localisation.h"
#include "platform/sprite.h"
#include "platform/ui_text.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
constexpr std::pair<int, int> kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// Templates of the interface: screens and popups, toasts, the HUD and the workshop's item icons.
bool IsInterfaceTemplate(const std::string& name)
{
    for (const char* mark : {"P_UI_", "ActionPhaseUI", "Toast", "Icon", "Card", "Popup", "PopUp"}) {
        if (name.find(mark) != std::string::npos) return true;
    }
    return false;
}

std::string PathOf(const Transform& transform)
{
    const std::string& name = transform.gameObject().name();
    return transform.parent() ? PathOf(*transform.parent()) + "/" + name : name;
}

bool SpansItsParent(const RectTransform& rect)
{
    return rect.anchorMin() == Vector2{0.0f, 0.0f} && rect.anchorMax() == Vector2{1.0f, 1.0f};
}

// A visible image without a picture, or with the plain face at the size and shape of an icon (an overlay over
// the whole of its parent is no picture's place).
std::vector<std::string> FlatFaces(Engine& engine)
{
    const std::shared_ptr<Sprite>& plain = IconAtlas::Of(engine).Get(UiShape::Plain);
    std::vector<std::string> found;
    for (const Image* image : engine.FindObjectsOfType<Image>()) {
        if (!image->isActiveAndEnabled() || image->color().a <= 0.0f) continue;
        const RectTransform* rect = image->rectTransform();
        const Rect area = rect ? rect->rect() : Rect{};
        const bool iconShaped = area.width > 0.0f && area.height > 0.0f && area.width < 400.0f &&
                                area.height < 400.0f && area.width < 2.0f * area.height && area.height < 2.0f * area.width;
        if (!image->sprite()) found.push_back(PathOf(image->transform()) + " has no sprite");
        else if (image->sprite() == plain && iconShaped && !SpansItsParent(*rect)) found.push_back(PathOf(image->transform()) + " is a flat square");
    }
    return found;
}

GameHostParts WithTexts(GameHostParts parts, Engine& engine, LocalisationPackage* texts)
{
    parts.engine = &engine;
    parts.localisation = texts;
    return parts;
}

// The screens in English, on a screen without a notch.
struct Screens : testing::Test {
    EngineHarness harness;
    UiSystem* ui = &InstallHeadlessUi(harness.engine());
    LocalisationPackage texts{DefaultAssetsDir() + "/localization", "en_US", harness.engine().log()};
    GameHostScope scope{WithTexts(GameHost::parts(), harness.engine(), &texts)};

    Screens()
    {
        RegisterContent(harness.engine());
        harness->scenes().RegisterScene("Screens", 0, [](Engine&) {});
        harness->scenes().LoadScene("Screens");
        localisation = &harness.Spawn<LocalizationManager>();
    }
    LocalizationManager* localisation = nullptr;
    Engine& engine() { return harness.engine(); }
    void LayOut(int width, int height)
    {
        ui->screen().SetSize(width, height);
        ui->screen().SetSafeArea({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
        harness.frames(2);   // the safe area follows the screen a frame later
    }
};

TEST_F(Screens, EveryInterfaceTemplateHasPicturesWhereTheyBelongAndItsElementsApart)
{
    int walked = 0;
    for (const std::string& name : engine().TemplateNames()) {
        if (!IsInterfaceTemplate(name)) continue;
        SCOPED_TRACE(name);
        // A template with a canvas of its own stands at the root, as its scene has it; the others stand on the
        // game's scaled interface root.
        GameObject* screen = engine().Instantiate(name);
        ASSERT_NE(screen, nullptr);
        if (!screen->GetComponent<RectTransform>()) {
            engine().DestroyImmediate(*screen);
            continue;
        }
        GameObject* holder = screen;
        if (!screen->GetComponent<CanvasScaler>()) {
            holder = &BuildSceneUiRoot(engine(), "Root", UiScaling::WithScreenSize).object;
            screen->transform().SetParent(&holder->transform(), false);
        }
        ++walked;
        LocalizationManager::OnLocalized.Raise();   // built before they were shown: they take their texts now
        LayOut(1920, 1080);
        for (const std::string& face : FlatFaces(engine())) ADD_FAILURE() << face;
        for (const auto& [width, height] : kScreens) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            LayOut(width, height);
            std::vector<LabelOverflow> overflows = FindOverflowingLabels(engine(), *ui, width, height);
            // Labels still showing their key take their text when their screen opens; the screens' own tests
            // check those in English.
            std::erase_if(overflows, [](const LabelOverflow& label) { return label.text.starts_with("str_"); });
            EXPECT_TRUE(overflows.empty()) << Describe(overflows);
            const std::vector<ElementOverlap> overlaps = FindOverlappingSiblings(engine(), *ui, width, height);
            EXPECT_TRUE(overlaps.empty()) << Describe(overlaps);
        }
        engine().DestroyImmediate(*holder);
    }
    EXPECT_GT(walked, 20) << "the interface templates are found";
}

// The store-access button's content slides in from two widths to its right: all the way it shows only inside
// the button, never over the top bar beside it.
TEST_F(Screens, TheStoreButtonsSlideShowsOnlyInsideTheButton)
{
    GameObject* hud = engine().Instantiate("ActionPhaseUI");
    ASSERT_NE(hud, nullptr);
    LayOut(1280, 720);
    Transform* button = nullptr;
    for (const RectTransform* rect : engine().FindObjectsOfType<RectTransform>()) {
        if (rect->gameObject().name() == "StoreAccessButton") button = &rect->gameObject().transform();
    }
    ASSERT_NE(button, nullptr);
    Transform* content = button->Find("Content");
    ASSERT_NE(content, nullptr);
    UIHUD* page = hud->GetComponentInChildren<UIHUD>(true);
    ASSERT_NE(page, nullptr);
    page->ToggleCanvas(true);   // the HUD page as its showing leaves it
    page->ToggleMasks(true);
    const Rect inside = RectTransformUtility::ScreenRect(*button->gameObject().GetComponent<RectTransform>(), nullptr);
    harness.seconds(3.0);   // the slide starts after a 3 s pause
    int midSlide = 0;
    for (int frame = 0; frame < 40; ++frame) {
        harness.frames(1);
        const Rect drawn = RectTransformUtility::ScreenRect(*content->gameObject().GetComponent<RectTransform>(), nullptr);
        if (drawn.xMin() <= inside.xMin() + 1.0f || drawn.xMin() >= inside.xMax()) continue;
        ++midSlide;
        ui->BuildBatches();   // clipping, as the frame's drawing works it out
        const Image* face = content->gameObject().GetComponent<Image>();
        ASSERT_TRUE(face->clipped()) << "at x " << drawn.xMin();
        EXPECT_LE(face->clipRect().xMax(), inside.xMax() + 0.5f) << "at x " << drawn.xMin();
    }
    EXPECT_GT(midSlide, 0) << "the slide was seen under way";
    engine().DestroyImmediate(*hud);
}

// The driving HUD's captions read in each language of the game and fit their buttons there.
TEST_F(Screens, TheHudsCaptionsReadInEveryLanguageAndFit)
{
    GameObject* hud = engine().Instantiate("ActionPhaseUI");
    ASSERT_NE(hud, nullptr);
    LocalizationManager* manager = localisation;
    manager->Init();
    const std::vector<std::string> languages = texts.languageCodes();
    EXPECT_EQ(languages.size(), 10u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        manager->SetLanguage(language, false);
        LayOut(1280, 720);
        int captions = 0;
        for (const LocalizationItem* item : hud->GetComponentsInChildren<LocalizationItem>()) {
            if (!item->isActiveAndEnabled() || !item->text) continue;
            ++captions;
            EXPECT_EQ(item->text->text(), texts.Translate(item->key).value_or("no text for " + item->key));
        }
        EXPECT_GE(captions, 8) << "the side buttons, the pause and store buttons and the entry panels";
        const std::vector<LabelOverflow> overflows = FindOverflowingLabels(engine(), *ui, 1280, 720);
        EXPECT_TRUE(overflows.empty()) << Describe(overflows);
    }
    manager->SetLanguage("en-US", false);
    engine().DestroyImmediate(*hud);
}
// The pre-challenge popup's description of each kind of run breaks into lines without leaving its last word alone.
TEST_F(Screens, ThePreChallengeDescriptionsLeaveNoWordAloneOnTheirLastLine)
{
    GameObject* popup = engine().Instantiate(std::string(UINavigationManager::kResourcePrefix) + "UIPreChallenge");
    ASSERT_NE(popup, nullptr);
    GameObject& root = BuildSceneUiRoot(engine(), "Root", UiScaling::WithScreenSize).object;
    popup->transform().SetParent(&root.transform(), false);
    Text& description = *popup->GetComponent<UIPreChallenge>()->lbInfo;
    for (const char* key : {"str_challenge_radar_description", "str_challenge_destruction_description",
                            "str_challenge_trial_description"}) {
        SCOPED_TRACE(key);
        description.SetText(texts.Translate(key).value_or(key));
        for (const auto& [width, height] : kScreens) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            LayOut(width, height);
            const std::vector<LabelOverflow> lonely = FindLonelyLastWords(engine(), *ui, width, height);
            EXPECT_TRUE(lonely.empty()) << Describe(lonely);
            const std::vector<LabelOverflow> overflows = FindOverflowingLabels(engine(), *ui, width, height);
            EXPECT_TRUE(overflows.empty()) << Describe(overflows);
        }
    }
    engine().DestroyImmediate(root);
}
}  // namespace
