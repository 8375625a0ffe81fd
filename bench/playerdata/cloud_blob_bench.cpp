// The cloud copy's blob, one core. Targets: the blob of a 60-record save built under 1 ms, and read back with the
// bounded reader under 1 ms. Each record entry is a player record's enciphered file, as the save writes it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/cipher.h"
#include "platform/record.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/cloud/CloudCustomData.h"
#include "playerdata/cloud/CloudManager.h"

namespace {
constexpr int kRecords = 60;

CloudCustomData SixtyRecordCopy()
{
    PlayerInfo_DAO player;
    player.SetTotalMetersDriven(123456.0f);
    const CipherResult file = DesCbc::Encrypt(WriteRecord(player), Data_Persistent::key(), Data_Persistent::iv());
    CloudCustomData copy;
    for (int i = 0; i < kRecords; ++i) copy.AddValue("CarInfo_DAO_car_" + std::to_string(i), *file.value);
    return copy;
}

void BM_CloudBlobBuild(benchmark::State& state)
{
    const CloudCustomData copy = SixtyRecordCopy();
    for (auto _ : state) benchmark::DoNotOptimize(CloudManager::WriteBlob(copy));
}
BENCHMARK(BM_CloudBlobBuild)->Unit(benchmark::kMicrosecond);

void BM_CloudBlobRead(benchmark::State& state)
{
    const Bytes blob = CloudManager::WriteBlob(SixtyRecordCopy());
    std::string error;
    for (auto _ : state) {
        auto read = CloudManager::ReadBlob(blob, error);
        if (!read) state.SkipWithError("the blob does not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_CloudBlobRead)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
