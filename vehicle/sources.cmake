list(APPEND TORVANE_SOURCES
    CommonTools.cpp
    DynamicMeshData.cpp
    GroundMaterialManager.cpp
    ParticleEmitterData.cpp
    RigidbodyPause.cpp
    TireMarksRenderer.cpp
    TireParticleEmitter.cpp
    VehicleController.cpp
    VehicleControllerTires.cpp
    VehicleRandom.cpp
    VehicleTireEffects.cpp
    ZAV_TireAdditionalVFX.cpp
    ZAV_TireSmoke.cpp
    ZAV_VehicleControllerCustom.cpp
)
