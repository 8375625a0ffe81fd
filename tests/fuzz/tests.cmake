# The deterministic mutation run is part of every test run; the libFuzzer targets are built with TORVANE_FUZZ
# (preset "fuzz", clang) and run by hand: ./build/fuzz/tests/fuzz/<target> tests/fuzz/corpus/<target>, with
# -max_len=4194304 so that the largest seeds (json_mapping/wide_object.json, 250,000 members) are taken whole.
torvane_test(platform_fuzz_tests SOURCES mutation_test.cpp fuzz_entries.cpp ../platform/support/allocation_probe.cpp
    ../../multiplayer/car/NetCarMessages.cpp
    LIBS torvane_platform)
target_include_directories(platform_fuzz_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../platform")

if(TORVANE_FUZZ)
    # The readers' sources are built into each target with coverage instrumentation, so the fuzzer is guided
    # by them too, and not only by the templates instantiated in fuzz_entries.cpp.
    set(fuzz_platform_sources
        "${PROJECT_SOURCE_DIR}/platform/record/record_io.cpp"
        "${PROJECT_SOURCE_DIR}/platform/json/json_value.cpp"
        "${PROJECT_SOURCE_DIR}/platform/xml/xml.cpp"
        "${PROJECT_SOURCE_DIR}/platform/audio/wav_format.cpp"
        "${PROJECT_SOURCE_DIR}/platform/netobjects/net_payload.cpp"
        "${PROJECT_SOURCE_DIR}/platform/encoding/encoding.cpp"
        "${PROJECT_SOURCE_DIR}/multiplayer/car/NetCarMessages.cpp")
    # What the fuzz build preset builds: the targets alone, not the game and its tests under clang.
    add_custom_target(fuzz_targets)
    foreach(target record_reader json_mapping xml_reader wav_reader net_message)
        add_executable(fuzz_${target} "${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp"
            "${CMAKE_CURRENT_LIST_DIR}/fuzz_entries.cpp" ${fuzz_platform_sources})
        target_include_directories(fuzz_${target} PRIVATE "${PROJECT_SOURCE_DIR}")
        target_compile_options(fuzz_${target} PRIVATE
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
        target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_libraries(fuzz_${target} PRIVATE PkgConfig::PUGIXML nlohmann_json::nlohmann_json)
        set_target_properties(fuzz_${target} PROPERTIES OUTPUT_NAME ${target}
            RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/fuzz")
        torvane_warnings(fuzz_${target})
        add_dependencies(fuzz_targets fuzz_${target})
    endforeach()
endif()
