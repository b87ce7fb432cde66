/// Feeds hand-written replies through the dispatcher's chain and records what the account logic sends and which
/// hub events it raises, in order.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "core_app/body_writer.h"
#include "engine/base/object.h"
#include "hall/account/lobby_request.h"
#include "net/msg_handler.h"
#include "protocol/msg_catalogue.h"

namespace account_test {

using protocol::MsgId;
using protocol::ToWire;

// One request as the tap saw it. The body is copied out of the pack, so tests can compare it after
// the pack is gone.
struct Sent {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> body;
};

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        account::SetRequestTap([this](const Pack& pack) {
            const std::uint8_t* body = pack.buffer.Data();
            sent.push_back({pack.MessageId(), {body, body + pack.buffer.UnreadLength()}});
        });
    }
    void TearDown() override {
        // The tap holds the fixture's this, so it must be taken out before the fixture is
        // destroyed.
        account::SetRequestTap({});
        engine::FramePool::drain();
    }

    /// Hub-B events are recorded by number, hub-A ones by name.
    void listen(std::initializer_list<EEvtID> ids) {
        for (EEvtID id : ids)
            CMsgRegister::GetInst()->ListenEvent(id, [this, id](engine::CustomEvent* e) {
                heard.push_back(std::to_string(id));
                payloads.push_back(e->data());
            });
    }
    // Records no payload, unlike listen. Once a hub-A event has been heard, positions in heard and
    // payloads no longer match.
    void listenHubA(EEvent event) {
        app.ListenEvent(event, [this](engine::CustomEvent* e) { heard.emplace_back(e->name()); });
    }

    // Runs the whole chain before it returns, so a test can check heard, sent and the records on
    // the next line. The result is the one the chain gives for the message.
    int handle(MsgId id, const body::Writer& w) {
        Pack pack = w.pack(ToWire(id));
        return handler.MsgProc(pack);
    }

    std::vector<std::uint32_t> sentIds() const {
        std::vector<std::uint32_t> ids;
        for (const Sent& s : sent)
            ids.push_back(s.id);
        return ids;
    }

    // T must be exactly the type the sender put behind the pointer, since nothing checks it. An
    // index past the recorded events throws and fails the test.
    template <class T>
    T payloadAs(std::size_t index) const {
        return *static_cast<const T*>(payloads.at(index));
    }

    CGameApp& app = *CGameApp::Inst();
    CMsgHandler handler;
    std::vector<Sent> sent;
    std::vector<std::string> heard;
    std::vector<void*> payloads;
};

inline std::vector<std::uint8_t> bytesOf(const body::Writer& w) {
    return w.bytes;
}

inline std::uint32_t id(MsgId message) {
    return ToWire(message);
}

}  // namespace account_test
