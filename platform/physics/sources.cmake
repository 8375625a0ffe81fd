# Physics on Bullet. Bullet's headers stay in these .cpp files (world_core.h is private to this folder) and
# come in as system headers, so their warnings never show in our build.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
get_target_property(bullet_includes PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${bullet_includes}")
list(APPEND TORVANE_SOURCES
    physics/colliders.cpp
    physics/contacts.cpp
    physics/joints.cpp
    physics/queries.cpp
    physics/rigidbody.cpp
    physics/step.cpp
    physics/wheel_collider.cpp
    physics/wheels.cpp
    physics/world.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::BULLET)
