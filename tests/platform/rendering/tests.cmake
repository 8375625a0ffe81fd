torvane_test(platform_rendering_tests
    SOURCES
        Camera_test.cpp
        TexturePng_test.cpp
        TextureLaterPixels_test.cpp
        Lines_test.cpp
        Lod_test.cpp
        Material_test.cpp
        Mesh_test.cpp
        MeshBuilder_test.cpp
        Particles_test.cpp
        PixelLights_test.cpp
        RenderTexture_test.cpp
        ShaderInputs_test.cpp
        Resources_test.cpp
        StaticRendererGrid_test.cpp
        VisibilityWatch_test.cpp
    LIBS torvane_platform)
