// A short, deterministic stand-in for the long fuzzing runs: every seed of each corpus is mutated a few thousand
// times (bit flips, truncations, insertions, deletions, length fields overwritten with huge values) and fed to
// the same entry functions the libFuzzer targets use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "fuzz_entries.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/support/allocation_probe.h"

namespace {
// The budget of a whole target, dealt out to its seeds in turn: with 8 seeds, each is mutated 500
// times.
constexpr int kMutationsPerTarget = 4000;
// Seeds past this size stand for size itself (an object of 250,000 members): a thousand mutations of each would
// take minutes, so they are fed once each, as they are, by FuzzCorpus.EverySeedPasses.
constexpr std::size_t kMostMutatedSeedBytes = std::size_t{64} << 10;

std::string CorpusFolder(std::string_view target)
{
    return std::string(TORVANE_TEST_DATA_DIR) + "/corpus/" + std::string(target);
}

// Keeps the order in which ListFiles returns the paths; both the choice of seed per mutation and
// the comparison with SampleRecords rest on it.
std::vector<Bytes> Seeds(std::string_view target, std::size_t mostBytes = SIZE_MAX)
{
    std::vector<Bytes> seeds;
    for (const std::string& path : Files::ListFiles(CorpusFolder(target)).value) {
        Bytes seed = *Files::ReadAllBytes(path).value;
        if (seed.size() <= mostBytes) seeds.push_back(std::move(seed));
    }
    return seeds;
}

// Produces the same inputs on each run, since everything it draws comes from the one state word.
// An added or removed draw changes the inputs that follow it.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : state(seed) {}

    // Takes a copy, so the seed stays intact, and stacks one to four edits on it.
    Bytes Mutate(Bytes bytes)
    {
        const int steps = 1 + static_cast<int>(Next() % 4);
        for (int i = 0; i < steps; ++i) Step(bytes);
        return bytes;
    }

private:
    std::uint64_t Next()   // splitmix64
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Draws from 0 up to limit - 1. A limit of 0 returns 0 without a draw, which avoids a division
    // by zero.
    std::size_t Below(std::size_t limit) { return limit == 0 ? 0 : static_cast<std::size_t>(Next() % limit); }

