// A floating car body (box collider, one wheel collider, damage and contact visuals) beside a bare wall, a wall
// with a physic material and a parked body, for tests that hand the car contacts by hand. The driving scene's
// driver is present with a car input whose read-out the test sets.
#pragma once

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/physics.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

class ReadoutInput : public ZAV_CarInput {
public:
    float readout = 0.0f;
    float Get_CurrentSpeed() override { return readout; }
};

class ContactRig : public ::testing::Test {
protected:
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    Collider* carBox = nullptr;
    Collider* wheel = nullptr;
    Collider* wall = nullptr;
    Collider* softWall = nullptr;
    Collider* parked = nullptr;
    ReadoutInput* input = nullptr;
    ZAVVP::ZAVVP_VehicleDamage* damage = nullptr;
    ZAVVP::ZAVVP_CarVisuals* visuals = nullptr;

    ContactRig()
    {
        Engine& engine = game.engine();
        auto& logic = engine.CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
        car = &engine.CreateGameObject("Car");
        body = &car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        carBox = &car->AddComponent<BoxCollider>();
        GameObject& wheelObject = engine.CreateGameObject("Wheel", car->transform());
        wheel = &wheelObject.AddComponent<WheelCollider>();
        input = &car->AddComponent<ReadoutInput>();
        damage = &car->AddComponent<ZAVVP::ZAVVP_VehicleDamage>();
        visuals = &car->AddComponent<ZAVVP::ZAVVP_CarVisuals>();
        logic.currentCarInput = input;
        wall = &Static("Wall", Vector3(0, 0, 20), nullptr);
        static_cast<BoxCollider*>(wall)->SetSize(Vector3(30, 4, 1));
        softWall = &Static("SoftWall", Vector3(20, 0, 0), world.SharedMaterial("Hedge"));
        GameObject& parkedCar = engine.CreateGameObject("Parked");
        parkedCar.transform().SetPosition(Vector3(-20, 0, 0));
        parkedCar.AddComponent<Rigidbody>().SetUseGravity(false);
        parked = &parkedCar.AddComponent<BoxCollider>();
        game.frames(3);   // the colliders take part from the first physics step
    }

    Collider& Static(const char* name, const Vector3& at, std::shared_ptr<PhysicMaterial> material)
    {
        GameObject& object = game.engine().CreateGameObject(name);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSharedMaterial(std::move(material));
        return box;
    }

    // One contact of the car against other, at a car-local point, with the normal from other towards the car.
    struct Hit {
        ContactPoint contact;
        Collision collision;
    };
    Hit Contact(Collider& other, const Vector3& localPoint, const Vector3& normal, const Vector3& relative)
    {
        Hit hit;
        hit.contact.point = car->transform().TransformPoint(localPoint);
        hit.contact.normal = normal;
        hit.contact.thisCollider = carBox;
        hit.contact.otherCollider = &other;
        hit.collision.collider = &other;
        hit.collision.rigidbody = other.attachedRigidbody();
        hit.collision.relativeVelocity = relative;
        return hit;
    }
    static const Collision& View(Hit& hit)
    {
        hit.collision.contacts = std::span<const ContactPoint>(&hit.contact, 1);
        return hit.collision;
    }
};
