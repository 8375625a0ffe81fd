// A traffic light: cycles through its phases forever, showing each phase's lamp and, on red (and yellow when
// yellowLightsStopTraffic), holding its road points with its own id so that cars cannot reserve them and stop
// before them. Green gives the points back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

class GameObject;
class Renderer;
class Texture;
class TSMainManager;

class TSTrafficLight : public Component {
public:
    enum class LightType { Green = 0, Red = 1, Yellow = 2, NoLights = 3 };
    struct TSLight {
        float lightTimer = 0.0f;
        LightType lightType = LightType::Green;
        float lightTime = 20.0f;   // s of game time
        std::shared_ptr<Texture> lightTexture;
        Renderer* lightMeshRenderer = nullptr;
        bool enableDisableRenderer = false;
        std::string shaderTexturePropertyName = "_MainTex";
        GameObject* lightGameObject = nullptr;
    };
    struct TSPointReference {
        int lane = -1;
        int connector = -1;   // -1: a lane point
        int point = -1;
    };

    // The phases in play order; an empty entry is a phase the scene lost, skipped by the loop.
    std::vector<std::optional<TSLight>> lights;
    TSMainManager* manager = nullptr;
    int trafficLightID = 0;
    std::vector<TSPointReference> pointsNormalLight;
    bool enableLight = true;
    bool weHaveManager = false;
    bool yellowLightsStopTraffic = true;
    float lightRange = 500.0f;
    int lightToPlay = 0;
    int lastLane = 0;
    int lastPoint = 0;
    int lastConnector = 0;

    void RegisterIntoLanes();
    void ChangeReservation(const TSPointReference& point, int ID, int lID);
    Routine PlayLights();
    // Counts the listed connectors' remaining green time down to 0 (a routine nothing starts yet).
    Routine UpdateRemaningGreenLightTime(std::vector<TSPointReference> point, float time);

protected:
    void Start() override;

private:
    TSLight* NextPresentPhase();
    void Apply(LightType type);
    void Show(TSLight& phase);
    static void Hide(TSLight& phase);
};
