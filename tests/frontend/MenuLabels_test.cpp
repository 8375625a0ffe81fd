// The home, game-mode and workshop pages in English at the three screen sizes: every label fits its rectangle and
// none shows a localisation key instead of its text.
#include "HomeFixture.h"

#include <algorithm>

#include "LabelFit.h"
#include "frontend/garage/GarageHandOffs.h"
#include "frontend/menu/UIGameMode.h"
#include "platform/game_object.h"
#include "platform/ui_toolkit.h"

namespace {
// The labels of the page's objects (their paths hold "/<page>") that overflow at one of the two sizes.
std::vector<LabelOverflow> Overflowing(Engine& engine, const std::string& page)
{
    std::vector<LabelOverflow> all;
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        std::vector<LabelOverflow> found = FindOverflowingLabels(engine, *UiSystem::Of(engine), width, height);
        std::erase_if(found, [&](const LabelOverflow& label) { return label.path.find("/" + page + "/") == std::string::npos; });
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

std::string PathOf(const Transform& transform)
{
    const std::string& name = transform.gameObject().name();
    return transform.parent() ? PathOf(*transform.parent()) + "/" + name : name;
}

// The texts of the shown labels under the page, each after its path.
std::vector<std::string> ShownLabels(Engine& engine, const std::string& page)
{
    std::vector<std::string> labels;
    for (const Text* label : engine.FindObjectsOfType<Text>()) {
        const std::string path = PathOf(label->transform());
        if (label->isActiveAndEnabled() && path.find("/" + page + "/") != std::string::npos) {
            labels.push_back(path + " " + label->plainText());
        }
    }
    return labels;
}
}  // namespace

// The home page with its car pack of the day.
TEST_F(HomeCards, TheHomeGameModeAndWorkshopPagesFitTheirTexts)
{
    const struct {
        const char* screen;
        const char* object;
        std::function<void()> open;
    } pages[] = {
        {"UIMainMenu", "UIMainMenu", [this] { navigation->ShowScreen<UIMainMenu>(); }},
        {"UIGameMode", "UIGameMode", [this] { navigation->ShowScreen<UIGameMode>(); }},
        {"UIWorkshopNew", "P_UI_UIWorkshopNew", [] { GarageHandOffs::OpenWorkshop(CarID::car_001); }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.screen);
        page.open();
        game->seconds(2.0);
        ASSERT_EQ(CurrentScreen(), page.screen);
        const std::vector<LabelOverflow> found = Overflowing(engine(), page.object);
        EXPECT_TRUE(found.empty()) << Describe(found);
        const std::vector<std::string> labels = ShownLabels(engine(), page.object);
        ASSERT_FALSE(labels.empty()) << "the page's labels are laid out";
        for (const std::string& label : labels) EXPECT_EQ(label.find("str_"), std::string::npos) << label;
    }
}
