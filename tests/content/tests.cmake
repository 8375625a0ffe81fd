torvane_test(content_car_template_tests
    SOURCES
        CarBodyBuilder_test.cpp
        CarTemplates_test.cpp
    LIBS torvane_content)
