torvane_test(platform_xml_tests SOURCES xml_test.cpp LIBS torvane_platform)
