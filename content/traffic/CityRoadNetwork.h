// The traffic road graph of the open world, laid out from the city street grid of WorldLayout: every street
// two-way with two lanes each way, a junction at every grid crossing, and the main avenue's run east into the
// airport. The driving scene builds it once when it is set up.
#pragma once

class Engine;
class TSMainManager;

class CityRoadNetwork {
public:
    static constexpr float kCitySpeedKmh = 50.0f;
    static constexpr float kAvenueRunSpeedKmh = 80.0f;
    // Stop lines sit a pavement's width before the crossing road's kerb (room for the pedestrian crossing).
    static constexpr float kStopLineFromJunctionCentre = 11.0f;

    // A root object "TSMainManager" holding the baked graph.
    static TSMainManager& Build(Engine& engine);
    // Lays the lanes and connectors into an empty manager and bakes them.
    static void Fill(TSMainManager& manager);
};
