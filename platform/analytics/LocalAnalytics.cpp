/*
 * Writes analytics calls as JSON lines to a local file, one file per client. Both clients turn
 * their arguments into JSON fields and hand them to LocalAnalyticsFile::Write, which stamps the
 * line, appends it to the file and then passes it to the optional sink. The file is opened at the
 * first write and stays open until its client is destroyed. The product client also keeps a device
 * id, read or made only when somebody asks for it.
 */
#include <fcntl.h>
#include <unistd.h>

#include "platform/analytics.h"
#include "platform/bytes.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {
// Appends whole lines to one file, one write each in append mode, so a line is never split by another writer.
class LocalAnalyticsFile {
public:
    // Path, clock and sink are held by value, but the logger is held by reference and must outlive
    // this object.
    LocalAnalyticsFile(std::string filePath, AnalyticsClock lineClock, AnalyticsLineSink lineSink, Logger& logger)
        : path(std::move(filePath)), clock(std::move(lineClock)), sink(std::move(lineSink)), log(logger)
    {
    }
    ~LocalAnalyticsFile()
    {
        if (fd >= 0) ::close(fd);
    }
    LocalAnalyticsFile(const LocalAnalyticsFile&) = delete;
    LocalAnalyticsFile& operator=(const LocalAnalyticsFile&) = delete;

    // A line {"frame", "time", "kind", then the fields given}.
    void Write(std::string_view kind, JsonValue::Object fields)
    {
        // Without a clock every line carries frame 0 and time 0.
        const AnalyticsStamp stamp = clock ? clock() : AnalyticsStamp{};
        JsonValue line = JsonValue::MakeObject();
        line.Set("frame", stamp.frame);
        line.Set("time", stamp.time);
        line.Set("kind", kind);
        for (JsonValue::Member& field : fields) line.Set(std::move(field.key), std::move(field.value));
        const std::string text = line.Dump();
        Append(text + "\n");
        // The sink gets the text without its line break, and gets it even when the append failed,
        // so a collector can still receive lines the disk refused.
        if (sink) sink(text);
    }

private:
    void Append(const std::string& text)
    {
        // Opened on first use, so a client that logs nothing creates no file. Once a failure is
        // recorded, a file that never opened is not tried again.
        if (fd < 0 && !failed) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return Fail();
        std::size_t done = 0;
        // write may take only part of the text, so the loop goes on from the first byte not yet
        // written.
        while (done < text.size()) {
            const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
            if (written <= 0) return Fail();
            done += static_cast<std::size_t>(written);
        }
    }
    void Fail()
    {
        if (failed) return;
        // Recorded before the warning; this flag is what limits the warning to one per file,
        // whichever step failed.
        failed = true;
        log.Warning("Analytics: cannot write " + path + "; its lines are dropped");
    }

    std::string path;
    AnalyticsClock clock;
    AnalyticsLineSink sink;
    Logger& log;
    int fd = -1;
    bool failed = false;
};

// Enum members become plain JSON strings, so in the file they look the same as texts. Singles and
// doubles both come from the one number field, and a null value is written as JSON null instead of
// being left out.
JsonValue LocalAnalyticsJson(const AnalyticsValue& value)
{
    switch (value.kind) {
    case AnalyticsValue::Kind::Null: return JsonValue(nullptr);
    case AnalyticsValue::Kind::Text:
    case AnalyticsValue::Kind::Enum: return JsonValue(value.text);
    case AnalyticsValue::Kind::Integer: return JsonValue(value.integer);
    case AnalyticsValue::Kind::Single:
    case AnalyticsValue::Kind::Double: return JsonValue(value.number);
    case AnalyticsValue::Kind::Bool: return JsonValue(value.flag);
    }
    return JsonValue(nullptr);
}

// Walks the map in its own order, the order in which names were first set, and converts each value
// with the overload above.
JsonValue LocalAnalyticsJson(const AnalyticsProperties& properties)
{
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [name, value] : properties) object.Set(name, LocalAnalyticsJson(value));
    return object;
}

// An absent, unreadable or empty id file leads to a new id, which replaces the file. Otherwise the
// file's text is used exactly as it stands, without a check of its form.
std::string LocalAnalyticsDeviceId(const std::string& dataDir)
{
    const std::string path = Files::Combine(dataDir, kAnalyticsDeviceIdFileName);
    const TextRead kept = Files::ReadAllText(path);
    if (kept.value && !kept.value->empty()) return *kept.value;
    std::string id = Encoding::NewGuid();
    Files::WriteAtomically(path, AsByteView(id));
    return id;
}

class LocalProductAnalytics final : public ProductAnalytics {
public:
    LocalProductAnalytics(const LocalAnalyticsSettings& settings, Logger& log)
        : file(Files::Combine(settings.dataDir, kProductAnalyticsFileName), settings.clock, settings.productSink, log),
          keys(settings.keys), dataDir(settings.dataDir)
    {
    }

