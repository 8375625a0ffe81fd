torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
        Cinematics_test.cpp
    LIBS torvane_game)

# The zone guidance and the drive-in garages in the real driving scene and map sectors.
torvane_test(tutorial_guidance_tests
    SOURCES
        Guidance_test.cpp
        Garage_test.cpp
    LIBS torvane_content)
# The guidance's developer shortcuts, against the developer flavour where they exist.
torvane_test(tutorial_guidance_developer_tests
    SOURCES
        GuidanceDeveloper_test.cpp
    LIBS torvane_content)
target_sources(tutorial_guidance_developer_tests PRIVATE $<TARGET_OBJECTS:torvane_flavour_developer>)

torvane_test(tutorial_session_tests
    SOURCES
        TutorialSession_test.cpp
    LIBS torvane_content)

torvane_test(zone_cinematic_tests
    SOURCES
        ZoneCinematic_test.cpp
    LIBS torvane_content)
