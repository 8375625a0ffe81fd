// Pooled objects switched on and off, as a traffic fleet parks and wakes its cars: the hooks still run in
// order when they switch other objects from inside, and once the pool has been through a round the switching
// allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineHarness.h"

namespace {
using AllocationCounter::allocations;
using AllocationCounter::counting;

std::vector<std::string>* pooledJournal = nullptr;

// Notes its hooks; `sibling`, when set, is switched along from inside OnEnable and OnDisable (a car that
// wakes and parks its trailer).
class PooledPart : public Component {
public:
    explicit PooledPart(std::string name) : label(std::move(name)) {}
    std::string label;
    GameObject* sibling = nullptr;
    int starts = 0;

protected:
    void OnEnable() override
    {
        Note("OnEnable");
        if (sibling) sibling->SetActive(true);
    }
    void Start() override { ++starts; }
    void OnDisable() override
    {
        Note("OnDisable");
        if (sibling) sibling->SetActive(false);
    }

private:
    void Note(const char* hook)
    {
        if (pooledJournal) pooledJournal->push_back(label + "." + hook);
    }
};

struct Car {
    GameObject* root;
    PooledPart* body;
    PooledPart* wheel;
};

Car MakeCar(EngineHarness& harness, const std::string& name, GameObject* trailer)
{
    GameObject& root = harness->CreateGameObject(name);
    PooledPart& body = root.AddComponent<PooledPart>(name + "/body");
    body.sibling = trailer;
    GameObject& wheel = harness->CreateGameObject("Wheel", root.transform());
    PooledPart& wheelPart = wheel.AddComponent<PooledPart>(name + "/wheel");
    root.AddComponent<PooledPart>(name + "/lamp");
    return {&root, &body, &wheelPart};
}
}  // namespace

TEST(PooledActivation, HooksThatSwitchOtherObjectsNestInOrder)
{
    EngineHarness harness;
    GameObject& trailer = harness->CreateGameObject("Trailer");
    trailer.AddComponent<PooledPart>("trailer/body");
    trailer.SetActive(false);
    const Car car = MakeCar(harness, "car", &trailer);
    car.root->SetActive(false);
    std::vector<std::string> lines;
    pooledJournal = &lines;
    car.root->SetActive(true);
    car.root->SetActive(false);
    pooledJournal = nullptr;
    EXPECT_EQ(lines, (std::vector<std::string>{"car/body.OnEnable", "trailer/body.OnEnable", "car/lamp.OnEnable",
                                               "car/wheel.OnEnable", "car/body.OnDisable", "trailer/body.OnDisable",
                                               "car/lamp.OnDisable", "car/wheel.OnDisable"}));
}

TEST(PooledActivation, ParkedObjectsStartWhenWokenAndSwitchingAllocatesNothing)
{
    EngineHarness harness;
    std::vector<Car> pool;
    for (int i = 0; i < 20; ++i) {
        GameObject& trailer = harness->CreateGameObject("Trailer");
        trailer.AddComponent<PooledPart>("trailer");
        trailer.SetActive(false);
        pool.push_back(MakeCar(harness, "car", &trailer));
        pool.back().root->SetActive(false);   // parked before its first frame: no Start yet
    }
    harness.frames(3);
    for (const Car& car : pool) EXPECT_EQ(car.wheel->starts, 0);

    const auto round = [&] {
        for (const Car& car : pool) car.root->SetActive(true);
        harness.frames(1);
        for (const Car& car : pool) car.root->SetActive(false);
        harness.frames(1);
    };
    round();
    for (const Car& car : pool) EXPECT_EQ(car.wheel->starts, 1);
    allocations = 0;
    counting = true;
    round();
    round();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    for (const Car& car : pool) EXPECT_EQ(car.body->starts, 1);   // Start runs once, whatever the parking
}
