// The local online services' initialiser: asynchronous, every caller answered, initialised afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "platform/online_services.h"

TEST(LocalOnlineServices, InitialiseAnswersEveryCallerBetweenFrames)
{
    MainThreadQueue queue;
    auto services = MakeLocalOnlineServices(queue);
    EXPECT_EQ(services->State(), OnlineServicesState::Uninitialized);
    std::vector<std::string> answers;
    // An empty error means success, so the answer is plain "first". The second call comes while
    // the first is still open and gets its own answer, in call order.
    services->Initialize([&](const std::string& error) { answers.push_back("first" + error); });
    services->Initialize([&](const std::string& error) { answers.push_back("second" + error); });
    EXPECT_EQ(services->State(), OnlineServicesState::Initializing);
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    queue.Drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(services->State(), OnlineServicesState::Initialized);

    // Already initialised, yet the answer still goes through the queue.
    services->Initialize([&](const std::string& error) { answers.push_back("late" + error); });
    queue.Drain();
    EXPECT_EQ(answers.back(), "late");
    services->Initialize([&](const std::string&) { answers.push_back("dropped"); });
    // The queue outlives the services, so a callback left in it could still run. Draining after
    // the reset shows that "dropped" is not added.
    services.reset();
    queue.Drain();
    EXPECT_EQ(answers.back(), "late") << "no answer after the services are gone";
}
