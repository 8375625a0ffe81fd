// The car template library: for every car, where its templates are stored. The drivable template (the main
// part) is handed out asynchronously, answered on a later frame through the engine's main-thread queue, as a
// template from an asset pack would be; the display template of the garage stays with the car catalogue.
//
// Templates of this build are the engine's built-in templates, named by each entry's path.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/enum_names.h"
#include "playerdata/CarID.h"

class GameObject;

// Where one template is stored: its path among the built-in templates; an empty path is no template.
struct PrefabDictionaryItem {
    std::string path;
};

enum class CarItemPart { MainPrefab = 0, DummyPrefab = 1, StandarMaterial = 2, SkinMaterial = 3 };

template <>
struct EnumNames<CarItemPart> {
    static constexpr std::pair<CarItemPart, std::string_view> kNames[] = {
        {CarItemPart::MainPrefab, "MainPrefab"},
        {CarItemPart::DummyPrefab, "DummyPrefab"},
        {CarItemPart::StandarMaterial, "StandarMaterial"},
        {CarItemPart::SkinMaterial, "SkinMaterial"},
    };
};

struct CarItem {
    CarID carID = CarID::car_000;
    PrefabDictionaryItem mainPrefab;    // the drivable car
    PrefabDictionaryItem dummyPrefab;   // the display car
    std::string megaskinBundleName;     // empty when the car has no megaskins
};

class CarPrefabLibrary {
public:
    // The template (null when its path names no registered template) and the car's id.
    using TemplateCallback = std::function<void(const GameObject*, CarID)>;

    // The first entry with that id, in list order; none when there is none.
    const CarItem* FindItem(CarID carID) const;
    // Answers on a later frame. A car without an entry logs "CarPrefabLibrary FindItem Null " + id and a car
    // without a main template logs "CarPrefabLibrary _prefab Null " + id + " MainPrefab"; neither is answered.
    void GetCarPrefab(CarID carID, TemplateCallback callback) const;
    // The car's megaskin pack; empty for a car without one or without an entry.
    std::string GetCarMegaskinsBundleName(CarID carID) const;

    std::vector<CarItem> objects;
};
