#include "customization/thumbnails/CustomThumbnails.h"

#include "customization/model/PresetDatabase.h"
#include "customization/apply/Customizator.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "platform/camera.h"
#include "platform/render_texture.h"
#include "vehicle/car/CarStatus.h"

namespace {
constexpr int kDepthBits = 24;

// Where and how the car stood, put back once the photo is taken.
struct SavedPose {
    explicit SavedPose(CarStatus& car)
        : car(car), position(car.transform().position()), rotation(car.transform().rotation()),
          active(car.gameObject().activeSelf())
    {
    }
    ~SavedPose()
    {
        car.transform().SetPositionAndRotation(position, rotation);
        car.gameObject().SetActive(active);
    }
    CarStatus& car;
    Vector3 position;
    Quaternion rotation;
    bool active;
};

void Dress(CarStatus& car, const std::string& skinID)
{
    if (skinID.empty()) return;
    if (const Customization::SkinPresetSO* entry = Customization::PresetDatabase::presetDatabase().GetSkinByID(skinID)) {
        Customization::Customizator::ApplySkinToMaterial(&entry->skin, &car, true);
    }
}
}  // namespace

void CustomThumbnails::TakeOnePhoto(CarID car, const std::string& skinID, const PhotoCallback& callback, int width,
                                    int height)
{
    if (!callback) return;
    Camera* camera = photoCamera.get();
    GarageDummiesReferences* pool = carsPool.get();
    CarStatus* status = pool ? pool->GetCarStatusByID(car) : nullptr;
    if (!camera || !status || width <= 0 || height <= 0) {
        callback(nullptr);
        return;
    }
    auto picture = std::make_shared<RenderTexture>(width, height, kDepthBits);
    {
        SavedPose saved(*status);
        if (GameObject* spot = photoSpot.get()) {
            status->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
        }
        status->gameObject().SetActive(true);
        Dress(*status, skinID);
        camera->SetTargetTexture(picture);
        camera->Render();
        camera->SetTargetTexture(nullptr);
        if (!skinID.empty()) status->ApplyCustomization();   // back to the car's own look
    }
    callback(picture);
}
