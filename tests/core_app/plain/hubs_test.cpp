/*
 * Tests the two event hubs: CGameApp, keyed by EEvent, and CMsgRegister, keyed by EEvtID.
 * Listening returns a handle, with 0 for a refused event, and a listener can be removed by that
 * handle or, in CMsgRegister, through the target it was added for. Dispatch calls the listeners
 * before it returns, so the tests count calls right after it. Much of the file is about what a
 * removal takes along and about removing while a dispatch is running.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "engine/base/object.h"
#include "net/msg_handler.h"

namespace {

class Hubs : public ::testing::Test {
protected:
    void TearDown() override { engine::FramePool::drain(); }
};

TEST_F(Hubs, HubAKnowsItsEventsByNameAndCarriesThePayload) {
    CGameApp& app = *CGameApp::Inst();
    std::vector<std::string> heard;
    const auto handle = app.ListenEvent(llEvt_Error, [&](engine::CustomEvent* e) {
        heard.push_back(e->name() + ":" + static_cast<const char*>(e->data()));
    });
    ASSERT_NE(handle, 0u);
    // The cast makes a number that the hub does not accept. The refusal is the handle 0, and "49"
    // must not turn up in the list of calls.
    EXPECT_EQ(app.ListenEvent(static_cast<EEvent>(49), [&](engine::CustomEvent*) { heard.push_back("49"); }), 0u);

    char text[] = "down";
    engine::CustomEvent event(CMsgHandler::GetEventName(llEvt_Error), text);
    CMsgHandler handler;
    // An event built by hand under the hub's name for llEvt_Error reaches the same listener as
    // DispatchEvent does. The two routes account for the two entries expected below.
    handler.DispatchEvent(event);
    // 0 is what a refused registration returns, so removing it has to be harmless: the next
    // dispatch is still heard.
    app.RemoveListen(0);
    app.DispatchEvent(llEvt_Error, text);
    app.RemoveListen(handle);
    app.DispatchEvent(llEvt_Error, text);

    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_Error:down", "llEvt_Error:down"}));
    EXPECT_STREQ(CGameApp::GetEventName(llEvt_OnEnterForground), "llEvt_OnEnterForground");
    EXPECT_STREQ(CGameApp::GetEventName(llEvt_Unnamed6), "");
}

TEST_F(Hubs, HubBRangeAndNames) {
    CMsgRegister& hub = *CMsgRegister::GetInst();
    // This hub names an event by its number in decimal, so EvtTaskGoldUpdate is heard as "71"
    // below. 72 is already refused.
    EXPECT_EQ(CMsgRegister::GetEventName(EvtCheckPhoneNumber), "7");
    EXPECT_EQ(hub.ListenEvent(static_cast<EEvtID>(72), [](engine::CustomEvent*) {}), 0u);
    int heard = 0;
    hub.ListenEvent(EvtTaskGoldUpdate, [&](engine::CustomEvent* e) { heard += e->name() == "71"; });
    hub.dispatchCustomEvent(EvtReserved30, nullptr);  // nobody listens: nothing happens
    hub.dispatchCustomEvent(EvtTaskGoldUpdate, nullptr);
    EXPECT_EQ(heard, 1);
}

TEST_F(Hubs, RemovingOneTargetSilencesEveryListenerOfItsEvents) {
    CMsgRegister& hub = *CMsgRegister::GetInst();
    int first = 0, second = 0, byHandle = 0, other = 0;
    // Targets are told apart by address alone; two separate variables are enough and their values
    // play no part.
    const int targetA = 0, targetB = 0;
    hub.addListenCustomEvent(&targetA, EvtRefreshNickname, [&](engine::CustomEvent*) { ++first; });
    hub.addListenCustomEvent(&targetB, EvtRefreshNickname, [&](engine::CustomEvent*) { ++second; });
    hub.ListenEvent(EvtRefreshNickname, [&](engine::CustomEvent*) { ++byHandle; });
    hub.addListenCustomEvent(&targetB, EvtVipPayRlt, [&](engine::CustomEvent*) { ++other; });

    // Removal goes by the names of the events target A listened to, not by owner. Target B and the
    // handle's listener therefore lose EvtRefreshNickname too, while B keeps EvtVipPayRlt, which A
    // never used.
    hub.removeCustomEventListenersForTarget(&targetA);
    hub.removeCustomEventListenersForTarget(&targetA);  // forgotten already: ignored
    hub.dispatchCustomEvent(EvtRefreshNickname, nullptr);
    hub.dispatchCustomEvent(EvtVipPayRlt, nullptr);

    EXPECT_EQ(first + second + byHandle, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(Hubs, AHandleWhoseListenerWasRemovedByNameNeverRemovesALaterOne) {
    CMsgRegister& hub = *CMsgRegister::GetInst();
    const int target = 0;
    const auto stale = hub.ListenEvent(EvtGainSafer, [](engine::CustomEvent*) {});
    hub.addListenCustomEvent(&target, EvtGainSafer, [](engine::CustomEvent*) {});
    hub.removeCustomEventListenersForTarget(&target);
    engine::FramePool::drain();  // the removed listeners are freed; a new one may take their place in memory

    int later = 0;
    hub.ListenEvent(EvtGainSafer, [&](engine::CustomEvent*) { ++later; });
    // If a handle were just the listener's address, this stale one could match the listener added
    // after it and silence it.
    hub.RemoveListen(stale);
    hub.dispatchCustomEvent(EvtGainSafer, nullptr);
    EXPECT_EQ(later, 1);
}

TEST_F(Hubs, ListenersMayRemoveThemselvesAndOthersDuringDispatch) {
    CGameApp& app = *CGameApp::Inst();
    std::vector<int> calls;
    // Both handles are declared ahead of the lambdas that capture them by reference. The values
    // are assigned after registration and read only when the dispatch runs.
    std::uint64_t second = 0;
    std::uint64_t first = 0;
    first = app.ListenEvent(llEvt_Gaming, [&](engine::CustomEvent*) {
        calls.push_back(1);
        app.RemoveListen(first);
        app.RemoveListen(second);
    });
    second = app.ListenEvent(llEvt_Gaming, [&](engine::CustomEvent*) { calls.push_back(2); });
    app.ListenEvent(llEvt_Gaming, [&](engine::CustomEvent*) { calls.push_back(3); });
    app.DispatchEvent(llEvt_Gaming);
    app.DispatchEvent(llEvt_Gaming);
    // In the first dispatch listener 1 removes itself and 2, so 2 is skipped although the dispatch
    // had already begun, and 3 still runs. The second dispatch finds only 3, which gives 1, 3, 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));

    // A screen that leaves from inside its own listener.
    CMsgRegister& hub = *CMsgRegister::GetInst();
    const int screen = 0;
    int heard = 0;
    hub.addListenCustomEvent(&screen, EvtNewBulletin, [&](engine::CustomEvent*) {
        ++heard;
        // Here the running listener's whole registration goes away during its own call; the second
        // dispatch must find nobody.
        hub.removeCustomEventListenersForTarget(&screen);
    });
    hub.dispatchCustomEvent(EvtNewBulletin, nullptr);
    hub.dispatchCustomEvent(EvtNewBulletin, nullptr);
    EXPECT_EQ(heard, 1);
}

}  // namespace
