#include "content/setup/NewItemsList.h"

#include "platform/game_object.h"
#include "playerdata/ManagerNewItems.h"
#include "playerdata/NewItemsPlus_SO.h"

// Two cars, a matte paint every car wears and a skin of the newest car.
void AddManagerNewItems(GameObject& object)
{
    object.AddComponent<ManagerNewItems>().newItemsConfig =
        NewItemsPlus_SO({"car_025", "car_026", "paint_matte_grey", "Car_026_Skin_06"});
}
