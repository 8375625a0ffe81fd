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
    EXPECT_EQ(Device::PreferredAbi(), names.machine);
    EXPECT_FALSE(Device::PreferredAbi().empty());
}

TEST(DeviceFacts, ModelIsTheFirmwareProductNameOrLinuxPc)
{
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string product;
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
    EXPECT_EQ(memory.lowMemory, memory.thresholdBytes >= 0 && memory.availableBytes < memory.thresholdBytes);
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
    device.ScriptNetworkReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable) << "a scripted state still wins";
}
