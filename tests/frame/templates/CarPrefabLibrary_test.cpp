// The car template library: a car's drivable template answered on a later frame, never inside the request, and
// no answer at all for a car without an entry or without a drivable template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/analytics/AnalyticsConversor.h"
#include "frame/templates/PrefabLibraryManager.h"

namespace {
// Two entries, one for each outcome: car_003 names a drivable template, while car_004 has an entry
// but no usable drivable one. A car left out altogether, such as car_020, covers the failed
// lookup.
PrefabLibraryManager Library()
{
    PrefabLibraryManager library;
    library.carLibrary.objects = {{CarID::car_003, {"Car_003_Drive"}, {"Car_003"}, ""},
                                  {CarID::car_004, {""}, {"Car_004"}, ""}};
    return library;
}

// Registers the library for one scope and clears it on the way out, even when an ASSERT leaves the
// test early. Declared after the game in both tests, it is destroyed first, while the engine still
// exists.
struct LibraryScope {
    LibraryScope() { PrefabLibraryManager::RegisterResource(Library); }
    ~LibraryScope() { PrefabLibraryManager::RegisterResource(nullptr); }
};
}  // namespace

TEST(CarPrefabLibrary, TheDrivableTemplateIsAnsweredOnALaterFrame)
{
    GameHarness game;
    LibraryScope scope;
    // The name must match the one in car_003's entry, as that is how the template is found.
    game->RegisterTemplate("Car_003_Drive", [](GameObject&) {});
    std::vector<std::string> answers;
    PrefabLibraryManager::CarLibrary().GetCarPrefab(CarID::car_003, [&](const GameObject* carTemplate, CarID id) {
        answers.push_back((carTemplate ? carTemplate->name() : std::string("none")) + " " +
                          std::string(EnumName(id).value_or("?")));
    });
    // Nothing may arrive inside the request itself, so callers can finish their own set-up first;
    // one frame later the answer is there, once.
    EXPECT_TRUE(answers.empty());
    game.frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Car_003_Drive car_003"}));
}

TEST(CarPrefabLibrary, ACarWithoutAnEntryOrADrivableTemplateIsNeverAnswered)
{
    struct Case { CarID car; const char* error; };
    // The two failures log different errors: no entry at all, and an entry whose main template is
    // missing.
    const Case cases[] = {{CarID::car_020, "CarPrefabLibrary FindItem Null car_020"},
                          {CarID::car_004, "CarPrefabLibrary _prefab Null car_004 MainPrefab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new game for each case, so the log searched below holds that case's lines alone.
        GameHarness game;
        LibraryScope scope;
        bool answered = false;
        PrefabLibraryManager::CarLibrary().GetCarPrefab(c.car, [&](const GameObject*, CarID) { answered = true; });
        // A successful request is answered after one frame, so three frames leave room to notice a
        // late answer.
        game.frames(3);
        EXPECT_FALSE(answered);
        EXPECT_TRUE(game->log().Contains(c.error));
    }
}

// A saved camera use no member names (an old or damaged record) drives with the exterior camera.
TEST(AnalyticsConversor, SavedCameraUsesMapToViewsAndAnythingElseIsTheExteriorCamera)
{
    using Use = ManagerAnalytics::Camera_Use;
    struct Case { Use use; GameplayCameraView view; };
    // The last two rows are numbers cast to the enum, as a damaged record could hold. They must
    // fall through to the exterior view just as default_exterior does.
    const Case cases[] = {{Use::interior, GameplayCameraView::NewInteriorCamera},
                          {Use::exterior_effects, GameplayCameraView::Exterior_Effects},
                          {Use::exterior, GameplayCameraView::exterior},
                          {Use::default_exterior, GameplayCameraView::exterior},
                          {static_cast<Use>(9), GameplayCameraView::exterior},
                          {static_cast<Use>(-1), GameplayCameraView::exterior}};
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsConversor::GetCameraViewFromCameraUse(c.use), c.view) << static_cast<int>(c.use);
    }
    EXPECT_EQ(AnalyticsConversor::GetCameraUseFromCameraView(GameplayCameraView::NewInteriorCamera), Use::interior);
    // The way back is not an exact inverse: exterior and default_exterior share one view, and a
    // view without a camera use of its own gives default_exterior.
    EXPECT_EQ(AnalyticsConversor::GetCameraUseFromCameraView(static_cast<GameplayCameraView>(2)), Use::default_exterior);
}
