// Built twice: against the release flavour and against the developer flavour (EXPECT_DEVELOPER_FLAVOUR).
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "content/drive/TestDriveTools.h"
#include "frame/ManagerDebug.h"
#include "vehicle/input/ShowCarCoordinates.h"
#include "vehicle/input/TestDriveToolButton.h"
#include "vehicle/input/TestDriveToolMain.h"

namespace {
#ifdef EXPECT_DEVELOPER_FLAVOUR
// A constant, not more conditional code in the tests: the same expectations compile in both
// flavours and only the expected result differs.
constexpr bool kDeveloper = true;
#else
constexpr bool kDeveloper = false;
#endif
}   // namespace

// The build data switches both tools on; only a developer build may show them, whoever instantiates them.
TEST(DeveloperTools, TestDriveToolAndCoordinatesLabelExistOnlyInADeveloperBuild)
{
    GameHarness game;
    // Both features are requested in either flavour, so the flavour alone decides what appears.
    ManagerDebug::buildModules = {DebugFeatures::TestDrive, DebugFeatures::Coordinates};
    RegisterTestDriveTools(game.engine());
    ASSERT_NE(game->Instantiate(TestDriveTools::kTemplateName), nullptr);
    GameObject& hud = game->CreateGameObject("HUD");
    TestDriveTools::BuildCoordinatesLabel(hud);
    game.frames(2);
    EXPECT_EQ(game->FindObjectOfType<TestDrive::TestDriveToolButton>() != nullptr, kDeveloper);
    EXPECT_EQ(game->FindObjectOfType<TestDrive::TestDriveToolMain>() != nullptr, kDeveloper);
    // The argument true includes inactive objects. The label exists in a release build too, but
    // its object is switched off.
    auto* label = game->FindObjectOfType<ShowCarCoordinates>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().activeSelf(), kDeveloper);
    if (kDeveloper) {
        // A search by name passes over inactive objects, so null here means hidden.
        GameObject* record = game->Find("TestDriveRecordButton");
        EXPECT_EQ(record, nullptr) << "the record button starts hidden";
    }
}

TEST(DeveloperTools, CoordinatesReadOneDecimal)
{
    // Rounding to one decimal keeps the sign, so -0.04 reads -0.0.
    EXPECT_EQ(ShowCarCoordinates::Format({12.345f, -0.04f, 1500.0f}), "(12.3, -0.0, 1500.0)");
}
