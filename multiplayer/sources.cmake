list(APPEND TORVANE_SOURCES
    car/BasicControl.cpp
    car/NetVehicleController.cpp
    ui/UIMultiplayerAccess.cpp
    ui/UI_PanelHUD.cpp
)
