// The driving screens laid out at the two common screen sizes with the game's English texts: no label of the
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
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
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

}  // namespace
