list(APPEND TORVANE_SOURCES
    car/BasicControl.cpp
    car/NetCarMessages.cpp
    car/NetVehicleController.cpp
    match/ClientConnectionData.cpp
    match/ClientPayload.cpp
    match/MultiplayerColors.cpp
    match/MultiplayerSettings.cpp
    match/NameGenerator.cpp
    match/ServerTools.cpp
    match/UserConnectionData.cpp
    ui/UIMultiplayerAccess.cpp
    ui/UI_PanelHUD.cpp
)
