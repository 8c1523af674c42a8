/*
 * Exercises HttpClient over real loopback connections, with a TinyHttpServer whose handler decides
 * the raw bytes of the answer. A test picks the answer, calls Get or GetAsync with a time limit
 * and reads the result, where IsOk separates a received response from a failure described in
 * error. The server must outlive the request, since its destructor stops the thread that answers.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/TinyHttpServer.h"

using namespace std::chrono_literals;
using vesk::HttpClient;
using vesk::testing::TinyHttpServer;

namespace {

TEST(HttpClient, GetReturnsStatusHeadersAndBody) {
  TinyHttpServer server([](const std::string& target) {
    return TinyHttpServer::Response(200, {"Date: Tue, 15 Nov 1994 08:12:31 GMT", "X-Mixed-Case: one", "x-mixed-case: two"},
                                    "hello " + target);
  });
  auto r = HttpClient::Get(server.Url("/time?x=1"), 5s);
  ASSERT_TRUE(r.IsOk()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello /time?x=1");
  EXPECT_EQ(r.headers.Get("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_EQ(r.headers.Get("DATE"), "Tue, 15 Nov 1994 08:12:31 GMT");
  // Both spellings count as one name, and the values keep the order in which the server sent them.
  EXPECT_EQ(r.headers.GetAll("X-MIXED-CASE"), (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(r.headers.Get("Last-Modified").has_value());
}

TEST(HttpClient, ErrorStatusIsAResponseNotAFailure) {
  TinyHttpServer server([](const std::string&) { return TinyHttpServer::Response(404, {}, "missing"); });
  auto r = HttpClient::Get(server.Url("/nope"), 5s);
  ASSERT_TRUE(r.IsOk()) << r.error;
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "missing");
  EXPECT_FALSE(r.headers.Has("Date"));
}

TEST(HttpClient, FollowsRedirectsAndKeepsOnlyTheFinalHeaders) {
  TinyHttpServer server([](const std::string& target) {
    // Location holds only a path, so the client has to complete it with the host and port of the
    // first request.
    if (target == "/start") return TinyHttpServer::Response(302, {"Location: /end", "X-First: yes"}, "");
    return TinyHttpServer::Response(200, {"X-Final: yes"}, "arrived");
  });
  auto r = HttpClient::Get(server.Url("/start"), 5s);
  ASSERT_TRUE(r.IsOk()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "arrived");
  EXPECT_TRUE(r.headers.Has("x-final"));
  EXPECT_FALSE(r.headers.Has("x-first"));
  EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/start", "/end"}));
}

TEST(HttpClient, SilentServerTimesOutWithAClearError) {
  TinyHttpServer server([](const std::string&) { return std::string(); });  // never answers
  auto start = std::chrono::steady_clock::now();
  // The server keeps the connection open until it is destroyed, so only the client's own limit can
  // end this call.
  auto r = HttpClient::Get(server.Url("/"), 300ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_FALSE(r.IsOk());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("did not answer in time"), std::string::npos) << r.error;
}

TEST(HttpClient, RefusedConnectionAndBadAddressesFail) {
  int closedPort;
  {
    // Borrows a free port: once this block ends the listener is closed, and a connection to the
    // port is refused.
    TinyHttpServer server([](const std::string&) { return std::string(); });
    closedPort = server.Port();
  }
  auto refused = HttpClient::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 2s);
  EXPECT_FALSE(refused.IsOk());
  EXPECT_NE(refused.error.find("check the address"), std::string::npos) << refused.error;

  for (const char* url : {"", "ftp://127.0.0.1/file", "file:///etc/passwd", "not a url"}) {
    auto r = HttpClient::Get(url, 1s);
    EXPECT_FALSE(r.IsOk()) << url;
    EXPECT_FALSE(r.error.empty()) << url;
  }
}

TEST(HttpClient, OversizedBodyIsRefused) {
  TinyHttpServer server([](const std::string&) { return TinyHttpServer::Response(200, {}, std::string(5000, 'x')); });
  // The third argument caps the body at 1000 bytes and the server sends 5000; no partial body may
  // be left behind.
  auto r = HttpClient::Get(server.Url("/"), 5s, 1000);
  EXPECT_FALSE(r.IsOk());
  EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
  EXPECT_TRUE(r.body.empty());
}

TEST(HttpClient, AsyncGetBecomesReadyWithTheResponse) {
  TinyHttpServer server([](const std::string&) { return TinyHttpServer::Response(200, {"Date: x"}, "async"); });
  vesk::HttpPending pending = HttpClient::GetAsync(server.Url("/"), 5s);
  ASSERT_TRUE(pending.Valid());
  // Bounds the wait, so a request that never finishes fails the assertion below instead of hanging
  // the test.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!pending.Ready() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(pending.Ready());
  auto r = pending.Take();
  ASSERT_TRUE(r.IsOk()) << r.error;
  EXPECT_EQ(r.body, "async");
  EXPECT_EQ(r.headers.Get("date"), "x");
}

TEST(HttpClient, TakeBeforeReadyIsAnErrorNotACrash) {
  // A default-made HttpPending has no request behind it, so it is not ready and Take gives a
  // failed result.
  vesk::HttpPending none;
  EXPECT_FALSE(none.Ready());
  EXPECT_FALSE(none.Take().IsOk());
}

}  // namespace
