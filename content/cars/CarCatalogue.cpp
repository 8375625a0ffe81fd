/*
 * Fills a ManagerCarInfo component with one CarInfo per car template, in template order. The list
 * is put in place before GenerateColorB is called, so that call finds the entries there.
 */
#include "content/cars/CarCatalogue.h"

#include "content/cars/CarTemplates.h"
#include "platform/game_object.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

std::vector<std::unique_ptr<CarInfo>> BuildCarCatalogue()
{
    std::vector<std::unique_ptr<CarInfo>> catalogue;
    for (const CarTemplateData& car : AllCarTemplates())
        catalogue.push_back(std::make_unique<CarInfo>(car.carID, car.templateName, car.paint));
    return catalogue;
}

void AddManagerCarInfo(GameObject& object)
{
    ManagerCarInfo& catalogue = object.AddComponent<ManagerCarInfo>();
    catalogue.carInfoList = BuildCarCatalogue();
    catalogue.GenerateColorB();
}
