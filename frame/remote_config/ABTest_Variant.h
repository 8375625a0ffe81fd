// The base of every remote-configuration data object: which A/B test and variant produced it. A text without
// the two keys keeps the defaults, and the analytics reporters treat any other code as the running test.
//
// A data object's text form is a JSON object whose keys are the serialised field names (Fields below and in
// each data class); values that a build step derives from the raw rows are kept out of the text.
#pragma once

#include <string>
#include <string_view>

class ABTest_Variant {
public:
    static constexpr std::string_view DEFAULT_AB_CODE = "no_ab_test_code";
    static constexpr std::string_view DEFAULT_AB_VARIANT = "no_ab_test_variant";

    std::string ab_test_code{DEFAULT_AB_CODE};
    std::string ab_test_variant{DEFAULT_AB_VARIANT};

    template <class V>
    void Fields(V& v)
    {
        v("ab_test_code", ab_test_code);
        v("ab_test_variant", ab_test_variant);
    }

protected:
    ABTest_Variant() = default;
};
