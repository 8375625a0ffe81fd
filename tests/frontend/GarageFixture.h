// The garage scene as the game builds it, with physics and the interface, the start-up statics reset around each
// test, and without the start-up's garage continuation, so that tests drive the menu logic themselves.
#pragma once

#include "../frame/startup/StartupFixture.h"
#include "HeadlessDevices.h"
#include "content/garage/GarageMenu.h"
#include "content/cars/TestCar.h"
#include "frame/PostInitializationController.h"
#include "frame/Scenes.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/physics.h"
#include "platform/ui_toolkit.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"

struct GarageFixture : StartupFixture {
    void SetUp() override
    {
        StartupFixture::SetUp();
        AddPhysics(engine());
        InstallHeadlessUi(engine());
        RegisterTestCar(engine());
        RegisterGarageDisplayCar(engine());
        BeforeTheGarageLoads();
        engine().scenes().RegisterScene(SceneName(Scenes::LA_01_GarageMenu_01), 3, BuildGarageMenu);
        engine().scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01));
        if (auto* continuation = engine().FindObjectOfType<PostInitializationController>()) {
            engine().DestroyImmediate(*continuation);
        }
        game->frames(1);
        dummies = engine().FindObjectOfType<GarageDummiesReferences>();
        menu = MainMenuLogic::instance();
    }
    // The screen a fixture wants the garage built for, say.
    virtual void BeforeTheGarageLoads() {}
    Vector3 Spot() const { return dummies->carPosition->transform().position(); }

    GarageDummiesReferences* dummies = nullptr;
    MainMenuLogic* menu = nullptr;
};
