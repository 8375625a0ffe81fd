// A remote-configuration client holding given defaults and an activated template, as the fetcher finds it
// after a successful fetch.
#pragma once

#include <memory>

#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"

// Without a fetched set no reply is queued, and only the defaults are there to be read.
struct ConfiguredService {
    using Values = std::map<std::string, std::string, std::less<>>;

    ConfiguredService(Values defaults, std::optional<Values> fetched)
    {
        log.SetHandler(std::make_shared<StreamLogHandler>("", false));
        auto scripted = std::make_unique<ScriptedRemoteConfigSource>(queue);
        if (fetched) {
            RemoteConfigReply reply;
            reply.kind = RemoteConfigReply::Kind::Template;
            reply.value.parameters = std::move(*fetched);
            scripted->Queue(std::move(reply));
        }
        client = std::make_unique<RemoteConfigClient>(std::move(scripted), queue, log, RemoteConfigSettings{});
        (void)client->SetDefaults(std::move(defaults), {});
        // Fetch and Activate answer through the queue, so it is drained after each: the fetched
        // template must have arrived before it can be activated.
        client->Fetch(0, {});
        queue.Drain();
        client->Activate({});
        queue.Drain();
    }

    // The queue and the log are declared before the client built on them, so the client is
    // destroyed first.
    MainThreadQueue queue;
    Logger log;
    std::unique_ptr<RemoteConfigClient> client;
};
