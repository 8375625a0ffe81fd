// The services app over real sockets on 127.0.0.1: the server class in this process, and the executable.
#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "RemoteConfigTemplateService.h"
#include "ServicesServer.h"
#include "platform/files.h"
#include "platform/password_hash.h"
#include "platform/remote_config.h"
#include "platform/support/temp_folder.h"

extern char** environ;

TEST(ServicesServer, AnswersRegisteredRoutesOnAnyFreePortAnd404Otherwise)
{
    ServiceRoutes routes;
    routes.Add("GET", "/echo", [](const ServiceRequest& request) {
        const std::string* token = request.Header("x-token");
        return ServiceResponse{200, {{"X-Seen", token ? *token : "none"}}, R"({"path":")" + request.path + "\"}"};
    });
    ServicesServer server(std::move(routes));
    ASSERT_EQ(server.Start(0), "");
    ASSERT_GT(server.port(), 0);

    httplib::Client client(ServicesServer::kHost, server.port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const auto echo = client.Get("/echo", {{"X-Token", "abc"}});
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->status, 200);
    EXPECT_EQ(echo->get_header_value("X-Seen"), "abc") << "header names reach handlers in lower case";
    EXPECT_EQ(echo->body, R"({"path":"/echo"})");
    const auto missing = client.Get("/nowhere");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    ServicesServer second{ServiceRoutes{}};
    EXPECT_NE(second.Start(server.port()), "") << "a taken port is an error, not a silent second server";
    server.Stop();
    EXPECT_FALSE(client.Get("/echo")) << "stopped";
}

namespace {
// The executable, started with posix_spawn and ended by its own pid.
struct ServicesProcess {
    explicit ServicesProcess(const std::string& configFile)
    {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = TORVANE_SERVICES_BINARY;
        std::string portFlag = "--port", port = "0", configFlag = "--config", config = configFile;
        char* argv[] = {binary.data(), portFlag.data(), port.data(), configFlag.data(), config.data(), nullptr};
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        stdoutPipe = ::fdopen(out[0], "r");
    }
    ~ServicesProcess()
    {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (stdoutPipe) std::fclose(stdoutPipe);
    }
    std::string FirstLine()
    {
        char line[256] = {};
        return stdoutPipe && std::fgets(line, sizeof line, stdoutPipe) ? std::string(line) : std::string();
    }
    int StopAndWait()
    {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;
    bool exited = false;
    std::FILE* stdoutPipe = nullptr;
};
}  // namespace

TEST(ServicesExecutable, PrintsItsPortServesTheTemplateAndStopsOnSigterm)
{
    TempFolder folder;
    const std::string config = folder / "template.json";
    ASSERT_TRUE(Files::WriteAllText(config, R"({"version": 5, "parameters": {"remote_config_version": 12}})"));
    ServicesProcess services(config);
    ASSERT_GT(services.pid, 0);
    const std::string line = services.FirstLine();
    int port = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "listening on 127.0.0.1:%d", &port), 1) << line;
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const auto reply = client.Get(std::string(kRemoteConfigServicePath));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("X-Template-Version"), "5");
    EXPECT_FALSE(reply->get_header_value("ETag").empty());
    EXPECT_EQ(services.StopAndWait(), 0);
}

TEST(ServicesExecutable, HashesAPasswordForTheTemplate)
{
    const std::string command = "printf 'garage-keys\\n' | " + std::string(TORVANE_SERVICES_BINARY) + " --hash-password";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    EXPECT_EQ(::pclose(pipe), 0);
    ASSERT_TRUE(read);
    std::string hash = line;
    if (!hash.empty() && hash.back() == '\n') hash.pop_back();
    EXPECT_TRUE(VerifyPassword("garage-keys", hash)) << hash;
    EXPECT_FALSE(VerifyPassword("garage-key", hash));
}
