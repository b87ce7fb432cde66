/// The tasks and benefits on the client: an offscreen phone-shaped frame with the game's own assets, a fresh
/// writable directory and settings, a recording host, and replies written by hand and fed through the dispatcher's
/// chain. It records the lobby requests that go out and the hub events raised, and taps through the real input
/// path.
#pragma once

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "activities/tasks/task.h"
#include "activities/tasks/task_data.h"
#include "core/app/app_delegate.h"
#include "core/app/app_object_link.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core_app/body_writer.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "hall/account/individual.h"
#include "hall/account/lobby_request.h"
#include "net/msg_handler.h"
#include "platform/host.h"
#include "platform/recording_host.h"
#include "protocol/msg_catalogue.h"
#include "support/gl_test.h"

namespace tasks_test {

using protocol::MsgId;
using protocol::ToWire;

struct Sent {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> body;
};

/// One entry of a task or benefit list, as the servers write it.
struct Entry {
    std::int32_t id = 0;
    std::int32_t state = 0;
    std::int32_t progress = 0;
};

inline body::Writer listOf(const std::vector<Entry>& entries) {
    body::Writer w;
    w.i32(0).i16(static_cast<std::int16_t>(entries.size()));
    for (const Entry& e : entries)
        w.i32(e.id).i32(e.state).i32(e.progress).i32(0).i32(0).i32(0).u16(0).i32(0);
    w.u8(0).str("").i32(0);
    return w;
}

inline body::Writer progressOf(std::int32_t id, std::int32_t state, std::int32_t progress) {
    body::Writer w;
    w.u16(0).i32(id).i32(0).i32(state).i32(progress).i32(0).i32(0).i32(0).i32(0).u16(0).i32(0);
    return w;
}

inline body::Writer awardOf(std::int32_t id, std::int32_t result) {
    body::Writer w;
    w.u16(0).i32(id).i32(0).i32(result);
    return w;
}

inline body::Writer newTask(std::int32_t id) {
    body::Writer w;
    w.i32(0).i32(id);
    return w;
}

class TasksTest : public engine::testing::GlTest {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr std::uint32_t kMe = 10001;

    explicit TasksTest(engine::Size frame = {360, 640})
        : GlTest(frame, {AppDelegate::kDesignWidth, AppDelegate::kDesignHeight}) {}

    void SetUp() override {
        GlTest::SetUp();
        data = assetFolder() / "data";
        std::filesystem::create_directories(data);
        engine::Files::setSearchPath({assetFolder(), MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        engine::Files::setWritableDirectory(data);
        engine::Settings::instance().open(data / "settings.json");
        host = std::make_shared<platform::RecordingHost>();
        platform::installHost(host);
        applink::reset();
        CTaskData::GetInst()->Reset();
        CGameApp::Inst()->lobbyUser.nUserID = kMe;
        Varnesk::stLobbyUser me;
        me.nUserID = kMe;
        CIndividual::Instance()->SetMyUserData(me);
        account::SetRequestTap([this](const Pack& pack) {
            const std::uint8_t* body = pack.buffer.Data();
            sent.push_back({pack.MessageId(), {body, body + pack.buffer.UnreadLength()}});
        });
    }

    void TearDown() override {
        account::SetRequestTap({});
        CTask::GetInst()->removeListenTaskMsg();
        for (std::uint64_t handle : hubHandles)
            CMsgRegister::GetInst()->RemoveListen(handle);
        CPopupBox::GetInst().ClosePopupBox();
        applink::reset();
        platform::installHost(nullptr);
        GlTest::TearDown();
    }

    /// "benefit.json" in the writable directory, read into the store.
    void writeBenefits(const std::string& json) {
        std::ofstream(data / CTaskData::kBenefitListFile) << json;
        CTaskData::GetInst()->ReadBenefitList();
    }

    int handle(MsgId id, const body::Writer& w) {
        Pack pack = w.pack(ToWire(id));
        return handler.MsgProc(pack);
    }

    /// Hub-B events are recorded by number.
    void listen(std::initializer_list<EEvtID> ids) {
        for (EEvtID id : ids)
            hubHandles.push_back(CMsgRegister::GetInst()->ListenEvent(
                id, [this, id](engine::CustomEvent*) { heard.push_back(std::to_string(id)); }));
    }

    std::vector<std::uint32_t> sentIds() const {
        std::vector<std::uint32_t> ids;
        for (const Sent& s : sent)
            ids.push_back(s.id);
        return ids;
    }

    void advance(float seconds) {
        for (float done = 0; done < seconds; done += kFrame)
            drawFrame(kFrame);
    }

    engine::Scene* running() const { return engine::Director::instance().runningScene(); }

    /// The shallowest visible widget of that name below the node (the running scene by default).
    engine::Widget* find(const std::string& name, engine::Node* below = nullptr) const {
        engine::Node* root = below != nullptr ? below : running();
        std::deque<engine::Node*> queue(root->children().begin(), root->children().end());
        while (!queue.empty()) {
            engine::Node* node = queue.front();
            queue.pop_front();
            if (!node->isVisible()) continue;
            auto* widget = dynamic_cast<engine::Widget*>(node);
            if (widget != nullptr && widget->name() == name) return widget;
            queue.insert(queue.end(), node->children().begin(), node->children().end());
        }
        return nullptr;
    }

    std::string textOf(const std::string& name, engine::Node* below = nullptr) const {
        auto* text = dynamic_cast<engine::Text*>(find(name, below));
        return text != nullptr ? text->string() : std::string("<none>");
    }

    /// Presses and releases at the widget's centre, through hit testing.
    void tap(engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        drawFrame(kFrame);
        const engine::Rect area = widget->worldRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        engine::EventDispatcher& events = engine::Director::instance().events();
        events.touchBegan(1, centre);
        events.touchEnded(1, centre);
        drawFrame(kFrame);
    }

    /// The text of the one-button box on screen in either direction, or empty when none is open.
    std::string boxText() const {
        for (auto direction : {CPopupBox::Direction_Hor, CPopupBox::Direction_Ver}) {
            engine::Widget* box = CPopupBox::GetInst().GetBox(direction);
            if (box == nullptr || box->parent() == nullptr || !box->isVisible()) continue;
            if (auto* content = box->findByName<engine::Text>("Label_Content")) return content->string();
        }
        return {};
    }

    /// The question of the two-button box while it is on screen, or empty.
    std::string questionText() const {
        engine::Widget* box = CPopupBox::GetInst().GetTwoBtnBox();
        if (box == nullptr || box->parent() == nullptr || !box->isVisible()) return {};
        auto* content = box->findByName<engine::Text>("Label_Content");
        return content ? content->string() : std::string();
    }

    /// Writes the frame as a PNG into $MAHJONG_SHOTS, when that is set, for looking at.
    void shot(const std::string& name) {
        drawFrame(0);
        const char* folder = std::getenv("MAHJONG_SHOTS");
        if (folder == nullptr) return;
        std::vector<std::uint8_t> rgba = surface().readPixels();
        const engine::Size size = surface().framePixels();
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    std::filesystem::path data;
    std::shared_ptr<platform::RecordingHost> host;
    CMsgHandler handler;
    std::vector<Sent> sent;
    std::vector<std::string> heard;
    std::vector<std::uint64_t> hubHandles;
};

}  // namespace tasks_test
