/*
 * Answers a request for a pack with an open file that is read piece by piece while it is sent.
 * Pack checks the name, reads that pack's settings and opens the file, then hands the descriptor
 * to a PackFileStream, whose Next either appends bytes, names a time to wait for or breaks the
 * transfer off. The stream holds its own copy of the settings, so a change to them reaches later
 * requests but not a transfer under way.
 */
#include "PackService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "ServicesSettings.h"
#include "platform/files.h"

namespace {
using Clock = ResponseStream::Clock;

constexpr double kPackBytesPerMegabyte = 1024.0 * 1024.0;
constexpr std::size_t kPackReadChunk = std::size_t{256} << 10;
constexpr double kPackBurstSeconds = 0.05;   // how far ahead of the pace a capped transfer may run

bool IsPackNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// "." and ".." consist of permitted characters and need their own refusal. A slash is not
// permitted, so the name stays a single path component.
bool IsPlainPackName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), IsPackNameCharacter);
}

Clock::duration PackSeconds(double seconds)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
}

// An absent, negative or non-integer value gives nullopt rather than 0, because 0 has a meaning of
// its own: close_after_bytes 0 breaks off before the first byte.
std::optional<std::uint64_t> PackCount(const JsonValue& pack, std::string_view key)
{
    const JsonValue* value = pack.Find(key);
    if (!value || value->type() != JsonValue::Type::Int || value->AsInt() < 0) return std::nullopt;
    return static_cast<std::uint64_t>(value->AsInt());
}

double PackNumberSetting(const JsonValue& pack, std::string_view key)
{
    const JsonValue* value = pack.Find(key);
    if (!value || !value->IsNumber() || !std::isfinite(value->AsDouble())) return 0.0;
    return std::max(0.0, value->AsDouble());
}

// One pack file on its way to the client, read as it goes and paced by the pack's settings.
class PackFileStream final : public ResponseStream {
public:
    // Takes over openFd. The refill clock starts at the end of the Wi-Fi wait, so waiting earns no
    // byte budget; resume must stay declared before lastRefill, which is initialised from it.
    PackFileStream(int openFd, std::uint64_t fileSize, PackTransferSettings transfer, Clock::time_point start)
        : fd(openFd), size(fileSize), shape(transfer), resume(start + PackSeconds(transfer.wifiWaitSeconds)),
          lastRefill(resume)
    {
    }
    // The stream is the descriptor's only owner; copying is deleted so that it is not closed
    // twice.
    ~PackFileStream() override { ::close(fd); }
    PackFileStream(const PackFileStream&) = delete;
    PackFileStream& operator=(const PackFileStream&) = delete;

    std::uint64_t length() const override { return size; }

    Step Next(Clock::time_point now, std::size_t most, std::string& out) override
    {
        if (now < resume) return {false, resume};
        // Tested ahead of the stall: when both marks are at 5000 bytes, the transfer ends there
        // without stalling.
        if (shape.closeAfterBytes && sent >= *shape.closeAfterBytes) return {true, {}};
        if (shape.stallAfterBytes && !stalled && sent >= *shape.stallAfterBytes) {
            stalled = true;
            resume = now + PackSeconds(shape.stallSeconds);
            // The stall must not earn budget either, or a capped transfer would resume with a
            // burst.
            lastRefill = resume;
            return {false, resume};
        }
        std::uint64_t allowed = std::min<std::uint64_t>({most, kPackReadChunk, size - sent});
        if (shape.closeAfterBytes) allowed = std::min(allowed, *shape.closeAfterBytes - sent);
        // Stops a piece exactly at the mark, so the next call sees sent reach it and stalls. The
        // subtraction cannot wrap, since an unstalled stream at or past the mark has already
        // returned above.
        if (shape.stallAfterBytes && !stalled) allowed = std::min(allowed, *shape.stallAfterBytes - sent);
        if (shape.rateMegabytesPerSecond > 0.0) {
            const double rate = shape.rateMegabytesPerSecond * kPackBytesPerMegabyte;
            // The budget grows with elapsed time up to 0.05 seconds' worth. At 2 MB/s the rate is
            // 2,097,152 bytes a second, so 10 ms add about 20,971 bytes and the ceiling is about
            // 104,857. The floor of 1.0 on the ceiling lets rates below 20 bytes a second still
            // save up a whole byte.
            budget = std::min(budget + rate * std::chrono::duration<double>(now - lastRefill).count(),
                              std::max(rate * kPackBurstSeconds, 1.0));
            lastRefill = now;
            // Less than one byte is saved up, so the wait lasts just until the missing fraction
            // has accrued.
            if (budget < 1.0) return {false, now + PackSeconds((1.0 - budget) / rate)};
            allowed = std::min<std::uint64_t>(allowed, static_cast<std::uint64_t>(budget));
        }
        return Read(allowed, out);
    }

private:
    Step Read(std::uint64_t count, std::string& out)
    {
        const std::size_t at = out.size();
        out.resize(at + count);
        // Reading at offset sent leaves the descriptor's own position out of it. A short read is
        // fine: out is trimmed to what arrived and the next call goes on from there.
        const ssize_t got = ::pread(fd, out.data() + at, count, static_cast<off_t>(sent));
        if (got <= 0) {
            out.resize(at);
            return {true, {}};   // the file shrank or cannot be read: the transfer breaks off
        }
        out.resize(at + static_cast<std::size_t>(got));
        sent += static_cast<std::uint64_t>(got);
        // Only bytes really read are charged, so the fraction cut off in Next stays in the budget.
        // Without a rate cap this sinks below zero and is not consulted.
        budget -= static_cast<double>(got);
        return {};
    }

