/*
 * Answers questions about the machine from kernel text files and C library calls, keeping no
 * result between calls. The overloads that take paths do the parsing, and those without pass the
 * constants below. In those files, a number that is missing or does not parse comes out as -1. The
 * object's own state is the scripted network value, which wins over the system's, and the loopback
 * flag handed on to the system query.
 */
#include "platform/device.h"

#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
constexpr const char* kProductNamePath = "/sys/devices/virtual/dmi/id/product_name";
constexpr const char* kMeminfoPath = "/proc/meminfo";
constexpr const char* kMinFreePath = "/proc/sys/vm/min_free_kbytes";
constexpr const char* kCpufreqMaxPath = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
constexpr const char* kCpuinfoPath = "/proc/cpuinfo";

std::string Trimmed(std::string text)
{
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isBlank));
    // The reverse search stops at the last character that is not blank, and base() points just
    // after it, so the erase takes the trailing blanks alone.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isBlank).base(), text.end());
    return text;
}

std::string FirstLine(const char* path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return Trimmed(line);
}

// A "Name:   1234 kB" line of /proc/meminfo, in bytes; -1 when absent.
std::int64_t MeminfoBytes(const std::string& text, const std::string& name)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 tests the start of the line only; the colon keeps a name from
        // matching a longer one that begins with it.
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::int64_t kilobytes = -1;
        // The -1 return covers a field that is not a number as well as a negative one.
        if (!(fields >> kilobytes) || kilobytes < 0) return -1;
        return kilobytes * 1024;
    }
    return -1;
}
}  // namespace

std::string Device::PreferredAbi()
{
    utsname names{};
    if (::uname(&names) != 0) return {};
    return names.machine;
}

std::string Device::Model()
{
    std::string product = FirstLine(kProductNamePath);
    return product.empty() ? "Linux PC" : product;
}

int Device::ProcessorCount()
{
    // hardware_concurrency may return 0 when the count cannot be determined.
    return std::max(1u, std::thread::hardware_concurrency());
}

int Device::SystemMemoryMB()
{
    const std::int64_t total = ReadMemoryStatus().totalBytes;
    return total < 0 ? -1 : static_cast<int>(total / (1024 * 1024));
}

MemoryStatus Device::ReadMemoryStatus() { return ReadMemoryStatus(kMeminfoPath, kMinFreePath); }

AllocatorStatus Device::ReadAllocatorStatus()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2 exists from glibc 2.33 on; with other libraries both fields keep their -1.
    const struct mallinfo2 info = mallinfo2();
    // Heap arenas plus the large blocks mapped on their own.
    return {static_cast<std::int64_t>(info.uordblks + info.hblkhd), static_cast<std::int64_t>(info.arena + info.hblkhd)};
#else
    return {};
#endif
}

MemoryStatus Device::ReadMemoryStatus(const std::string& meminfoPath, const std::string& minFreePath)
{
    MemoryStatus status;
    std::ifstream in(meminfoPath);
    // Without meminfo the reserve file is not read either, so the threshold stays unknown too.
    if (!in) return status;
    std::ostringstream text;
    text << in.rdbuf();
    status.totalBytes = MeminfoBytes(text.str(), "MemTotal");
    status.availableBytes = MeminfoBytes(text.str(), "MemAvailable");
    std::istringstream reserve(FirstLine(minFreePath.c_str()));
    std::int64_t kilobytes = -1;
    if (reserve >> kilobytes && kilobytes >= 0) status.thresholdBytes = kilobytes * 1024;
    // Both numbers must be known: an available value of -1 would otherwise be below any threshold
    // and report low memory.
    status.lowMemory = status.availableBytes >= 0 && status.thresholdBytes >= 0 &&
                       status.availableBytes < status.thresholdBytes;
    return status;
}

int Device::ProcessorFrequencyMHz() { return ProcessorFrequencyMHz(kCpufreqMaxPath, kCpuinfoPath); }

int Device::ProcessorFrequencyMHz(const std::string& cpufreqMaxPath, const std::string& cpuinfoPath)
{
    std::istringstream maximum(FirstLine(cpufreqMaxPath.c_str()));
    std::int64_t kilohertz = -1;
    // cpufreq gives kHz, so 3600000 becomes 3600 MHz. Zero or unreadable text falls through to
    // cpuinfo.
    if (maximum >> kilohertz && kilohertz > 0) return static_cast<int>(kilohertz / 1000);
    std::ifstream in(cpuinfoPath);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return -1;
        std::istringstream value(line.substr(colon + 1));
        double mhz = -1.0;
        // The first matching line decides: if its value does not parse, later processors are not
        // tried. Fractions are cut, so 2899.8 gives 2899.
        return value >> mhz && mhz > 0.0 ? static_cast<int>(mhz) : -1;
    }
    return -1;
}

bool Device::HasSystemFeature(const std::string& feature)
{
    (void)feature;
    return false;
}

NetworkReachability Device::ReadNetworkReachability(bool loopbackCounts)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // The loop ends at the first interface that qualifies; an empty list leaves the state not
    // reachable.
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && (loopbackCounts || !(flags & IFF_LOOPBACK));
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Device::internetReachability() const
{
    return script ? *script : ReadNetworkReachability(loopbackCounts);
}
