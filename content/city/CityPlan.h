// The city's street generator: the street grid of WorldLayout as junctions, and every block between the
// streets laid out as data: its kerb line, its pavement, its buildings (taller towards the centre, each a
// whole number of floors), the trees and street lamps along its pavement, or a park with a pond. The same
// plan every run; the builder turns it into meshes and colliders.
#pragma once

#include <vector>

#include "content/sectors/WorldLayout.h"
#include "platform/color.h"
#include "platform/math.h"

struct CityPose {
    Vector3 position;
    Quaternion rotation;
};

struct CityBuilding {
    Vector3 centre;   // of the footprint, on the top of its block
    Vector3 size;
    Color colour;
    int floors = 0;
};

struct CityLamp {
    Vector3 foot;       // on the pavement
    Vector3 overRoad;   // horizontal unit vector from the post towards the road, where the head hangs
};

struct CityPond {
    Vector3 centre;
    float radiusX = 0.0f;
    float radiusZ = 0.0f;
};

struct CityBlock {
    int column = 0;
    int row = 0;
    WorldLayout::Area kerb;   // the block's edge along the streets
    bool park = false;
    CityPond pond;            // parks only
    std::vector<CityBuilding> buildings;
    std::vector<Vector3> trees;
    std::vector<CityLamp> lamps;
};

class CityPlan {
public:
    static constexpr int kBlockCount = WorldLayout::kStreetCount - 1;   // blocks per row and per column
    static constexpr float kKerbHeight = 0.15f;                         // top of kerb, pavement and block
    static constexpr float kFloorHeight = 3.2f;
    static constexpr float kParcelGap = 1.5f;                           // half the alley between buildings
    // The park: the block north of the main avenue just east of the city spawn.
    static constexpr int kParkColumn = 5;
    static constexpr int kParkRow = 5;
    // The stretch of the main avenue where the sector's own dressing stands instead of the street's trees and
    // lamps: its south pavement is left free, its north pavement has trees only.
    static constexpr float kDressedAvenueFromX = 200.0f;
    static constexpr float kDressedAvenueToX = 500.0f;

    static const CityPlan& Instance();

    static float StreetX(int i) { return WorldLayout::kCity.minX + static_cast<float>(i) * WorldLayout::kBlockSize; }
    static float StreetZ(int j) { return WorldLayout::kCity.minZ + static_cast<float>(j) * WorldLayout::kBlockSize; }

    const std::vector<CityBlock>& blocks() const { return blockList; }
    const CityBlock& block(int column, int row) const { return blockList[static_cast<std::size_t>(row * kBlockCount + column)]; }
    // One pose per junction, west to east then south to north: in the inner eastbound lane at the
    // junction's centre line, facing east.
    std::vector<CityPose> JunctionPoses() const;

private:
    CityPlan();
    static CityBlock LayOutBlock(int column, int row);
    static void LayOutBuildings(CityBlock& block);
    static void LayOutPark(CityBlock& block);
    static void LayOutStreetside(CityBlock& block);

    std::vector<CityBlock> blockList;
};