    int fd;
    std::uint64_t size;
    PackTransferSettings shape;
    Clock::time_point resume;
    Clock::time_point lastRefill;
    double budget = 0.0;
    std::uint64_t sent = 0;
    bool stalled = false;
};

// The reason goes into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters; the callers here pass fixed texts.
ServiceResponse PackRefusal(int status, const std::string& why)
{
    return ServiceResponse{status, {}, R"({"error":")" + why + "\"}"};
}
}  // namespace

PackService::PackService(std::string packsFolder, const ServicesSettings& testSettings)
    : folder(std::move(packsFolder)), settings(testSettings)
{
}

void PackService::Register(ServiceRoutes& routes)
{
    routes.AddFolder("GET", kPacksFolderPath, [this](const ServiceRequest& request) { return Pack(request); });
}

PackTransferSettings PackService::TransferSettings(const std::string& packName) const
{
    // The section has to stay in a local, because pack points into it.
    const JsonValue section = settings.Section(kSettingsSection);
    const JsonValue* pack = section.Find(packName);
    PackTransferSettings transfer;
    if (!pack || pack->type() != JsonValue::Type::Object) return transfer;
    transfer.rateMegabytesPerSecond = PackNumberSetting(*pack, "rate_mb_s");
    transfer.stallAfterBytes = PackCount(*pack, "stall_after_bytes");
    transfer.stallSeconds = PackNumberSetting(*pack, "stall_seconds");
    transfer.closeAfterBytes = PackCount(*pack, "close_after_bytes");
    // A status outside 100 to 599 is ignored and leaves the default 200, which means the pack is
    // served.
    if (const std::optional<std::uint64_t> status = PackCount(*pack, "status"); status && *status >= 100 && *status <= 599)
        transfer.status = static_cast<int>(*status);
    transfer.wifiWaitSeconds = PackNumberSetting(*pack, "wifi_wait_seconds");
    return transfer;
}

ServiceResponse PackService::Pack(const ServiceRequest& request) const
{
    // Relies on the route for the path to begin with kPacksFolderPath.
    std::string_view file = std::string_view(request.path).substr(std::string_view(kPacksFolderPath).size());
    if (!file.ends_with(kPackSuffix)) return PackRefusal(404, "no such pack");
    const std::string name(file.substr(0, file.size() - std::string_view(kPackSuffix).size()));
    if (!IsPlainPackName(name)) return PackRefusal(404, "no such pack");
    const PackTransferSettings transfer = TransferSettings(name);
    // Decided before the file is looked for, so a scripted 503 is answered even for a pack that
    // does not exist.
    if (transfer.status != 200) return PackRefusal(transfer.status, "refused by the test settings");
    const std::string path = Files::Combine(folder, name + kPackSuffix);
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link. O_NONBLOCK keeps
    // a FIFO of that name from blocking the open; fstat then turns it away as no regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return PackRefusal(404, "no such pack");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return PackRefusal(404, "no such pack");
    }
    ServiceResponse response{200, {}, {}, "application/octet-stream"};
    if (transfer.wifiWaitSeconds > 0.0) response.headers.emplace_back(kWifiWaitHeader, std::to_string(transfer.wifiWaitSeconds));
    // From here the stream closes fd, whereas the failure branch above has to do it itself. The
    // length is fixed at the size fstat saw.
    response.stream = std::make_shared<PackFileStream>(fd, static_cast<std::uint64_t>(info.st_size), transfer, Clock::now());
    return response;
}
