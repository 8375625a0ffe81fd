// platform/analytics.h: the two analytics clients as game code sees them.
//
// The product-analytics client takes events with property maps, the user-property map, revenue records and
// knows the device id. The app-analytics client takes events by name alone or with an ordered list of typed
// parameters (text, 64-bit integer, double) and text user properties.
//
// This build has local stand-ins: each client appends one JSON object a line to its file in the data folder
// ("analytics_product.jsonl", "analytics_app.jsonl"), each line {"frame", "time", "kind", ...} and flushed before
// the call returns. A file that cannot be written gives one warning; the lines are dropped and the game goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Logger;

// One analytics value as the game hands it over: none, a text, an enum member's name, a whole number, a single,
// a double or a flag.
struct AnalyticsValue {
    enum class Kind { Null, Text, Enum, Integer, Single, Double, Bool };

    AnalyticsValue() = default;
    AnalyticsValue(std::nullptr_t) {}
    AnalyticsValue(const char* value) : kind(Kind::Text), text(value) {}
    AnalyticsValue(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    AnalyticsValue(std::string_view value) : kind(Kind::Text), text(value) {}
    AnalyticsValue(int value) : kind(Kind::Integer), integer(value) {}
    AnalyticsValue(long value) : kind(Kind::Integer), integer(value) {}
    AnalyticsValue(long long value) : kind(Kind::Integer), integer(value) {}
    AnalyticsValue(unsigned value) : kind(Kind::Integer), integer(value) {}
    AnalyticsValue(float value) : kind(Kind::Single), number(value) {}
    AnalyticsValue(double value) : kind(Kind::Double), number(value) {}
    AnalyticsValue(bool value) : kind(Kind::Bool), flag(value) {}
    static AnalyticsValue EnumMember(std::string_view name)
    {
        AnalyticsValue value(name);
        value.kind = Kind::Enum;
        return value;
    }

    bool isNull() const { return kind == Kind::Null; }
    // The value's text form: texts and names as they are, "True"/"False", numbers in their shortest form.
    std::string TextForm() const;
    friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

    Kind kind = Kind::Null;
    std::string text;
    std::int64_t integer = 0;
    double number = 0.0;
    bool flag = false;
};

// Names to values in the order they were first set; setting a name again replaces its value in place.
class AnalyticsProperties {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;
    AnalyticsProperties() = default;
    AnalyticsProperties(std::initializer_list<Entry> entries);

    void Set(std::string name, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view name) const;
    const AnalyticsValue& at(std::string_view name) const;   // throws std::out_of_range when absent
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    friend bool operator==(const AnalyticsProperties&, const AnalyticsProperties&) = default;

private:
    std::vector<Entry> entries;
};

// Test output: a value as kind:text, a map as {name=value, ...}.
std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value);
std::ostream& operator<<(std::ostream& out, const AnalyticsProperties& properties);

class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;
    virtual void Init(const std::string& projectKey, bool debugLog) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;
    virtual void SetUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void SetUserProperty(const std::string& name, const AnalyticsValue& value) = 0;
    virtual void SetOnceUserProperty(const std::string& name, const AnalyticsValue& value) = 0;
    // Quantity 1, revenue type "purchase".
    virtual void LogRevenue(const std::string& productId, double price, const std::string& receipt,
                            const std::string& receiptSignature, const AnalyticsProperties& properties) = 0;
    virtual const std::string& DeviceId() const = 0;
};

struct AppAnalyticsParameter {
    enum class Type { Text, Int64, Double };
    std::string name;
    Type type = Type::Text;
    std::string text;
    std::int64_t integer = 0;
    double number = 0.0;
    friend bool operator==(const AppAnalyticsParameter&, const AppAnalyticsParameter&) = default;
};

class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

struct AnalyticsServices {
    AppAnalytics* app = nullptr;           // every event
    ProductAnalytics* product = nullptr;   // the events the hub lets through, the user properties, revenue
};

inline constexpr const char* kAppAnalyticsFileName = "analytics_app.jsonl";
inline constexpr const char* kProductAnalyticsFileName = "analytics_product.jsonl";
inline constexpr const char* kAnalyticsDeviceIdFileName = "analytics_device_id.txt";
// The app-analytics client's own parameter names for an ad's format and for the ad source that served it.
inline constexpr const char* kAppAnalyticsParameterAdFormat = "ad_format";
inline constexpr const char* kAppAnalyticsParameterAdSource = "ad_source";

// Where a line is written: the engine's frame count and its real time since start-up.
struct AnalyticsStamp {
    std::int64_t frame = 0;
    double time = 0.0;
};
using AnalyticsClock = std::function<AnalyticsStamp()>;

// The project keys the product client knows: the init line names the project, never the key.
struct AnalyticsProjectKeys {
    std::string test;
    std::string production;
};

// Receives every line a stand-in wrote (the collector); called on the main thread.
using AnalyticsLineSink = std::function<void(const std::string& line)>;

struct LocalAnalyticsSettings {
    std::string dataDir;
    AnalyticsClock clock;
    AnalyticsProjectKeys keys;
    AnalyticsLineSink productSink;   // optional
    AnalyticsLineSink appSink;       // optional
};

// The stand-ins. The product client's device id is a GUID made on first use and kept in the data folder.
std::unique_ptr<ProductAnalytics> MakeLocalProductAnalytics(const LocalAnalyticsSettings& settings, Logger& log);
std::unique_ptr<AppAnalytics> MakeLocalAppAnalytics(const LocalAnalyticsSettings& settings, Logger& log);
