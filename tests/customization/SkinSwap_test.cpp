// The skin wipe: which materials take part, where the plane stands, how the megaskin label follows the wipe,
// the end and cancel paths, and the recycling of the two preview copies.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "customization/apply/SkinSwap.h"
#include "frontend/garage/UIGarageCarPreview.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/canvas.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "vehicle/car/CarStatus.h"

using Customization::PreviewState;
using Customization::SkinSwap;

namespace {
constexpr const char* kCarTemplate = "SwapTestCar";

Renderer& Part(GameObject& car, const char* name, const char* shader)
{
    GameObject& part = car.engine().CreateGameObject(name, car.transform());
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(std::make_shared<Shader>(shader));
    material->SetRenderQueue(2000);
    renderer.SetSharedMaterial(material);
    return renderer;
}

// A car with a body and glass, without extra bodies; only the body's shader has a transition twin.
void BuildCar(GameObject& root)
{
    CarStatus& car = root.AddComponent<CarStatus>();
    car.carID = CarID::car_004;
    car.references.body = {Ref<Renderer>(Part(root, "Body", "Cars/Body"))};
    car.references.glass = {Ref<Renderer>(Part(root, "Glass", "Cars/Glass"))};
}

struct SkinWipe : testing::Test {
    SkinWipe()
    {
        game->RegisterTemplate(kCarTemplate, BuildCar);
        auto pack = std::make_shared<AssetBundle>(SkinSwap::kSdPack);
        pack->AddAsset("CarsTransitionBody", std::make_shared<Shader>("CarsTransitionBody"));
        DeliveryLoader::loadedBundles[SkinSwap::kSdPack] = pack;
        car = game->Instantiate(kCarTemplate)->GetComponent<CarStatus>();
        GameObject& start = game->CreateGameObject("PlaneStart");
        start.transform().SetPosition({0.0f, 0.0f, -3.0f});
        GameObject& end = game->CreateGameObject("PlaneEnd");
        end.transform().SetPosition({0.0f, 0.0f, 3.0f});
        swap = &game->CreateGameObject("SkinSwap").AddComponent<SkinSwap>();
        swap->planeRefStart = start;
        swap->planeRefEnd = end;
        swap->megaSkinTag = game->CreateGameObject("MegaskinTag").AddComponent<CanvasGroup>();
        swap->AnimationEnded.Add(EventKey::Explicit(this), [this] { ++ended; });
    }
    void Wipe(const char* from, const char* to, float seconds = 1.0f)
    {
        swap->StartTransition(*car, {CarID::car_004, from}, *car, {CarID::car_004, to}, seconds);
    }
    float Tag() const { return swap->megaSkinTag->alpha(); }

    GameHarness game;
    CarStatus* car = nullptr;
    SkinSwap* swap = nullptr;
    int ended = 0;
};
}  // namespace

TEST(SkinSwapNames, TheTransitionTwinOfAShader)
{
    EXPECT_EQ(SkinSwap::TransitionShaderName("Cars/Body"), "CarsTransitionBody");
    EXPECT_EQ(SkinSwap::TransitionShaderName("Transition/Body"), "TransitionBody");
    EXPECT_EQ(SkinSwap::TransitionShaderName("Standard"), "TransitionStandard");
    EXPECT_EQ(SkinSwap::TransitionShaderName("A/B/Glass"), "ABTransitionGlass");
}

// Only slots present on both copies with a twin shader take part; the twin copies the source's queue and the
// two sides cut along opposite directions of the same plane.
TEST_F(SkinWipe, OnlySlotsWithATwinShaderTakePart)
{
    Wipe("CUSTOM_SKIN", "skin_1");
    ASSERT_EQ(swap->origMaterials.size(), 8u);
    ASSERT_NE(swap->origMaterials[0], nullptr);
    EXPECT_EQ(swap->origMaterials[0]->shader()->name(), "CarsTransitionBody");
    EXPECT_EQ(swap->origMaterials[0]->renderQueue(), 2000);
    EXPECT_EQ(swap->origMaterials[1], nullptr) << "no extra bodies";
    EXPECT_EQ(swap->origMaterials[SkinSwap::kGlassSlot], nullptr) << "no twin for the glass";
    EXPECT_EQ(swap->origCarStatus->references.glass[0]->sharedMaterial()->shader()->name(), "Cars/Glass");
    game.seconds(0.5);
    const Vector4 direction = swap->origMaterials[0]->GetVector("_PlaneDir");
    EXPECT_NEAR(direction.z, 1.0f, 1e-4f);
    EXPECT_NEAR(swap->nextMaterials[0]->GetVector("_PlaneDir").z, -1.0f, 1e-4f);
    EXPECT_NEAR(swap->origMaterials[0]->GetVector("_PlanePos").z, 0.0f, 0.2f) << "half way between the poses";
    EXPECT_FLOAT_EQ(swap->origMaterials[0]->GetFloat("_PlaneThick"), 0.33f);
}

