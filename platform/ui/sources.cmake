list(APPEND TORVANE_SOURCES
    ui/canvas.cpp
    ui/canvas_layout_record.cpp
    ui/event_system.cpp
    ui/immediate_gui.cpp
    ui/graphic.cpp
    ui/input_field.cpp
    ui/layout_group.cpp
    ui/rect_transform.cpp
    ui/rich_text.cpp
    ui/scroll_rect.cpp
    ui/scroll_snap.cpp
    ui/shine.cpp
    ui/dropdown.cpp
    ui/selectable.cpp
    ui/slider.cpp
    ui/sprite_asset.cpp
    ui/text.cpp
    ui/text_layout.cpp
    ui/toggle.cpp
    ui/ui_system.cpp
)
list(APPEND TORVANE_SOURCES ui/font_library.cpp)
set_source_files_properties(ui/font_library.cpp PROPERTIES COMPILE_DEFINITIONS "TORVANE_FONTS_DIR=\"${TORVANE_FONTS_DIR}\"")
