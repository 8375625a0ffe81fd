// libFuzzer target; built only with TORVANE_FUZZ.
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

// libFuzzer does not see the returned text, so a reported problem is printed and turned into an
// abort.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = FuzzNetMessage(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
