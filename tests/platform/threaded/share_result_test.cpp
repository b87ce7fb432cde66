#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine_io/log_capture.h"
#include "platform/host_events.h"

namespace {

TEST(ShareResult, PostedFromAnyThreadReachesTheReceiverOnTheDeliveringThread) {
    std::vector<platform::WeChatShareResult> received;
    std::vector<std::thread::id> threads;
    platform::setWeChatShareReceiver([&](const platform::WeChatShareResult& result) {
        received.push_back(result);
        threads.push_back(std::this_thread::get_id());
    });
    std::thread([] {
        platform::postWeChatShareResult({true, 3});
        platform::postWeChatShareResult({false, -2});
    }).join();
    EXPECT_TRUE(received.empty());  // nothing is delivered off the frame loop

    platform::deliverHostEvents();
    EXPECT_EQ(received, (std::vector<platform::WeChatShareResult>{{true, 3}, {false, -2}}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    platform::deliverHostEvents();
    EXPECT_EQ(received.size(), 2u);
    platform::setWeChatShareReceiver({});
}

TEST(ShareResult, ReceiverMayLeaveDuringDeliveryAndLaterResultsAreDropped) {
    testing_io::LogCapture log;
    int calls = 0;
    platform::setWeChatShareReceiver([&](const platform::WeChatShareResult&) {
        ++calls;
        platform::setWeChatShareReceiver({});
    });
    platform::postWeChatShareResult({true, 1});
    platform::postWeChatShareResult({true, 2});
    platform::deliverHostEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.count("no one to take it"), 1u);
}

}  // namespace
