// The road graph of a driving scene: its one-way lanes with their connectors. Every traffic component holds
// references into `lanes` and changes the run-time fields directly, so the arrays never grow or shrink once the
// scene runs; the layout settings below are read only while the graph is baked (TSRoadGraphBaker).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "world/traffic/TSLaneInfo.h"

class TSMainManager : public Component {
public:
    struct VehicleTypePresets {
        TSLaneInfo::VehicleType vehicleType = TSLaneInfo::VehicleType::Default;
        std::string name;
    };

    std::vector<TSLaneInfo> lanes;

    int menuSelection = 0;
    int laneMenuSelection = 0;
    int connectionsMenuSelection = 0;
    int settingsMenuSelection = 0;
    float visualLinesWidth = 5.0f;
    float resolution = 4.0f;             // m between lane points
    float resolutionConnectors = 2.3f;   // m between connector points
    float laneCurveSpeedMultiplier = 0.7f;
    float connectorsCurveSpeedMultiplier = 0.7f;
    int defaultVehicleType = -1;
    bool junctionsProcessed = false;
    std::vector<VehicleTypePresets> vehicleTypePresets;
    float scaleFactor = 1.0f;

    // (lane, connector, point) addressing: connector -1 is a lane point. None for an address out of range.
    static TSPoints* Point(std::vector<TSLaneInfo>& lanes, int lane, int connector, int point);
    static TSLaneConnector* Connector(std::vector<TSLaneInfo>& lanes, int lane, int connector);
    TSPoints* Point(int lane, int connector, int point) { return Point(lanes, lane, connector, point); }
    TSPoints* Point(const TSConnectorOtherPoints& address)
    {
        return Point(lanes, address.lane, address.connector, address.pointIndex);
    }
    TSLaneConnector* Connector(int lane, int connector) { return Connector(lanes, lane, connector); }
};