    void Init(const std::string& projectKey, bool debugLog) override
    {
        // The test key is compared first, so it wins if both keys are equal. A key that matches
        // neither is logged as "unknown", which keeps its text out of the file.
        const char* project = projectKey == keys.test ? "test" : projectKey == keys.production ? "production" : "unknown";
        file.Write("init", {{"project", project}, {"debug_log", debugLog}});
    }
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override
    {
        file.Write("event", {{"event", name}, {"properties", LocalAnalyticsJson(properties)}});
    }
    void SetUserProperties(const AnalyticsProperties& properties) override
    {
        file.Write("user_properties", {{"properties", LocalAnalyticsJson(properties)}});
    }
    void SetUserProperty(const std::string& name, const AnalyticsValue& value) override
    {
        // The "once" field is the only difference from SetOnceUserProperty. Nothing here remembers
        // earlier values, so a reader of the file has to apply the set-once rule.
        file.Write("user_property", {{"name", name}, {"value", LocalAnalyticsJson(value)}, {"once", false}});
    }
    void SetOnceUserProperty(const std::string& name, const AnalyticsValue& value) override
    {
        file.Write("user_property", {{"name", name}, {"value", LocalAnalyticsJson(value)}, {"once", true}});
    }
    // The receipt and its signature are the player's purchase data: only their sizes are written.
    void LogRevenue(const std::string& productId, double price, const std::string& receipt,
                    const std::string& receiptSignature, const AnalyticsProperties& properties) override
    {
        file.Write("revenue", {{"product_id", productId},
                               {"quantity", 1},
                               {"price", price},
                               {"revenue_type", "purchase"},
                               {"properties", LocalAnalyticsJson(properties)},
                               {"receipt_bytes", static_cast<std::int64_t>(receipt.size())},
                               {"signature_bytes", static_cast<std::int64_t>(receiptSignature.size())}});
    }
    const std::string& DeviceId() const override
    {
        // The id is cached in a mutable member, so this const getter touches the disk only while
        // the cache is empty. The returned reference lives as long as the client.
        if (deviceId.empty()) deviceId = LocalAnalyticsDeviceId(dataDir);
        return deviceId;
    }

private:
    LocalAnalyticsFile file;
    AnalyticsProjectKeys keys;
    std::string dataDir;
    mutable std::string deviceId;
};

// Text leaves the switch and shares the final return with values outside the enum. LogEvent treats
// the same cases as text, so the type name and the value written always agree.
const char* LocalAnalyticsTypeName(AppAnalyticsParameter::Type type)
{
    switch (type) {
    case AppAnalyticsParameter::Type::Int64: return "int64";
    case AppAnalyticsParameter::Type::Double: return "double";
    case AppAnalyticsParameter::Type::Text: break;
    }
    return "text";
}

class LocalAppAnalytics final : public AppAnalytics {
public:
    LocalAppAnalytics(const LocalAnalyticsSettings& settings, Logger& log)
        : file(Files::Combine(settings.dataDir, kAppAnalyticsFileName), settings.clock, settings.appSink, log)
    {
    }

    void LogEvent(const std::string& name) override
    {
        // An empty array is written here, so event lines have the same fields with and without
        // parameters.
        file.Write("event", {{"event", name}, {"parameters", JsonValue::MakeArray()}});
    }
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override
    {
        JsonValue list = JsonValue::MakeArray();
        for (const AppAnalyticsParameter& parameter : parameters) {
            JsonValue item = JsonValue::MakeObject();
            item.Set("name", parameter.name);
            item.Set("type", LocalAnalyticsTypeName(parameter.type));
            // Only the member that the type selects is written; the other two are ignored. A
            // parameter named coins of type Int64 with integer 5 becomes an item with name
            // "coins", type "int64" and value 5.
            if (parameter.type == AppAnalyticsParameter::Type::Int64) item.Set("value", parameter.integer);
            else if (parameter.type == AppAnalyticsParameter::Type::Double) item.Set("value", parameter.number);
            else item.Set("value", parameter.text);
            // Items go into an array, not an object, which keeps the caller's order and lets a
            // name appear twice.
            list.Push(std::move(item));
        }
        file.Write("event", {{"event", name}, {"parameters", std::move(list)}});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        // The value is already text and there is no "once" field, unlike the product client's
        // lines of the same kind.
        file.Write("user_property", {{"name", name}, {"value", value}});
    }

private:
    LocalAnalyticsFile file;
};
}  // namespace

std::unique_ptr<ProductAnalytics> MakeLocalProductAnalytics(const LocalAnalyticsSettings& settings, Logger& log)
{
    // The client copies what it needs from the settings, so these may go away afterwards; the
    // logger may not.
    return std::make_unique<LocalProductAnalytics>(settings, log);
}

std::unique_ptr<AppAnalytics> MakeLocalAppAnalytics(const LocalAnalyticsSettings& settings, Logger& log)
{
    return std::make_unique<LocalAppAnalytics>(settings, log);
}
