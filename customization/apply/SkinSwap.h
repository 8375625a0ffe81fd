// The wipe from one look of a car to another: two preview copies of the car stand where it stands, one in the
// old look and one in the new, and a plane sweeps across them between two poses; each copy draws only on its
// side of the plane, with a thin coloured seam. The copies' materials are "Transition" twins of their own
// shaders from the car asset packs. A "megaskin" label fades in when the wipe leaves the car's own paint and out
// when it returns to it. At most two copies exist; a second wipe on the same car reuses both.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customization/apply/PreviewState.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

class CanvasGroup;
class CarStatus;
class GameObject;
class Material;
class Renderer;
class Texture;

namespace Customization {
class SkinSwap : public Component {
public:
    static constexpr int kSlotCount = 8;
    static constexpr int kGlassSlot = 5;
    static constexpr int kWheelSlot = 6;
    static constexpr int kShadowSlot = 7;
    static constexpr const char* kSdPack = "car_sd_assets";
    static constexpr const char* kHdPack = "car_hd_assets";

    void StartTransition(CarStatus& origCStatus, const PreviewState& orig, CarStatus& nextCStatus,
                         const PreviewState& next, float seconds);
    void CancelTransition();
    void SetPreviews(CarStatus& origCStatus, const PreviewState& orig, CarStatus& nextCStatus, const PreviewState& next);
    void AnimState(float t);
    bool IsRunning() const { return animActive; }
    // "Cars/Body" → "CarsTransitionBody", "Transition/Body" → "TransitionBody".
    static std::string TransitionShaderName(const std::string& sourceShader);

    Event<> AnimationEnded;
    Ref<GameObject> planeRefStart, planeRefEnd;   // the wipe plane's poses
    float effectThickness = 0.33f;
    Color thickColor{1.0f, 1.0f, 1.0f, 1.0f};
    float transparencyThickness = 0.001f;
    float transitionThickness = 0.001f;
    std::shared_ptr<Texture> perlinNoise;
    Ref<CanvasGroup> megaSkinTag;
    std::optional<PreviewState> origPreview, nextPreview;
    Ref<GameObject> origDummy, nextDummy;
    Ref<CarStatus> origCarStatus, nextCarStatus;
    std::vector<std::shared_ptr<Material>> origMaterials, nextMaterials;
    bool animActive = false;
    bool animEndNotified = true;
    float animFrequency = 1.0f;
    double animStart = 0.0;
    // Preview copies made so far, for the recycling promise.
    int copiesCreated = 0;

protected:
    void Update() override;

private:
    void RecyclePreview(CarStatus& origCStatus, const PreviewState& origNew, CarStatus& nextCStatus,
                        const PreviewState& nextNew);
    GameObject* CreateSetPreview(GameObject* reusable, const CarStatus& source);
    void ShowCars(CarStatus& origCStatus, CarStatus& nextCStatus);
    static void CloneTransform(const CarStatus& source, GameObject& copy);
    void ApplySkinsToPreview();
    void PrepareMaterials();
    void PrepareSlot(int slot, CarStatus& orig, CarStatus& next);
    std::shared_ptr<Material> CreateSetTransitionMaterial(const std::shared_ptr<Material>& source, int slot, bool front,
                                                          bool origin);
    void SetDummiesActive(bool active);
};
}  // namespace Customization
