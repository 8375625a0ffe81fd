// The miniature renderer: a picture of the asked size of a pooled display car, which goes back where it stood.
#include "customization/thumbnails/CustomThumbnails.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "platform/camera.h"
#include "platform/render_texture.h"
#include "platform/transform.h"
#include "vehicle/car/CarStatus.h"

// Takes photos of a display car through a photo camera and checks both the picture and the state
// left behind. The car is found in the pool by its id, photographed at the given spot, and then
// returned to its old position and active state, with the camera's target released. The answer
// arrives through a callback before the call returns, which is why the test can look at it at
// once.
TEST(CustomThumbnails, PhotographsAPooledCarAtTheSpotAndPutsItBack)
{
    GameHarness game;
    GameObject& carObject = game->CreateGameObject("Car_003");
    // Inactive and away from the origin, so that failing to restore either would show.
    carObject.SetActive(false);
    CarStatus& car = carObject.AddComponent<CarStatus>();
    car.carID = CarID::car_003;
    carObject.transform().SetPosition({40.0f, 0.0f, 0.0f});
    GarageDummiesReferences& pool = game->CreateGameObject("Pool").AddComponent<GarageDummiesReferences>();
    pool.CarsPool = {Ref<CarStatus>(&car)};
    CustomThumbnails& thumbnails = game->CreateGameObject("Thumbnails").AddComponent<CustomThumbnails>();
    Camera& camera = game->CreateGameObject("PhotoCamera").AddComponent<Camera>();
    camera.SetEnabled(false);
    thumbnails.photoCamera = camera;
    thumbnails.photoSpot = game->CreateGameObject("Spot");
    thumbnails.carsPool = pool;

    std::shared_ptr<RenderTexture> picture;
    int answers = 0;
    // Counts the answers as well as keeping the last picture, because a null picture alone could
    // not tell an answer of null from no answer after a reset.
    const auto keep = [&](std::shared_ptr<RenderTexture> image) { ++answers, picture = std::move(image); };
    thumbnails.TakeOnePhoto(CarID::car_003, "Car_001_TC", keep, 256, 128);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 256);
    EXPECT_EQ(picture->height(), 128);
    EXPECT_EQ(carObject.transform().position(), (Vector3{40.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(carObject.activeSelf());
    EXPECT_EQ(camera.targetTexture(), nullptr);

    // A car missing from the pool still gets its one callback, with a null picture, so a caller
    // waiting for the answer is not left hanging.
    thumbnails.TakeOnePhoto(CarID::car_009, "", keep, 256, 128);   // no such display car
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(picture, nullptr);
}
