// The device facts are the machine's own: each test compares with what the system reports by another way.
#include "platform/device.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <fstream>
#include <string>

TEST(DeviceFacts, DesktopReportsApiLevelZeroAndTheKernelsArchitecture)
{
    EXPECT_EQ(Device::ApiLevel(), 0);
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // The machine field of uname, such as "x86_64", is the outside source for the name.
    EXPECT_EQ(Device::PreferredAbi(), names.machine);
    EXPECT_FALSE(Device::PreferredAbi().empty());
}

TEST(DeviceFacts, ModelIsTheFirmwareProductNameOrLinuxPc)
{
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string product;
    // A missing or unreadable file leaves the string empty, which leads to the fallback name
    // below. A name made up of spaces ends there too, because the trailing blanks are stripped
    // before the comparison.
    if (in) std::getline(in, product);
    while (!product.empty() && (product.back() == ' ' || product.back() == '\n')) product.pop_back();
    EXPECT_EQ(Device::Model(), product.empty() ? std::string("Linux PC") : product);
}

TEST(DeviceFacts, MemoryComesFromMeminfoAndHangsTogether)
{
    const MemoryStatus memory = Device::ReadMemoryStatus();
    ASSERT_GT(memory.totalBytes, 0);
    EXPECT_GE(memory.availableBytes, 0);
    EXPECT_LE(memory.availableBytes, memory.totalBytes);
    // A negative threshold means unknown and can never give low memory. The comparison is strict,
    // so memory exactly at the threshold is not low.
    EXPECT_EQ(memory.lowMemory, memory.thresholdBytes >= 0 && memory.availableBytes < memory.thresholdBytes);
    // Whole mebibytes, with the remainder dropped by the integer division.
    EXPECT_EQ(Device::SystemMemoryMB(), memory.totalBytes / (1024 * 1024));
    EXPECT_GE(Device::ProcessorCount(), 1);
}

TEST(DeviceNetwork, ScriptedStateWinsUntilCleared)
{
    Device device;
    for (NetworkReachability scripted : {NetworkReachability::NotReachable,
                                         NetworkReachability::ReachableViaCarrierDataNetwork,
                                         NetworkReachability::ReachableViaLocalAreaNetwork}) {
        device.ScriptNetworkReachability(scripted);
        EXPECT_EQ(device.internetReachability(), scripted);
    }
    // An empty optional ends the scripting. The two sides are then separate live readings, so the
    // machine's network must not change between them.
    device.ScriptNetworkReachability(std::nullopt);
    EXPECT_EQ(device.internetReachability(), Device::ReadNetworkReachability());
}

TEST(DeviceNetwork, LoopbackCountsAsTheNetworkOnlyWhenAskedTo)
{
    // Every machine that runs these tests has loopback up; tests against local servers depend on it anyway.
    EXPECT_EQ(Device::ReadNetworkReachability(true), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device device;
    device.CountLoopbackAsNetwork(true);
    EXPECT_EQ(device.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The script is set while loopback still counts, which shows that it is consulted ahead of the
    // loopback rule.
    device.ScriptNetworkReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable) << "a scripted state still wins";
}

class DeviceFiles : public ::testing::Test {
protected:
    // Writes a file into the test temp directory and returns its path. Reusing a name overwrites
    // the earlier file, so names must differ where two files are needed at once.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = ::testing::TempDir() + "device_" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller can read the path.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DeviceFiles, MemoryWatcherReadsItsFilesAndAnswersUnknownWhenItCannot)
{
    // MemFree is a decoy: the available figure must come from MemAvailable. The files count in kB
    // and the status in bytes, so 512 kB becomes 524288, which is below the 1048576 of the
    // threshold file and therefore low.
    const std::string meminfo = Write("meminfo", "MemTotal:  2048 kB\nMemFree: 10 kB\nMemAvailable:    512 kB\n");
    const std::string low = Write("min_free", "1024\n");
    const MemoryStatus read = Device::ReadMemoryStatus(meminfo, low);
    EXPECT_EQ(read.totalBytes, 2048 * 1024);
    EXPECT_EQ(read.availableBytes, 512 * 1024);
    EXPECT_EQ(read.thresholdBytes, 1024 * 1024);
    EXPECT_TRUE(read.lowMemory);

    // -1 stands for unknown in all three figures, which keeps a failed read apart from a true
    // zero.
    const MemoryStatus missing = Device::ReadMemoryStatus("/nonexistent/meminfo", "/nonexistent/min_free");
    EXPECT_EQ(missing.totalBytes, -1);
    EXPECT_EQ(missing.availableBytes, -1);
    EXPECT_EQ(missing.thresholdBytes, -1);
    EXPECT_FALSE(missing.lowMemory);

    // The MemTotal line is there but holds no number, and MemAvailable is absent; both must end as
    // unknown, not as zero.
    const MemoryStatus garbled = Device::ReadMemoryStatus(Write("garbled", "MemTotal: lots\n"), "/nonexistent/x");
    EXPECT_EQ(garbled.totalBytes, -1);
    EXPECT_EQ(garbled.availableBytes, -1) << "an absent line is unknown";
    EXPECT_FALSE(garbled.lowMemory) << "unknown never counts as low";
}

TEST_F(DeviceFiles, ProcessorFrequencyPrefersCpufreqThenCpuinfo)
{
    const std::string cpuinfo = Write("cpuinfo", "processor\t: 0\nmodel name\t: X\ncpu MHz\t\t: 2893.204\n");
    // The first file counts in kHz, so 3600000 becomes 3600 MHz, and it wins over the 2893 of the
    // second file.
    EXPECT_EQ(Device::ProcessorFrequencyMHz(Write("max_freq", "3600000\n"), cpuinfo), 3600);
    EXPECT_EQ(Device::ProcessorFrequencyMHz("/nonexistent/max_freq", cpuinfo), 2893);
    // A readable file without a "cpu MHz" line gives the same -1 as two missing files.
    EXPECT_EQ(Device::ProcessorFrequencyMHz("/nonexistent/max_freq", Write("nomhz", "processor\t: 0\n")), -1);
    EXPECT_EQ(Device::ProcessorFrequencyMHz("/nonexistent/a", "/nonexistent/b"), -1);
    EXPECT_FALSE(Device::HasSystemFeature("android.hardware.touchscreen"));
}
