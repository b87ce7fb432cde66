/// The client's account road against a development server of its own: an offscreen phone-shaped frame, the
/// game's own assets with a configuration file pointing at the server, settings in a fresh data directory, and
/// ways to tap and type through the real input path, wait for the network, read message boxes and save shots.
#pragma once

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <SDL_image.h>
#include <boost/asio.hpp>

#include "account_store.h"
#include "core/app/app_delegate.h"
#include "core/app/app_object_link.h"
#include "core/app/class_utils.h"
#include "core/app/loading_ctrl_layer.h"
#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/scene_factory.h"
#include "core/scenes/scene_tags.h"
#include "core/support/gobal_data_manager.h"
#include "core/support/text_format.h"
#include "dev_server.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "hall/login/login_logic.h"
#include "hall/login/login_scene.h"
#include "net/msg_handler.h"
#include "net/wire/password_digest.h"
#include "platform/host.h"
#include "platform/recording_host.h"
#include "support/gl_test.h"

namespace logintest {

/// A loopback port that nothing listens on now.
inline std::uint16_t freePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

class LoginFlowTest : public engine::testing::GlTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    explicit LoginFlowTest(engine::Size frame = {360, 640})
        : GlTest(frame, {AppDelegate::kDesignWidth, AppDelegate::kDesignHeight}), frame_(frame) {}

    void SetUp() override {
        GlTest::SetUp();
        data = assetFolder() / "data";
        std::filesystem::create_directories(data);
        // Until a server starts, the configuration names a port that nothing listens on.
        pointConfigurationAt(freePort());
        engine::Files::setSearchPath({assetFolder(), MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        engine::Settings::instance().open(data / "settings.json");
        host = std::make_shared<platform::RecordingHost>();
        host->answers().versionCode = 1;
        platform::installHost(host);
        applink::reset();
        applink::setHorizontalBias(ComputeHorizontalBias(frame_.width, frame_.height));
        CClassUtils::Init();
        // As the splash leaves it on its way to the login screen: the hall logs in by itself only after a
        // registration.
        CGobalDataManager::GetInstance()->setIsAutoLogin(false);
        CGameApp::Inst()->Init();
        RegisterLoginScreens();
    }

    void TearDown() override {
        engine::TextInput::blur();
        CLoadingCtrlLayer::WaitForWorkers();
        CGameApp::Inst()->Destroy();
        if (server) server->stop();
        CClassUtils::ClearClassPool();
        applink::reset();
        platform::installHost(nullptr);
        GlTest::TearDown();
    }

    void startServer() {
        server = std::make_unique<devserver::DevServer>();
        devserver::ServerOptions options;
        options.dataDirectory = data / "server";
        // The server takes free ports of its own choosing, so that a parallel test cannot take them first.
        ASSERT_EQ(server->start(options), "");
        pointConfigurationAt(server->ports().http);
    }

    void pointConfigurationAt(std::uint16_t port) {
        httpPort = port;
        writeAsset("WebIni.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebIni>\n"
                   "  <strAndroidReleaseURL value=\"http://127.0.0.1:" +
                       std::to_string(port) + "/login.txt\"/>\n  <strGameID value=\"1001\"/>\n</WebIni>\n");
        CLoginLogic::GetInstance()->ReadLoginInitFromFile();
    }

    /// An account in the server's database before the server starts.
    void addAccount(const std::string& account, const std::string& password) {
        std::string error;
        std::unique_ptr<devserver::AccountStore> store = devserver::AccountStore::open(data / "server", error);
        ASSERT_TRUE(store) << error;
        devserver::Account record;
        record.account = account;
        record.nickname = account + "nick";
        record.digest = ComplexMD5(password.c_str());
        ASSERT_EQ(store->add(record), devserver::AddResult::Added);
    }

    /// The login scene, entered as the splash enters it, and its configuration fetch settled.
    void openLoginScreen() {
        CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
        ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_Login; }));
        advance(0.5f);
    }

    /// Runs frames until the condition holds; gives up after a minute of real time (a loaded machine under the
    /// sanitizers needs far more than the usual second).
    template <class Condition>
    bool waitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drawFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    void advance(float seconds) {
        for (float done = 0; done < seconds; done += kFrame)
            drawFrame(kFrame);
    }

    engine::Scene* running() const { return engine::Director::instance().runningScene(); }

    /// The shallowest visible widget of that name in the running scene.
    engine::Widget* find(const std::string& name) const {
        std::deque<engine::Node*> queue(running()->children().begin(), running()->children().end());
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
    void tap(const std::string& name) { tap(find(name)); }

    /// The edit box laid over a form image: a sibling of the image, at its place.
    engine::EditBox* boxOver(const std::string& image) const {
        engine::Widget* holder = find(image);
        if (holder == nullptr || holder->parent() == nullptr) return nullptr;
        for (engine::Node* sibling : holder->parent()->children()) {
            auto* box = dynamic_cast<engine::EditBox*>(sibling);
            if (box != nullptr && box->position() == holder->position()) return box;
        }
        return nullptr;
    }

    /// Taps the edit box over a form image, so that the box takes the focus, and types the text into it.
    void type(const std::string& image, const std::string& text) {
        engine::EditBox* box = boxOver(image);
        ASSERT_NE(box, nullptr) << image;
        tap(box);
        ASSERT_EQ(engine::TextInput::focused(), box) << image;
        box->setString("");
        // A keyboard gives whole characters: each is inserted with all its bytes.
        for (std::size_t at = 0; at < text.size();) {
            std::size_t length = 1;
            while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0u) == 0x80u)
                ++length;
            engine::TextInput::insert(text.substr(at, length));
            at += length;
        }
    }

    /// The text of the message box on screen, or empty when none is open.
    std::string boxText() const {
        engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Ver);
        if (box == nullptr || box->parent() == nullptr) return {};
        auto* content = box->findByName<engine::Text>("Label_Content");
        return content ? content->string() : std::string();
    }

    void closeBox() {
        if (engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Ver))
            tap(box->findByName("Button_OK"));
    }

    /// Writes the frame as a PNG into $MAHJONG_SHOTS, when that is set, for looking at.
    void shot(const std::string& name) {
        drawFrame(0);
        const char* folder = std::getenv("MAHJONG_SHOTS");
        if (!folder) return;
        std::vector<std::uint8_t> rgba = surface().readPixels();
        const engine::Size size = surface().framePixels();
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    /// Every file under the data directory, the account database among them, as one text.
    std::string everythingWritten() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        for (const std::string& line : logLines)
            all += line + "\n";
        return all;
    }

    std::filesystem::path data;
    std::uint16_t httpPort = 0;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<platform::RecordingHost> host;

private:
    engine::Size frame_;
};

}  // namespace logintest
