// The template the services app serves by default matches the game's local defaults: the same version, and
// every key reads into its data object without a problem.
#include <gtest/gtest.h>

#include "frame/remote_config/FetchedValuesReader.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "frame/remote_config/RemoteConfigDefaults.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"

// Loads the game's local defaults, sets them as the defaults of a remote configuration client,
// then fetches and activates the services template from its file through that client. The
// activated values are read into a data object and compared with the local one by version and by
// list sizes. The order matters: the values can be read as remote ones only after the fetch has
// succeeded and been activated.
TEST(DefaultTemplate, HasTheLocalVersionAndReadsWithoutAProblem)
{
    Logger log;
    log.SetHandler(std::make_shared<StreamLogHandler>("", false));
    const LocalDefaultTextsLoad texts = LoadLocalDefaultTexts(TORVANE_ASSETS_DIR);
    const LocalDefaultsRead local = ReadLocalDefaults(texts.jsons, log);
    ASSERT_TRUE(local.problems.empty());

    MainThreadQueue queue;
    RemoteConfigClient client(MakeFileRemoteConfigSource(std::string(TORVANE_ASSETS_DIR) +
                                                              "/services/remote_config_template.json", queue),
                              queue, log, RemoteConfigSettings{});
    ASSERT_TRUE(client.SetDefaults(BuildRemoteDefaults(*local.data), {}).ok());
    std::optional<RemoteConfigFetchStatus> status;
    // The status stays empty if the callback never comes, so the assertion after the drain fails
    // for a missing answer as well as for a failed fetch.
    client.Fetch(0, [&](RemoteConfigFetchStatus s) { status = s; });
    queue.Drain();
    ASSERT_EQ(status, RemoteConfigFetchStatus::Success);
    client.Activate({});
    queue.Drain();

    // A key missing from the template would fall back to the default set above and still read
    // without a problem; only its source gives it away.
    for (const auto& [key, value] : BuildRemoteDefaults(*local.data))
        EXPECT_EQ(client.GetValue(key).source, RemoteConfigValueSource::Remote) << "the template defines " << key;
    // The local defaults are read a second time so that the reader gets a data object of its own,
    // apart from the one it is compared with.
    const FetchedValuesRead fetched = ReadFetchedValues(client, ReadLocalDefaults(texts.jsons, log).data, log);
    for (const auto& p : fetched.problems) ADD_FAILURE() << p.problem.key << ": " << p.problem.error;
    EXPECT_EQ(fetched.data->remoteParams.remote_config_version, local.data->remoteParams.remote_config_version);
    EXPECT_EQ(fetched.data->abtest_challenges.Challenges.size(), local.data->abtest_challenges.Challenges.size());
    EXPECT_EQ(fetched.data->abtest_popups.popupBehaviours.size(), local.data->abtest_popups.popupBehaviours.size());
    EXPECT_EQ(fetched.data->abtest_inapps.inapps().size(), local.data->abtest_inapps.inapps().size());
}
