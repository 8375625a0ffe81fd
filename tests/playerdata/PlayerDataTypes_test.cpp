// Built twice: against the release flavour and against the developer flavour (EXPECT_DEVELOPER_FLAVOUR).
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "playerdata/PlayerDataTypes.h"

#ifdef EXPECT_DEVELOPER_FLAVOUR
constexpr bool kDeveloper = true;
#else
constexpr bool kDeveloper = false;
#endif

TEST(PlayerDataTypes, TheCloudPopupTriggerAndTheCloudPanelExistInDeveloperBuildsOnly)
{
    EngineHarness engine;
    RegisterPlayerDataTypes(engine->types());
    EXPECT_EQ(engine->types().Has("SER_TriggerCloudPopups"), kDeveloper);
    EXPECT_EQ(engine->types().Has("CloudTest"), kDeveloper);
    EXPECT_TRUE(engine->types().Has("ManagerSaveGame"));
}
