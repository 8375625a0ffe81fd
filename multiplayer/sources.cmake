list(APPEND TORVANE_SOURCES
    car/BasicControl.cpp
    ui/UI_PanelHUD.cpp
)
