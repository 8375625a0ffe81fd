list(APPEND TORVANE_SOURCES
    car/CarStatus.cpp
    car/CustomSetValidator.cpp
    physics/CommonTools.cpp
    physics/DynamicMeshData.cpp
    physics/GroundMaterialManager.cpp
    physics/ParticleEmitterData.cpp
    physics/RigidbodyPause.cpp
    physics/TireMarksRenderer.cpp
    physics/TireParticleEmitter.cpp
    physics/VehicleController.cpp
    physics/VehicleControllerTires.cpp
    physics/VehicleRandom.cpp
    physics/VehicleTireEffects.cpp
    physics/ZAV_TireAdditionalVFX.cpp
    physics/ZAV_TireSmoke.cpp
    physics/ZAV_VehicleControllerCustom.cpp
)