TEST_F(SkinWipe, TheMegaskinLabelFollowsTheWipe)
{
    const struct { const char* from; const char* to; float middle; float end; } cases[] = {
        {"CUSTOM_SKIN", "skin_1", 0.5f, 1.0f},
        {"skin_1", "CUSTOM_SKIN", 0.5f, 0.0f},
        {"skin_1", "skin_2", 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        Wipe(c.from, c.to);
        game.seconds(0.5);
        EXPECT_NEAR(Tag(), c.middle, 0.05f);
        game.seconds(0.7);
        EXPECT_FLOAT_EQ(Tag(), c.end);
    }
}

// The end is announced once, the frame after the last state; a cancel announces nothing and the next wipe
// runs as usual; two equal states do nothing at all.
TEST_F(SkinWipe, EndCancelAndEqualStates)
{
    Wipe("CUSTOM_SKIN", "skin_1", 0.0f);
    game.frames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(swap->origDummy->activeSelf());
    Wipe("skin_1", "CUSTOM_SKIN");
    game.seconds(0.2);
    swap->CancelTransition();
    game.seconds(1.5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Tag(), 0.0f);
    EXPECT_FALSE(swap->nextDummy->activeSelf());
    Wipe("skin_1", "skin_1");
    EXPECT_FALSE(swap->IsRunning());
    Wipe("CUSTOM_SKIN", "skin_2");
    game.seconds(1.5);
    EXPECT_EQ(ended, 2);
}

// Cycling one car's skins swaps the two copies' sides: no copy is made after the first wipe.
TEST_F(SkinWipe, LaterWipesOnTheSameCarReuseBothCopies)
{
    Wipe("CUSTOM_SKIN", "skin_1");
    game.seconds(1.5);
    GameObject* first = swap->origDummy.get();
    GameObject* second = swap->nextDummy.get();
    Wipe("skin_1", "skin_2");
    EXPECT_EQ(swap->origDummy.get(), second);
    EXPECT_EQ(swap->nextDummy.get(), first);
    game.seconds(1.5);
    Wipe("skin_2", "CUSTOM_SKIN");
    EXPECT_EQ(swap->copiesCreated, 2);
    EXPECT_EQ(game->FindObjectsOfType<CarStatus>(true).size(), 3u);
}

// The showcase rests, then wipes to the next skin with the car hidden, and shows the car again once the wipe
// has ended; a car without skins has nothing to show.
TEST_F(SkinWipe, TheShowcaseCyclesTheCarsSkins)
{
    UIGarageCarPreview& preview = game->CreateGameObject("Preview").AddComponent<UIGarageCarPreview>();
    preview.skinSwapper = *swap;
    preview.stillTime = 1.0f;
    preview.animationTime = 0.5f;
    preview.Init(nullptr);
    preview.SetNewCar(*car);
    EXPECT_FALSE(preview.workToDo);
    EXPECT_EQ(preview.skinList, std::vector<std::string>{"CUSTOM_SKIN"});
    UIGarageCarPreview::carSkins = [](CarID) { return std::vector<std::string>{"skin_1", "skin_2"}; };
    preview.SetNewCar(*car);
    UIGarageCarPreview::carSkins = nullptr;
    EXPECT_TRUE(preview.workToDo);
    game.seconds(0.8);
    EXPECT_TRUE(car->gameObject().activeSelf());
    game.seconds(0.4);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(preview.CurrentVisibleSkin(), "skin_1");
    game.seconds(0.7);
    EXPECT_TRUE(car->gameObject().activeSelf());
    EXPECT_EQ(preview.skinIndex, 1);
    preview.Stop();
    EXPECT_FALSE(preview.workToDo);
    EXPECT_TRUE(car->gameObject().activeSelf());
}
