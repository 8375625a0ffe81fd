# Physics on Bullet. Bullet's headers stay in these .cpp files (world_core.h is private to this folder) and
# come in as system headers, so their warnings never show in our build.
list(APPEND TORVANE_SOURCES
    physics/colliders.cpp
    physics/contacts.cpp
    physics/hull_shape.cpp
    physics/joints.cpp
    physics/proxy_pair_cache.cpp
    physics/queries.cpp
    physics/rigidbody.cpp
    physics/step.cpp
    physics/stepped_world.cpp
    physics/trigger_boxes.cpp
    physics/wheel_collider.cpp
    physics/wheels.cpp
    physics/world.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::BULLET)
