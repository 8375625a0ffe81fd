list(APPEND TORVANE_SOURCES
    rendering/camera.cpp
    rendering/gl_backend.cpp
    rendering/gl_device_cache.cpp
    rendering/gl_overlay.cpp
    rendering/gl_programs.cpp
    rendering/gl_scene.cpp
    rendering/gl_text.cpp
    rendering/light.cpp
    rendering/line_renderer.cpp
    rendering/lod.cpp
    rendering/material.cpp
    rendering/mesh.cpp
    rendering/mesh_builder.cpp
    rendering/mesh_renderer.cpp
    rendering/null_backend.cpp
    rendering/null_surface.cpp
    rendering/particles.cpp
    rendering/primitives.cpp
    rendering/render_camera.cpp
    rendering/render_settings.cpp
    rendering/render_targets.cpp
    rendering/render_texture.cpp
    rendering/render_world.cpp
    rendering/renderer.cpp
    rendering/resolve.cpp
    rendering/resources.cpp
    rendering/screen.cpp
    rendering/shader.cpp
    rendering/shader_properties.cpp
    rendering/sprite.cpp
    rendering/texture.cpp
)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::EPOXY PkgConfig::SDL2 PkgConfig::SDL2_TTF)
