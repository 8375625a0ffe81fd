torvane_test(platform_physics_tests
    SOURCES
        Casts_test.cpp
        Contacts_test.cpp
        HullShape_test.cpp
        IslandSearch_test.cpp
        Joint_test.cpp
        NoAllocation_test.cpp
        ../../harness/AllocationCounter.cpp
        Rigidbody_test.cpp
        Structure_test.cpp
        SweepFilter_test.cpp
        WheelCollider_test.cpp
    LIBS torvane_platform PkgConfig::BULLET)
