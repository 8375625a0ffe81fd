// The requirement rows of a car and their list: the distance and challenge rows' titles, progress texts and
// rates in the menus and in the driving scene, and the list's capacity and mean completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/Conversor.h"
#include "frame/ManagerScenes.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/MetersReq.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

using DAREdovu::Utils::Conversor;

namespace {
struct RequirementRows : testing::Test {
    RequirementRows()
    {
        player.playerPersistentData = &record;
        list.lbStatus = &Label(list.gameObject(), "Status");
        for (int i = 0; i < 2; ++i) list.requirements.emplace_back(Row("Row" + std::to_string(i)));
    }
    ~RequirementRows() override { Conversor::playerUnitSystem = nullptr; }

    Text& Label(GameObject& parent, const std::string& name)
    {
        return game->CreateGameObject(name, parent.transform()).AddComponent<Text>();
    }
    UIGarageRequirement& Row(const std::string& name)
    {
        UIGarageRequirement& row = game->CreateGameObject(name).AddComponent<UIGarageRequirement>();
        row.lbConditionType = &Label(row.gameObject(), "Title");
        row.lbConditionState = &Label(row.gameObject(), "Progress");
        row.fillRequirement = &game->CreateGameObject("Fill", row.transform()).AddComponent<Image>();
        return row;
    }
    UIGarageRequirement& First() { return *list.requirements[0]; }
    void InDrivingScene()
    {
        game->CreateGameObject("ManagerScenes").AddComponent<ManagerScenes>().Set_currentScene(Scenes::LV_02Game);
    }

    GameHarness game;
    PlayerInfo_DAO record;
    PlayerInfo player;
    CarInfo car{CarID::car_000};
    UIGarageRequirements& list = game->CreateGameObject("List").AddComponent<UIGarageRequirements>();
};
}  // namespace

// Done is capped at the target and shows two decimals only part way; the target is whole; the fill runs to the
// rate; the progress is grey in the menus and amber in the driving scene, all in capitals.
TEST_F(RequirementRows, ADistanceRowCountsTheDrivenTotalInTheDisplayUnit)
{
    struct Case { float driven; UnitSystem units; bool driving; const char* progress; const char* title; float rate; };
    const Case cases[] = {
        {2340.5f, UnitSystem::Metric, false, "<COLOR=#5C717B>2.34</COLOR>/5", "str_garage_unlock_km (KM)", 0.4681f},
        {6000.0f, UnitSystem::Metric, false, "<COLOR=#5C717B>5</COLOR>/5", "str_garage_unlock_km (KM)", 1.0f},
        {0.0f, UnitSystem::Metric, false, "<COLOR=#5C717B>0</COLOR>/5", "str_garage_unlock_km (KM)", 0.0f},
        {2000.0f, UnitSystem::Imperial, false, "<COLOR=#5C717B>1.24</COLOR>/3", "str_garage_unlock_km (MI)", 0.4f},
        {2340.5f, UnitSystem::Metric, true, "<COLOR=#FFC400>2.34</COLOR>/5", "str_garage_unlock_km (KM)", 0.4681f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        if (c.driving) InDrivingScene();
        Conversor::playerUnitSystem = [units = c.units] { return units; };
        record.SetTotalMetersDriven(c.driven);
        list.ClearRequirementList();
        list.AddRequirement(MetersReq(5000, "car_000"), car, &player);
        EXPECT_EQ(First().lbConditionState->text(), c.progress);
        EXPECT_EQ(First().lbConditionType->text(), c.title);
        ASSERT_EQ(list.completionRates.size(), 1u);
        EXPECT_NEAR(list.completionRates[0], c.rate, 1e-3f);
        game.seconds(0.6);
        EXPECT_NEAR(First().fillRequirement->fillAmount(), c.rate, 1e-3f);
    }
}

// The row counts the completed challenges of the requirement's kind, not the requirement's own challenge.
TEST_F(RequirementRows, AChallengeRowCountsTheCompletedChallengesOfItsKind)
{
    ManagerChallengeData& catalogue = game->CreateGameObject("Challenges").AddComponent<ManagerChallengeData>();
    std::vector<ChallengeInfo_DAO> saved(5);
    const ChallengeType kinds[] = {ChallengeType::trial, ChallengeType::trial, ChallengeType::trial,
                                   ChallengeType::radar, ChallengeType::radar};
    for (std::size_t i = 0; i < saved.size(); ++i) {
        ChallengeInfo entry;
        entry.challengeType = kinds[i];
        entry.challengePersistentData = &saved[i];
        catalogue.ChallengeInfo.push_back(entry);
    }
    saved[1].SetCompleted(true);
    saved[3].SetCompleted(true);
    saved[4].SetCompleted(true);
    list.AddRequirement(ChallengeReq(ChallengeID::trial_4, CarID::car_000), car, &player);
    list.AddRequirement(ChallengeReq(ChallengeID::radar_1, CarID::car_000), car, &player);
    EXPECT_EQ(list.requirements[0]->lbConditionState->text(), "<COLOR=#5C717B>1</COLOR>/3");
    EXPECT_EQ(list.requirements[0]->lbConditionType->text(), "str_garage_unlock_challenge_trial");
    EXPECT_EQ(list.requirements[1]->lbConditionState->text(), "<COLOR=#5C717B>2</COLOR>/2");
    EXPECT_EQ(list.requirements[1]->lbConditionType->text(), "str_garage_unlock_challenge_radar");
    list.UpdateUnlockStatus();
    EXPECT_NEAR(list.GetAverageCompletion(), (1.0f / 3.0f + 1.0f) / 2.0f * 100.0f, 1e-3f);
    EXPECT_EQ(list.lbStatus->text(), "str_garage_unlock_status <color=#FFC400>67%</color>");
}

// The list fills its rows in order up to its capacity; clearing hides them and empties the rates, and an empty
// list reads 0 %, not a division by zero. A kind without a row form leaves no stale texts behind.
TEST_F(RequirementRows, TheListFillsUpToItsCapacityAndClearsEveryRow)
{
    record.SetTotalMetersDriven(2500.0f);
    const MetersReq meters(5000, "car_000");
    const CurrencyReq price(900, "car_000");
    for (int i = 0; i < 3; ++i) list.AddRequirement(meters, car, &player);
    EXPECT_EQ(list.currentIndex, 2);
    EXPECT_EQ(list.completionRates.size(), 2u);
    list.ClearRequirementList();
    for (const Ref<UIGarageRequirement>& row : list.requirements) EXPECT_FALSE(row->gameObject().activeSelf());
    list.UpdateUnlockStatus();
    EXPECT_EQ(list.GetAverageCompletion(), 0.0f);
    list.AddRequirement(price, car, &player);
    EXPECT_TRUE(First().gameObject().activeSelf());
    EXPECT_TRUE(First().lbConditionState->text().empty());
    EXPECT_TRUE(First().lbConditionType->text().empty());
    EXPECT_FALSE(list.requirements[1]->gameObject().activeSelf());
}
