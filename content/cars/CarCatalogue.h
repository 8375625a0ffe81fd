// The car catalogue as the editor would hold it on the car catalogue's manager: one entry per car template,
// car_000 (the catalogue's placeholder) first, each with its template name and factory paints.
#pragma once

#include <memory>
#include <vector>

class CarInfo;
class GameObject;

std::vector<std::unique_ptr<CarInfo>> BuildCarCatalogue();
// Adds the car catalogue's manager, holding the catalogue, to `object`.
void AddManagerCarInfo(GameObject& object);
