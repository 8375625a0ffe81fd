// The garage screen: the unlock decision for the car on the spot, buying and claiming, and which car the
// player drives when the screen is left.
#include "GarageScreenFixture.h"

#include "frame/ManagerAnalytics.h"
#include "frontend/garage/UIGarageInteractionBtn.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/HardCurrencyReq.h"
#include "playerdata/MetersReq.h"
#include "playerdata/VideoTokenReq.h"

namespace {
using Alternatives = std::vector<std::vector<std::shared_ptr<Requirement>>>;

std::string Label(UIGarageInteractionBtn* button)
{
    return button && button->lbButton ? button->lbButton->text() : std::string();
}
}  // namespace

TEST_F(GarageScreenFixture, OpensOnTheSelectedCarWithTheCollectionCount)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_004, 2);
    UIGarage& garage = OpenGarage(CarID::car_001);
    EXPECT_EQ(CurrentScreen(), "UIGarage");
    EXPECT_EQ(garage.lbCarCollection->text(), "1/2");
    EXPECT_TRUE(Shown("DriveButton"));
    EXPECT_TRUE(Shown("CustomizeButton"));
    EXPECT_EQ(Label(garage.playBtn.get()), "str_driveit");
    EXPECT_FALSE(Shown("BuySoftButton"));
    EXPECT_FALSE(Shown("RequirementsPanel"));
    EXPECT_EQ(garage.carIDWhenEnterGarage, CarID::car_001);
}
