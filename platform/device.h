// platform/device.h: facts about the machine the game runs on, read from the system itself: the API level
// (0 on the desktop), the processor architecture, the device model, memory, and the network state under the
// game's own reachability probe. Nothing here is invented: a value the system does not give reads as unknown
// (empty text, -1), never as a made-up one. Only the network state can be scripted, for tests of what the game
// does offline.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The device's own report of its network, below any probe of a real page.
enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,   // the desktop's only "reachable": an interface is up (see below)
};

struct MemoryStatus {
    std::int64_t totalBytes = -1;
    std::int64_t availableBytes = -1;
    std::int64_t thresholdBytes = -1;   // below this much available memory the system counts as low on memory
    bool lowMemory = false;             // false when unknown
};

// What this process's allocator holds: bytes handed out and bytes taken from the system; -1 when unknown.
struct AllocatorStatus {
    std::int64_t allocatedBytes = -1;
    std::int64_t reservedBytes = -1;
};

class Device {
public:
    // The Android API level of the build; desktops have none and report 0.
    static int ApiLevel() { return 0; }
    // The machine's architecture as the kernel names it ("x86_64", "aarch64"); empty when unknown.
    static std::string PreferredAbi();
    // The product name the firmware reports, or "Linux PC" when it reports none.
    static std::string Model();
    static int ProcessorCount();       // at least 1
    static int SystemMemoryMB();       // -1 when unknown
    // Linux: MemTotal and MemAvailable of /proc/meminfo; the threshold is the kernel's free-memory reserve
    // (vm.min_free_kbytes).
    static MemoryStatus ReadMemoryStatus();
    // The same from other files (a meminfo-style text and a one-number kB file); what cannot be read stays unknown.
    static MemoryStatus ReadMemoryStatus(const std::string& meminfoPath, const std::string& minFreePath);
    // The C library allocator's own statistics for this process.
    static AllocatorStatus ReadAllocatorStatus();
    // The processor's top clock in MHz: cpufreq's maximum of cpu0, else the first "cpu MHz" of /proc/cpuinfo;
    // -1 when neither is there.
    static int ProcessorFrequencyMHz();
    static int ProcessorFrequencyMHz(const std::string& cpufreqMaxPath, const std::string& cpuinfoPath);
    // Whether the platform reports an optional system feature by name; the desktop reports none.
    static bool HasSystemFeature(const std::string& feature);
    // Any interface other than loopback that is up and running counts as the local network; with
    // `loopbackCounts`, a loopback one that is up counts as well.
    static NetworkReachability ReadNetworkReachability(bool loopbackCounts = false);

    // The network state game code sees: the scripted one when set, else the system's.
    NetworkReachability internetReachability() const;
    void ScriptNetworkReachability(std::optional<NetworkReachability> scripted) { script = scripted; }
    // For a game whose online services run on this machine: loopback alone then reaches them.
    void CountLoopbackAsNetwork(bool counts) { loopbackCounts = counts; }

private:
    std::optional<NetworkReachability> script;
    bool loopbackCounts = false;
};