    void Step(Bytes& bytes)
    {
        constexpr std::uint32_t kHuge[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00100000u, 0x0000FFFFu};
        // Pieces of JSON and XML syntax, with hard cases among them: half of a surrogate pair, a
        // number too large for a double, and a byte that UTF-8 never uses.
        constexpr std::string_view kTokens[] = {"{", "}", "[", "]", "\"", ",", ":", "<", ">", "&", "<![CDATA[",
                                                "]]>", "\\u", "\\ud800", "1e999", "-", "<a>", "</a>", "\xFF"};
        // One past the last index is included, so an insertion can also append, or fill an empty
        // input.
        const auto at = [&] { return static_cast<std::ptrdiff_t>(Below(bytes.size() + 1)); };
        switch (Next() % 7) {
        case 0:
            if (!bytes.empty()) bytes[Below(bytes.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
            break;
        case 1:
            bytes.resize(Below(bytes.size() + 1));
            break;
        case 2: {
            Bytes extra(1 + Below(8));
            for (std::uint8_t& byte : extra) byte = static_cast<std::uint8_t>(Next());
            bytes.insert(bytes.begin() + at(), extra.begin(), extra.end());
            break;
        }
        case 3: {
            const std::size_t from = Below(bytes.size() + 1);
            // Clamped to what is left: with 10 bytes, from at 8 and a length of 16, 2 bytes go;
            // from at the end removes nothing.
            const std::size_t count = std::min(bytes.size() - from, 1 + Below(16));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                        bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        case 4:   // a length or count field overwritten with a huge value
            if (bytes.size() >= 4) {
                const std::uint32_t value = kHuge[Below(std::size(kHuge))];
                // The last start that leaves room for four bytes is size - 4; at exactly 4 bytes
                // the only choice is 0.
                const std::size_t where = Below(bytes.size() - 3);
                // Lowest byte first, so 0x00100000 is stored as 00 00 10 00.
                for (std::size_t i = 0; i < 4; ++i) bytes[where + i] = static_cast<std::uint8_t>(value >> (8 * i));
            }
            break;
        case 5: {
            const std::string_view token = kTokens[Below(std::size(kTokens))];
            bytes.insert(bytes.begin() + at(), token.begin(), token.end());
            break;
        }
        default:
            if (!bytes.empty()) {   // a stretch repeated, as in nested or repeated structures
                const std::size_t from = Below(bytes.size());
                const std::size_t count = std::min(bytes.size() - from, 1 + Below(32));
                // Copied out first, because inserting a vector's own range into itself is
                // undefined behaviour.
                const Bytes chunk(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
                bytes.insert(bytes.begin() + at(), chunk.begin(), chunk.end());
            }
        }
    }

    std::uint64_t state;
};

using Entry = std::string (*)(const std::uint8_t*, std::size_t);

// Runs the mutations; returns the largest single allocation any of them made.
std::size_t RunMutations(std::string_view target, Entry entry)
{
    const std::vector<Bytes> seeds = Seeds(target, kMostMutatedSeedBytes);
    EXPECT_FALSE(seeds.empty()) << "no seeds in " << CorpusFolder(target);
    // A fixed start value, varied only by the length of the target name, makes a failing mutation
    // number reproducible as long as the seeds stay the same.
    Mutator mutator(0x5EED0000u + target.size());
    std::size_t largest = 0;
    // The expectation above does not end the function, so the empty test also keeps the modulo
    // below from dividing by zero.
    for (int i = 0; i < kMutationsPerTarget && !seeds.empty(); ++i) {
        const Bytes input = mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        // Made after Mutate, so the mutator's own allocations stay out of the measurement.
        AllocationProbe probe;
        const std::string problem = entry(input.data(), input.size());
        largest = std::max(largest, probe.largest());
        if (!problem.empty()) {
            ADD_FAILURE() << target << " mutation " << i << ": " << problem << "\ninput (hex): "
                          << Encoding::HexEncode(ByteView(input).first(std::min<std::size_t>(input.size(), 256)));
            break;
        }
    }
    return largest;
}
}  // namespace

TEST(FuzzMutations, RecordReaderStaysSoundAndSmall)
{
    // The figure covers the whole entry call, writing the record back as well as reading it.
    const std::size_t largest = RunMutations("record_reader", FuzzRecordReader);
    EXPECT_LT(largest, std::size_t{1} << 20) << "no forged length or count may buy a large allocation";
}

TEST(FuzzMutations, JsonMappingStaysSound) { RunMutations("json_mapping", FuzzJsonMapping); }

TEST(FuzzMutations, XmlReaderStaysSound) { RunMutations("xml_reader", FuzzXmlReader); }

TEST(FuzzMutations, WavReaderStaysSoundAndSmall)
{
    const std::size_t largest = RunMutations("wav_reader", FuzzWavReader);
    EXPECT_LT(largest, std::size_t{1} << 20) << "no forged size may buy a large allocation";
}

TEST(FuzzMutations, NetMessageStaysSoundAndSmall)
{
    const std::size_t largest = RunMutations("net_message", FuzzNetMessage);
    EXPECT_LT(largest, std::size_t{64} << 10) << "no forged count may buy a large allocation";
}

TEST(FuzzCorpus, EverySeedPasses)
{
    // Only the first element spells out its type; it fixes the type of the list, and the others
    // are converted to it.
    for (const auto& [target, entry] : {std::pair<std::string_view, Entry>{"record_reader", FuzzRecordReader},
                                        {"json_mapping", FuzzJsonMapping}, {"xml_reader", FuzzXmlReader},
                                        {"wav_reader", FuzzWavReader}, {"net_message", FuzzNetMessage}})
        for (const Bytes& seed : Seeds(target)) EXPECT_EQ(entry(seed.data(), seed.size()), "") << target;
}

// The record seeds are the sample records as written by the current layout. After a change of the fuzzed record,
// rewrite them: TORVANE_WRITE_CORPUS=1 build/release/tests/platform_fuzz_tests --gtest_filter='FuzzCorpus.*'
TEST(FuzzCorpus, RecordSeedsAreTheCurrentSampleRecords)
{
    const std::vector<Bytes> samples = SampleRecords();
    // The files are written before the comparison below, so a rewriting run also checks them.
    if (std::getenv("TORVANE_WRITE_CORPUS")) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const std::string path = CorpusFolder("record_reader") + "/sample_" + std::to_string(i) + ".bin";
            ASSERT_TRUE(Files::WriteAllBytes(path, samples[i]));
        }
    }
    // Compares the complete list in order, so a stray file in the folder fails the test too, and
    // the sample past the record limit has to be there as well.
    EXPECT_EQ(Seeds("record_reader"), samples);
}
