// The container and fleet manifests agree with the server: the image's UDP port, its health path and port, and
// the allocation's selectors on queue, region and room code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/json.h"

namespace {
// Paths are relative to TORVANE_SOURCE_DIR, or to the working directory when it is unset. A
// missing file gives an empty string, which surfaces in the caller's checks.
std::string SourceFile(const std::string& relative)
{
    const char* root = std::getenv("TORVANE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A parse failure is recorded with the file's name and the parser's error, then an empty value is
// returned so the test can go on.
JsonValue Manifest(const std::string& name)
{
    const JsonParse parsed = JsonValue::Parse(SourceFile("deploy/agones/" + name));
    EXPECT_TRUE(parsed.value) << name << ": " << parsed.error;
    return parsed.value.value_or(JsonValue());
}

// Walks one object key per path element and stops at the first missing one, returning a shared
// empty value that is static so the reference stays valid. Otherwise the result points into the
// argument, so the parsed manifest must be kept in a local variable while it is used.
const JsonValue& At(const JsonValue& value, std::initializer_list<const char*> path)
{
    static const JsonValue none;
    const JsonValue* at = &value;
    for (const char* key : path) {
        at = at->Find(key);
        if (!at) return none;
    }
    return *at;
}
}  // namespace

TEST(DeployManifests, TheFleetRunsTheImageOnItsPortWithItsHealthCheck)
{
    const std::string dockerfile = SourceFile("app/server/Dockerfile");
    // Stops here if the file was not found; otherwise each search below would fail for the same
    // cause.
    ASSERT_FALSE(dockerfile.empty());
    EXPECT_NE(dockerfile.find("FROM debian:bookworm AS build"), std::string::npos);
    EXPECT_NE(dockerfile.find("scripts/packages.txt"), std::string::npos);
    EXPECT_NE(dockerfile.find("libenet7"), std::string::npos);
    EXPECT_NE(dockerfile.find("EXPOSE 7777/udp"), std::string::npos);
    EXPECT_NE(dockerfile.find("http://127.0.0.1:8080/healthz"), std::string::npos);
    EXPECT_NE(dockerfile.find("--health-port 8080"), std::string::npos);
    // The game port appears in three places that must change together: EXPOSE, this command line
    // and the fleet's containerPort.
    EXPECT_NE(dockerfile.find("--bind 0.0.0.0 --port 7777"), std::string::npos);
    EXPECT_NE(dockerfile.find("${AGONES_SDK_HTTP_PORT}"), std::string::npos);

    const JsonValue fleet = Manifest("fleet.json");
    EXPECT_EQ(At(fleet, {"kind"}).AsString(), "Fleet");
    const JsonValue& server = At(fleet, {"spec", "template", "spec"});
    const JsonValue& port = server.Find("ports")->AsArray().at(0);
    EXPECT_EQ(port.Find("containerPort")->AsInt(), 7777);
    EXPECT_EQ(port.Find("protocol")->AsString(), "UDP");
    EXPECT_EQ(port.Find("portPolicy")->AsString(), "Dynamic");
    EXPECT_FALSE(At(server, {"health", "disabled"}).AsBool());
    const JsonValue& container = At(server, {"template", "spec", "containers"}).AsArray().at(0);
    EXPECT_EQ(container.Find("image")->AsString(), "torvane-server:latest");
    // The health endpoint answers on the pod's loopback alone, so the probe runs inside the container.
    const JsonValue& probe = At(container, {"livenessProbe", "exec", "command"});
    // The size is asserted first because the next line indexes the third element, the address the
    // probe calls.
    ASSERT_EQ(probe.AsArray().size(), 3u);
    EXPECT_EQ(probe.AsArray()[2].AsString(), "http://127.0.0.1:8080/healthz");

    const JsonValue scaler = Manifest("fleetautoscaler.json");
    EXPECT_EQ(At(scaler, {"kind"}).AsString(), "FleetAutoscaler");
    // Compared with the fleet's own name and not a literal, so a rename has to reach both
    // manifests.
    EXPECT_EQ(At(scaler, {"spec", "fleetName"}).AsString(), At(fleet, {"metadata", "name"}).AsString());
    EXPECT_EQ(At(scaler, {"spec", "policy", "type"}).AsString(), "Buffer");
    EXPECT_GT(At(scaler, {"spec", "policy", "buffer", "bufferSize"}).AsInt(), 0);

    const JsonValue allocation = Manifest("gameserverallocation.json");
    EXPECT_EQ(At(allocation, {"kind"}).AsString(), "GameServerAllocation");
    // The selector with the room code must be first in the list. Only the presence of its labels
    // is checked, not their values.
    const JsonValue& coded = At(allocation, {"spec", "selectors"}).AsArray().at(0);
    for (const char* label : {"queue", "region", "agones.dev/sdk-code"})
        EXPECT_NE(At(coded, {"matchLabels"}).Find(label), nullptr) << label;
}
