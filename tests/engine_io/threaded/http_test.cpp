/*
 * Sends requests through engine::Http to small servers on the loopback address and checks how
 * answers, failures, limits, cancelling and shutdown reach the caller. A request starts with
 * get(), and its callback is expected on the thread that calls pump(), so a test must keep pumping
 * until its answer is there. HttpTest runs a plain server on a listener thread and wraps one round
 * trip in fetch(), while the last test sets up its own TLS server. Waits for an answer have a time
 * limit, so a lost one fails the test instead of hanging it.
 */
#include "engine/io/http.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace {

using namespace std::chrono_literals;

// The longest wait for an answer, and also the longest that /slow holds back its reply when no
// test releases it.
constexpr auto kPatience = 10s;

/// A loopback server with a few pages, each showing one way a request can end.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // This server does not read the body of a GET, so its length stands for it.
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Content-Length") + "|" + req.body,
                            "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");
        });
        // Sends the same 64 KiB as /big but announces no length, so the client has to count the
        // bytes as they arrive. The sixteenth chunk starts at offset 61440 and reaches 65536,
        // which ends the body.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 const std::string chunk(4096, 'y');
                                                 sink.write(chunk.data(), chunk.size());
                                                 if (offset + chunk.size() >= 64 * 1024) sink.done();
                                                 return true;
                                             });
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // Counts its start so that a test can tell the request has arrived, then holds the reply.
        // Both members are atomic because this handler runs on a server thread.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowStarted;
            const auto until = std::chrono::steady_clock::now() + kPatience;
            while (!released && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
            res.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // The port is bound before this thread starts, so url() can use it at once. The call
        // blocks until the server is stopped, hence a thread of its own.
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // The order matters. Shutting Http down first drops requests whose callbacks refer to locals
    // of the finished test. Setting released then lets waiting /slow handlers return, which the
    // join would otherwise wait for. The join is needed because destroying a running std::thread
    // ends the program.
    void TearDown() override {
        engine::Http::instance().shutdown();
        released = true;
        server.stop();
        listener.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// Pumps like the frame loop until the condition holds or patience runs out.
    template <class Condition>
    bool pumpUntil(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        // The condition is tested before the first pump, so one that already holds returns without
        // pumping.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine::Http::instance().pump();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    /// One request, answered on this thread.
    engine::HttpResponse fetch(engine::HttpRequest request) {
        std::optional<engine::HttpResponse> answer;
        const auto caller = std::this_thread::get_id();
        engine::Http::instance().get(std::move(request), [&](const engine::HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            // The response is copied because it is used after the callback has returned.
            answer = response;
        });
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
        // Without an answer in time the caller gets an empty response, so its own checks still run
        // and fail normally.
        return answer.value_or(engine::HttpResponse{});
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::atomic<bool> released{false};
    std::atomic<int> slowStarted{0};
};

TEST_F(HttpTest, TwoHundredSucceedsAndOtherStatusesFail) {
    const auto ok = fetch({url("/hello")});
    EXPECT_TRUE(ok.succeeded) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hi");
    // The redirect is followed, so the caller sees the body of /hello.
    const auto moved = fetch({url("/moved")});
    EXPECT_TRUE(moved.succeeded) << moved.error;
    EXPECT_EQ(moved.body, "hi");

    const auto missing = fetch({url("/missing")});
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.status, 404);
    // A failure by status still carries the status, and the error text names it.
    EXPECT_NE(missing.error.find("404"), std::string::npos);
    EXPECT_EQ(engine::Http::instance().pending(), 0u);
}

TEST_F(HttpTest, AGetCarriesItsHeadersAndData) {
    engine::HttpRequest request{url("/echo")};
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    request.data = "method=events.all.list";
    const auto answer = fetch(request);
    ASSERT_TRUE(answer.succeeded) << answer.error;
    // The data is 22 characters long, and that is the length the server was told. The method stays
    // GET although a body is sent.
    EXPECT_EQ(answer.body, "GET|application/json; charset=utf-8|22|");
    // The unread body does not spoil the next request.
    EXPECT_EQ(fetch({url("/echo")}).body, "GET|||");
    // On a connection that is kept open, unread bytes would be taken for the start of the next
    // request.
    EXPECT_TRUE(fetch({url("/hello")}).succeeded);
}

TEST_F(HttpTest, RefusesWhatIsNotHttpOrTooBigOrTooSlow) {
    struct Case {
        std::string url;
        std::size_t maxBytes;
        const char* why;
    };
    const Case cases[] = {
        {"file:///etc/hostname", 1024, "file"},
        {"ftp://127.0.0.1:" + std::to_string(port) + "/", 1024, "ftp"},
        {url("/to-file"), 1024, "redirect to a file"},
        {url("/big"), 1024, "too big, with a length"},
        {url("/big-chunked"), 1024, "too big, without a length"},
        {url("/slow"), 1024, "too slow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine::HttpRequest request{c.url};
        request.maxBytes = c.maxBytes;
        // The timeout is far shorter than the ten seconds /slow can hold out, so the client has to
        // give up first.
        request.timeoutSeconds = 1;
        const auto start = std::chrono::steady_clock::now();
        const auto answer = fetch(request);
        EXPECT_FALSE(answer.succeeded);
        // Even where part of a page had arrived, as with the chunked one, no partial body is
        // handed over.
        EXPECT_TRUE(answer.body.empty());
        EXPECT_FALSE(answer.error.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
    // The limits are limits: the same pages pass with room to spare.
    engine::HttpRequest roomy{url("/big-chunked")};
    // The limit equals the size of the page, 65536 bytes, so a body of exactly the allowed size
    // passes.
    roomy.maxBytes = 64 * 1024;
    EXPECT_TRUE(fetch(roomy).succeeded);
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
    bool called = false;
    auto& http = engine::Http::instance();
    const auto id = http.get({url("/slow")}, [&](const engine::HttpResponse&) { called = true; });
    // Waiting for the handler to start makes sure that the cancel hits a request already on its
    // way.
    ASSERT_TRUE(pumpUntil([&] { return slowStarted > 0; }));
    http.cancel(id);
    // The count drops at once, without a pump in between.
    EXPECT_EQ(http.pending(), 0u);
    // The held handler can now send its reply, and the second /slow request below is answered
    // without waiting.
    released = true;
    // A later request is answered, and the cancelled one stays silent.
    EXPECT_TRUE(fetch({url("/hello")}).succeeded);
    EXPECT_TRUE(fetch({url("/slow")}).succeeded);
    // The two fetches above have pumped meanwhile, which gave a stray callback its chance to run.
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, ShutdownDropsWhatIsPendingAndHttpStartsAgain) {
    auto& http = engine::Http::instance();
    bool called = false;
    http.get({url("/slow")}, [&](const engine::HttpResponse&) { called = true; });
    http.get({url("/hello")}, [&](const engine::HttpResponse&) { called = true; });
    // The /hello request may be answered during this wait, so called can already be true. That is
    // accepted, and the check further down compares with the value taken after the shutdown.
    ASSERT_TRUE(pumpUntil([&] { return slowStarted > 0; }) || called);
    const auto start = std::chrono::steady_clock::now();
    http.shutdown();
    // Five seconds is less than /slow may hold its reply, so shutdown cannot have waited for the
    // server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(http.pending(), 0u);
    const bool calledBefore = called;
    http.pump();
    EXPECT_EQ(called, calledBefore);
    released = true;
    // No call to start Http again is needed; the next get() does it.
    EXPECT_TRUE(fetch({url("/hello")}).succeeded);
}

/// A certificate for 127.0.0.1 that signs itself, as an impostor's would.
struct SelfSigned {
    // Owns the key and the certificate and frees both at the end, so copying is ruled out to avoid
    // freeing them twice.
    SelfSigned() : key(EVP_EC_gen("P-256")), certificate(X509_new()) {
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        // The certificate is valid from now for 86400 seconds, one day, so its dates give no
        // ground for refusing it.
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name and the certificate's own key signs it, so it leads
        // to no known authority. Signing comes last because the signature covers the fields set
        // before it.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;
    EVP_PKEY* key;
    X509* certificate;
};

TEST(HttpsTest, AnUntrustedCertificateIsRefused) {
    // Declared before the server, so the key and certificate outlive it.
    SelfSigned identity;
    httplib::SSLServer server(identity.certificate, identity.key);
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(1ms);

    std::optional<engine::HttpResponse> answer;
    engine::Http::instance().get({"https://127.0.0.1:" + std::to_string(port) + "/hello"},
                                 [&](const engine::HttpResponse& response) { answer = response; });
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!answer && std::chrono::steady_clock::now() < until) {
        engine::Http::instance().pump();
        std::this_thread::sleep_for(2ms);
    }
    engine::Http::instance().shutdown();
    server.stop();
    listener.join();
    // This check waits until the listener is joined: a failed assertion returns from the test, and
    // leaving with the thread still joinable would end the program.
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->succeeded);
    EXPECT_TRUE(answer->body.empty());
    // The error must speak of the certificate, so a failure to connect at all does not pass for a
    // refusal.
    EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
}

}  // namespace
