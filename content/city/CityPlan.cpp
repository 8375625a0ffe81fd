#include "content/city/CityPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/sectors/TutorialGaragePlaces.h"

namespace {
using WorldLayout::kBlockSize;
using WorldLayout::kPavementWidth;
using WorldLayout::kRoadHalfWidth;

constexpr float kDowntownRadius = 650.0f;   // buildings shrink to their lowest at this distance from the centre
constexpr float kStreetsideInset = 1.2f;    // trees and lamp posts from the kerb
constexpr float kParcelPlaza = 11.0f;       // one parcel in this many is a small square with trees
constexpr float kTowerDowntown = 0.45f;     // nearer the centre than this, the odd building is a tower
constexpr std::uint32_t kTowerOneIn = 5u;

const Color kFacadeColours[] = {{0.86f, 0.82f, 0.74f, 1.0f}, {0.72f, 0.74f, 0.78f, 1.0f}, {0.78f, 0.6f, 0.5f, 1.0f},
                                {0.92f, 0.9f, 0.86f, 1.0f},  {0.6f, 0.64f, 0.7f, 1.0f},  {0.82f, 0.72f, 0.56f, 1.0f},
                                {0.66f, 0.5f, 0.44f, 1.0f},  {0.8f, 0.84f, 0.82f, 1.0f}};

// A fixed mix of a block's coordinates and a salt, so every run lays the city out alike.
std::uint32_t Hash(int column, int row, int salt)
{
    std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

// A parcel whose building would stand on a drive-in garage's footprint (or in its alley) is left to the garage.
bool OnGarageLot(const Vector3& centre, float width, float depth)
{
    for (const TutorialGaragePlaces::Place& place : TutorialGaragePlaces::kPlaces) {
        if (place.sector != Scenes::LA_02_SceneCITY) continue;
        const WorldLayout::Area lot = TutorialGaragePlaces::Footprint(place);
        const bool apartX = centre.x + width * 0.5f < lot.minX || centre.x - width * 0.5f > lot.maxX;
        const bool apartZ = centre.z + depth * 0.5f < lot.minZ || centre.z - depth * 0.5f > lot.maxZ;
        if (!apartX && !apartZ) return true;
    }
    return false;
}

// The main avenue's two pavements where the dressing stands: the north side of a block in the row just south
// of it, the south side of a block in the row just north of it.
bool OnDressedAvenue(const CityBlock& block)
{
    return block.kerb.minX >= CityPlan::kDressedAvenueFromX && block.kerb.maxX <= CityPlan::kDressedAvenueToX;
}

bool OnAvenueSouthPavement(const CityBlock& block, int side)
{
    return side == 1 && OnDressedAvenue(block) && block.kerb.maxZ < WorldLayout::kMainAvenueZ &&
           block.kerb.maxZ > WorldLayout::kMainAvenueZ - kBlockSize;
}

bool OnAvenueNorthPavement(const CityBlock& block, int side)
{
    return side == 0 && OnDressedAvenue(block) && block.kerb.minZ > WorldLayout::kMainAvenueZ &&
           block.kerb.minZ < WorldLayout::kMainAvenueZ + kBlockSize;
}

}  // namespace

const CityPlan& CityPlan::Instance()
{
    static const CityPlan plan;
    return plan;
}

CityPlan::CityPlan()
{
    blockList.reserve(kBlockCount * kBlockCount);
    for (int row = 0; row < kBlockCount; ++row)
        for (int column = 0; column < kBlockCount; ++column) blockList.push_back(LayOutBlock(column, row));
}

std::vector<CityPose> CityPlan::JunctionPoses() const
{
    std::vector<CityPose> poses;
    const Quaternion east = Quaternion::LookRotation(WorldLayout::kCitySpawnForward, Vector3::up());
    for (int j = 0; j < WorldLayout::kStreetCount; ++j)
        for (int i = 0; i < WorldLayout::kStreetCount; ++i)
            poses.push_back({{StreetX(i), 0.0f, StreetZ(j) - 0.5f * WorldLayout::kLaneWidth}, east});
    return poses;
}

CityBlock CityPlan::LayOutBlock(int column, int row)
{
    CityBlock block;
    block.column = column;
    block.row = row;
    block.kerb = {StreetX(column) + kRoadHalfWidth, StreetZ(row) + kRoadHalfWidth, StreetX(column + 1) - kRoadHalfWidth,
                  StreetZ(row + 1) - kRoadHalfWidth};
    block.park = column == kParkColumn && row == kParkRow;
    if (block.park)
        LayOutPark(block);
    else
        LayOutBuildings(block);
    LayOutStreetside(block);
    return block;
}

// The lot inside the pavement split into two or three parcels each way (never a hidden middle one), a
// building on each but the odd small square; heights rise towards the city centre, with the odd tower
// of twice the height there.
void CityPlan::LayOutBuildings(CityBlock& block)
{
    const std::uint32_t h = Hash(block.column, block.row, 0);
    const int columns = 2 + static_cast<int>(h % 2u);
    const int rows = columns == 3 ? 2 : 2 + static_cast<int>((h >> 1) % 2u);
    const float x0 = block.kerb.minX + kPavementWidth;
    const float z0 = block.kerb.minZ + kPavementWidth;
    const float width = (block.kerb.maxX - kPavementWidth - x0) / static_cast<float>(columns);
    const float depth = (block.kerb.maxZ - kPavementWidth - z0) / static_cast<float>(rows);
    const Vector2 middle{(block.kerb.minX + block.kerb.maxX) * 0.5f, (block.kerb.minZ + block.kerb.maxZ) * 0.5f};
    const float downtown = Mathf::Clamp01(1.0f - middle.magnitude() / kDowntownRadius);
    for (int b = 0; b < rows; ++b) {
        for (int a = 0; a < columns; ++a) {
            const std::uint32_t ph = Hash(block.column, block.row, 1 + a + b * 3);
            const Vector3 centre{x0 + width * (static_cast<float>(a) + 0.5f), kKerbHeight,
                                 z0 + depth * (static_cast<float>(b) + 0.5f)};
            if (OnGarageLot(centre, width, depth)) continue;
            if (ph % static_cast<std::uint32_t>(kParcelPlaza) == 0u) {
                for (const float dx : {-0.25f, 0.25f})
                    for (const float dz : {-0.25f, 0.25f})
                        block.trees.push_back(centre + Vector3(dx * width, 0.0f, dz * depth));
                continue;
            }
            const float typical = 3.0f + 14.0f * downtown * downtown;
            const float tower = downtown > kTowerDowntown && (ph >> 20) % kTowerOneIn == 0u ? 2.0f : 1.0f;
            const int floors = std::max(2, static_cast<int>(std::lround(typical * tower * (0.6f + 0.8f * Unit(ph >> 8)))));
            CityBuilding building;
            building.floors = floors;
            building.centre = centre;
            building.size = {width - 2.0f * kParcelGap, static_cast<float>(floors) * kFloorHeight + 0.6f,
                             depth - 2.0f * kParcelGap};
            building.colour = kFacadeColours[(ph >> 4) % std::size(kFacadeColours)];
            block.buildings.push_back(building);
        }
    }
}

// Lawn over the whole lot, an oval pond off its middle and trees in a loose ring round it.
void CityPlan::LayOutPark(CityBlock& block)
{
    const Vector3 middle{(block.kerb.minX + block.kerb.maxX) * 0.5f, kKerbHeight, (block.kerb.minZ + block.kerb.maxZ) * 0.5f};
    block.pond = {middle + Vector3(6.0f, 0.0f, 4.0f), 17.0f, 11.0f};
    constexpr int kRingTrees = 14;
    for (int k = 0; k < kRingTrees; ++k) {
        const float angle = 2.0f * Mathf::kPI * static_cast<float>(k) / kRingTrees;
        const float reach = 1.55f + 0.35f * Unit(Hash(block.column, block.row, 20 + k));
        block.trees.push_back(block.pond.centre +
                              Vector3(std::cos(angle) * block.pond.radiusX * reach, 0.0f, std::sin(angle) * block.pond.radiusZ * reach));
    }
}

// Along each side of the pavement: tree, lamp, tree, lamp. Where the sector's own dressing stands on the main
// avenue, its south pavement is left free (the lamp row, the parked car) and its north pavement has only the
// trees, clear of the roofed stretch's pillars between them.
void CityPlan::LayOutStreetside(CityBlock& block)
{
    const WorldLayout::Area& k = block.kerb;
    const float spots[] = {14.0f, 32.0f, 54.0f, 72.0f};
    // Side 0 south, 1 north, 2 west, 3 east: a start corner, the direction along it and the way to the road.
    const Vector3 starts[] = {{k.minX, kKerbHeight, k.minZ + kStreetsideInset}, {k.minX, kKerbHeight, k.maxZ - kStreetsideInset},
                              {k.minX + kStreetsideInset, kKerbHeight, k.minZ}, {k.maxX - kStreetsideInset, kKerbHeight, k.minZ}};
    const Vector3 along[] = {Vector3::right(), Vector3::right(), Vector3::forward(), Vector3::forward()};
    const Vector3 outwards[] = {Vector3::back(), Vector3::forward(), Vector3::left(), Vector3::right()};
    for (int side = 0; side < 4; ++side) {
        if (OnAvenueSouthPavement(block, side)) continue;
        for (std::size_t s = 0; s < std::size(spots); ++s) {
            const Vector3 at = starts[side] + along[side] * spots[s];
            if (s % 2 == 0)
                block.trees.push_back(at);
            else if (!OnAvenueNorthPavement(block, side))
                block.lamps.push_back({at, outwards[side]});
        }
    }
}
