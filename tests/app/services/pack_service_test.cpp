// The asset-pack route of the services app over real sockets: the pack file streamed whole, the refusals, and
// the transfer shapes of the test settings.
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "PackService.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/support/temp_folder.h"

namespace {
// Serves pack files from a temporary folder through a real server and asks for them with a plain
// httplib client, so lengths, headers and dropped connections are checked as they arrive on the
// wire. The rig lays out one good pack and some decoys, then starts the server with a callback
// that collects its log lines. Tests rewrite the settings file between requests to change the next
// answer. Reading the log stops the server, so it comes after the last request of a test.
struct PackServiceRig {
    TempFolder folder;
    std::string settingsPath = folder / "settings.json";
    // The different tail makes a lost or misplaced end visible; the whole is 300,003 bytes long.
    std::string pack = std::string(300'000, 'p') + "end";
    ServicesSettings settings{settingsPath};
    // Guards `logged`, which the server's callback fills while the test runs on its own thread.
    std::mutex mutex;
    std::vector<std::string> logged;
    // Declared after the mutex and the lines its callback uses, so it is destroyed before them.
    std::unique_ptr<ServicesServer> server;

    PackServiceRig()
    {
        Files::CreateDirectory(folder / "packs");
        Files::WriteAllText(folder / "packs/hd_assets.pack", pack);
        // One level above the served folder, where the `../` requests of the test would find it;
        // the folder made next has a pack's name but is no file.
        Files::WriteAllText(folder / "secret.pack", "outside the packs folder");
        Files::CreateDirectory(folder / "packs/folder.pack");
        ServiceRoutes routes;
        auto service = std::make_shared<PackService>(folder / "packs", settings);
        service->Register(routes);
        keep = service;
        // The callback holds `this`, so the rig must stay where it was built.
        server = std::make_unique<ServicesServer>(std::move(routes), ServicesServerLimits{}, [this](const std::string& line) {
            std::lock_guard lock(mutex);
            logged.push_back(line);
        });
        EXPECT_EQ(server->Start(0), "");
    }
    httplib::Client Client() const
    {
        httplib::Client client(ServicesServer::kHost, server->port());
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        return client;
    }
    // Stopping first means no request is still being served when the lines are copied.
    std::vector<std::string> Logged()
    {
        server->Stop();
        std::lock_guard lock(mutex);
        return logged;
    }
    // Holds the service once the constructor's local is gone, and lets a test ask it for its
    // settings without a request.
    std::shared_ptr<PackService> keep;
};
}  // namespace

TEST(PackService, StreamsThePackWithItsLengthAndRefusesAnythingButAPlainPackName)
{
    PackServiceRig rig;
    httplib::Client client = rig.Client();
    const auto got = client.Get("/packs/hd_assets.pack?attempt=2");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->get_header_value("Content-Length"), std::to_string(rig.pack.size()));
    EXPECT_TRUE(got->body == rig.pack) << "the whole file, in order";
    // HEAD declares the same length as GET but carries no body.
    const auto head = client.Head("/packs/hd_assets.pack");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(rig.pack.size()));
    EXPECT_TRUE(head->body.empty());

    // Each path misses in its own way: no such file, no extension, a climb out of the folder
    // written plainly and with %2F for the slash, a directory, an empty name and a nested path.
    for (const char* path : {"/packs/other.pack", "/packs/hd_assets", "/packs/../secret.pack", "/packs/..%2Fsecret.pack",
                             "/packs/folder.pack", "/packs/.pack", "/packs/a/b.pack"}) {
        const auto refused = client.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
    }
    const std::vector<std::string> logged = rig.Logged();
    // One GET, one HEAD and the seven refusals make nine lines.
    ASSERT_EQ(logged.size(), 9u);
    EXPECT_EQ(logged[0], "GET /packs/hd_assets.pack 200 " + std::to_string(rig.pack.size())) << "no query in the log";
    // The last figure counts the bytes of body sent, not the declared length, hence 0 for HEAD.
    EXPECT_EQ(logged[1], "HEAD /packs/hd_assets.pack 200 0");
    // Those 26 characters end just after the status, which leaves the size of the refusal's body
    // open.
    EXPECT_EQ(logged[2].substr(0, 26), "GET /packs/other.pack 404 ");
}

TEST(PackService, TheTestSettingsShapeEachTransferAndAreReadAtEachRequest)
{
    PackServiceRig rig;
    httplib::Client client = rig.Client();
    const auto write = [&rig](const std::string& text) { ASSERT_TRUE(Files::WriteAllText(rig.settingsPath, text)); };

    for (int status : {401, 403, 404, 503}) {
        write(R"({"packs":{"hd_assets":{"status":)" + std::to_string(status) + "}}}");
        const auto refused = client.Get("/packs/hd_assets.pack");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, status);
    }

    write(R"({"packs":{"hd_assets":{"close_after_bytes":100000}}})");
    std::string partial;
    // The receiver gets the body piece by piece, so the bytes that arrived can be counted although
    // the request as a whole fails.
    const auto broken = client.Get("/packs/hd_assets.pack", [&partial](const char* data, std::size_t size) {
        partial.append(data, size);
        return true;
    });
    EXPECT_FALSE(broken) << "the connection drops before the declared length";
    EXPECT_EQ(partial.size(), 100000u);

    // At 50 MB/s the 300,003 bytes take about 6 ms; the two holds add 0.3 s, well inside the
    // client's 5 s read time-out.
    write(R"({"packs":{"hd_assets":{"stall_after_bytes":1000,"stall_seconds":0.2,"wifi_wait_seconds":0.1,"rate_mb_s":50}}})");
    const auto shaped = client.Get("/packs/hd_assets.pack");
    ASSERT_TRUE(shaped);
    // Three characters are compared, so 0.1 and 0.100000 would both pass.
    EXPECT_EQ(shaped->get_header_value(PackService::kWifiWaitHeader).substr(0, 3), "0.1");
    EXPECT_TRUE(shaped->body == rig.pack) << "a paced, held transfer still ends whole";

    // Values of the wrong type or below zero fall back to the defaults: status 200, rate 0 and no
    // early close.
    write(R"({"packs":{"hd_assets":{"rate_mb_s":"fast","status":"teapot","close_after_bytes":-1}}})");
    const PackTransferSettings defaults = rig.keep->TransferSettings("hd_assets");
    EXPECT_EQ(defaults.status, 200);
    EXPECT_EQ(defaults.rateMegabytesPerSecond, 0.0);
    EXPECT_FALSE(defaults.closeAfterBytes);
    const std::vector<std::string> logged = rig.Logged();
    // Four refusals, the broken transfer and the shaped one make six, with the broken one at index
    // 4. Asking for the settings directly logs nothing.
    ASSERT_EQ(logged.size(), 6u);
    EXPECT_EQ(logged[4], "GET /packs/hd_assets.pack 200 100000") << "a broken transfer logs what it sent";
}
