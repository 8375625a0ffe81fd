// The traffic road graph of the open world, laid out from the city street grid of WorldLayout: every street
// two-way with two lanes each way, a junction at every grid crossing, the main avenue's run east into the
// airport, and the apron loops of the airport's parking and special areas. The driving scene builds it once
// when it is set up.
#pragma once

#include "content/sectors/WorldLayout.h"

class Engine;
class TSMainManager;

class CityRoadNetwork {
public:
    static constexpr float kCitySpeedKmh = 50.0f;
    static constexpr float kAvenueRunSpeedKmh = 80.0f;
    static constexpr float kApronSpeedKmh = 30.0f;
    // Apron service loops, one lane each way round the area, for the airport's vehicles alone: the parking
    // area between the stands and the parked aircraft, the special area before the hangars.
    static constexpr WorldLayout::Area kAirportParkingApron{1290.0f, -80.0f, 1450.0f, -20.0f};
    static constexpr WorldLayout::Area kAirportSpecialApron{1260.0f, 50.0f, 1440.0f, 90.0f};
    // A loop's lanes stop this far short of its corners, where the turns into the next side run.
    static constexpr float kApronCornerInset = 8.0f;
    // Stop lines sit a pavement's width before the crossing road's kerb (room for the pedestrian crossing).
    static constexpr float kStopLineFromJunctionCentre = 11.0f;

    // A root object "TSMainManager" holding the baked graph.
    static TSMainManager& Build(Engine& engine);
    // Lays the lanes and connectors into an empty manager and bakes them.
    static void Fill(TSMainManager& manager);
};
