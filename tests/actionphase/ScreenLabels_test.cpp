// The driving screens laid out at the three common screen sizes with the game's English texts: no label of the
// HUD or of the pause screen is wider than its rectangle.
#include <gtest/gtest.h>

#include "DriveRun.h"
#include "LabelFit.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "content/Content.h"
#include "frame/GameHost.h"
#include "frame/LocalizationManager.h"
#include "platform/localisation.h"
#include "ui/navigation/UINavigationManager.h"

namespace {

GameHostParts WithTexts(GameHostParts parts, LocalisationPackage* texts)
{
    parts.localisation = texts;
    return parts;
}

struct EnglishDrive {
    DriveRun drive;
    LocalisationPackage texts{DefaultAssetsDir() + "/localization", "en_US", drive.engine().log()};
    GameHostScope scope{WithTexts(GameHost::parts(), &texts)};

    EnglishDrive()
    {
        drive.harness().Spawn<LocalizationManager>();
        drive.LoadDrive();
        EXPECT_TRUE(drive.UntilCar());
    }

    void ExpectEveryLabelFits(const char* screen)
    {
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
            SCOPED_TRACE(testing::Message() << screen << " at " << width << " x " << height);
            UiSystem* ui = UiSystem::Of(drive.engine());
            ASSERT_NE(ui, nullptr);
            const std::vector<LabelOverflow> overflows = FindOverflowingLabels(drive.engine(), *ui, width, height);
            EXPECT_TRUE(overflows.empty()) << Describe(overflows);
        }
    }
};

TEST(ScreenLabels, TheHudAndThePauseScreenFitTheirLabelsAtBothScreenSizes)
{
    EnglishDrive run;
    run.drive.harness().seconds(1.0);
    ASSERT_NE(dynamic_cast<UIHUD*>(UINavigationManager::instance()->GetCurrentScreen()), nullptr);
    run.ExpectEveryLabelFits("HUD");
    UIActionPhaseLogic::instance()->uiHud()->GoToPause();
    run.drive.harness().frames(3);
    ASSERT_NE(dynamic_cast<UIPause*>(UINavigationManager::instance()->GetCurrentScreen()), nullptr);
    run.ExpectEveryLabelFits("pause");
}

// The HUD of a free drive leaves the road clear: at most a fifth of a 16:9 screen is covered, and at 4:3, at
// 21:9 and beside a notch every element stays on the screen and none lies on a sibling.
TEST(ScreenLabels, TheHudCoversAFifthOfTheScreenAtMostAndHoldsItsLayoutAtEveryShape)
{
    EnglishDrive run;
    run.drive.harness().seconds(1.0);
    UIHUD* hud = dynamic_cast<UIHUD*>(UINavigationManager::instance()->GetCurrentScreen());
    ASSERT_NE(hud, nullptr);
    UiSystem& ui = *UiSystem::Of(run.drive.engine());
    const GameObject& page = hud->gameObject();
    const float covered = CoveredShare(page, ui, 1920, 1080);
    EXPECT_LE(covered, 0.2f);
    EXPECT_GT(covered, 0.05f) << "the controls and the speedometer are laid out";
    const struct {
        int width, height;
        float notch;
    } shapes[] = {{1920, 1080, 0.0f}, {1024, 768, 0.0f}, {2560, 1080, 0.0f}, {2340, 1080, 90.0f}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << " notch " << shape.notch);
        ui.screen().SetSize(shape.width, shape.height);
        ui.screen().SetSafeArea({shape.notch, 0.0f, static_cast<float>(shape.width) - shape.notch,
                                 static_cast<float>(shape.height)});
        run.drive.harness().frames(2);
        const std::vector<ElementOverlap> overlaps = FindOverlappingSiblings(run.drive.engine(), ui, shape.width, shape.height);
        EXPECT_TRUE(overlaps.empty()) << Describe(overlaps);
        for (const std::string& path : OutsideTheSafeArea(page, ui)) ADD_FAILURE() << path << " leaves the screen";
    }
}

}  // namespace
