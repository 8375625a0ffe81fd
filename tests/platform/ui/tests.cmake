torvane_test(platform_ui_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        CanvasScaler_test.cpp
        Events_test.cpp
        Controls_test.cpp
        Fonts_test.cpp
        ImmediateGui_test.cpp
        InlineSprites_test.cpp
        Layout_test.cpp
        LayoutSkips_test.cpp
        Raycast_test.cpp
        RectTransform_test.cpp
        RichText_test.cpp
        Widgets_test.cpp
        WorldCanvas_test.cpp
    LIBS torvane_platform)
