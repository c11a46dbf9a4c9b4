#include "engine/sdk/HttpClient.hpp"
#include "engine/sdk/SecretText.hpp"
#include "engine/sdk/UsageAnalytics.hpp"
#include "tests/engine/sdk/LogCapture.hpp"
#include "tests/engine/sdk/LoopbackServer.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

HttpRequest Request(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

TEST(HttpClientTest, OnlyWebUrlsAreFetched) {
    test_support::TempFolder folder;
    {
        std::ofstream out(folder / "secret.txt");
        out << "{\"enable_hard_level\": 1}";
    }
    const std::string fileUrl = "file://" + (folder / "secret.txt").string();
    for (const std::string& url : {fileUrl, std::string("ftp://127.0.0.1/x"), std::string("gopher://a"),
                                   std::string("127.0.0.1/config"), std::string("")}) {
        const HttpResponse response = HttpGet(Request(url));
        EXPECT_EQ(response.outcome, HttpResponse::Outcome::Failed) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST(HttpClientTest, ARedirectToAnotherSchemeIsNotFollowed) {
    test_support::TempFolder folder;
    {
        std::ofstream out(folder / "secret.txt");
        out << "secret";
    }
    test_support::LoopbackServer server;
    const std::string target = "file://" + (folder / "secret.txt").string();
    server.SetAnswer([target](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", target);
    });
    const HttpResponse response = HttpGet(Request(server.Url("/config")));
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.body.find("secret"), std::string::npos);
}

TEST(HttpClientTest, AnAnswerBeyondTheLimitFails) {
    test_support::LoopbackServer server;
    server.SetReply(200, std::string(5000, 'x'), "text/plain");
    HttpRequest request = Request(server.Url("/big"));
    request.maxResponseBytes = 1000;
    const HttpResponse cut = HttpGet(request);
    EXPECT_EQ(cut.outcome, HttpResponse::Outcome::Failed);
    EXPECT_NE(cut.error.find("longer than 1000"), std::string::npos) << cut.error;
    request.maxResponseBytes = 5000;
    EXPECT_TRUE(HttpGet(request).ok());
}

TEST(HttpClientTest, PostsItsBodyWithItsType) {
    test_support::LoopbackServer server;
    std::string seenType;
    server.SetAnswer([&seenType](const httplib::Request& request, httplib::Response& response) {
        seenType = request.get_header_value("Content-Type");
        response.status = 202;
    });
    HttpRequest request{
        .url = server.Url("/collect"), .body = "a\nb\n", .contentType = "application/x-ndjson"};
    const HttpResponse response = HttpPost(request);
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.status, 202);
    EXPECT_EQ(server.bodies(), std::vector<std::string>{"a\nb\n"});
    EXPECT_EQ(seenType, "application/x-ndjson");
}

TEST(HttpClientTest, LogLinesShowNoCredentialsOrQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://config.example.com/v1/values?key=SECRET123", "https://config.example.com/v1/values"},
        {"https://user:pass@config.example.com/v1", "https://config.example.com/v1"},
        {"http://127.0.0.1:8080/c#frag", "http://127.0.0.1:8080/c"},
        {"https://example.com", "https://example.com"},
    };
    for (const auto& [url, shown] : cases) {
        EXPECT_EQ(UrlForLog(url), shown);
    }
}

TEST(SecretTextTest, ShowsOnlyTheStartAndTheLength) {
    EXPECT_EQ(MaskSecret("ABCD1234EFGH5678IJKL"), "ABCD… (20 characters)");
    EXPECT_EQ(MaskSecret("short"), "… (5 characters)");
    EXPECT_EQ(MaskSecret(""), "… (0 characters)");
}

class UsageAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override { UsageAnalytics::Reset(); }
    void TearDown() override { UsageAnalytics::Reset(); }
};

TEST_F(UsageAnalyticsTest, StartsWithAWellFormedKeyAndNeverLogsItWhole) {
    test_support::LogCapture log;
    UsageAnalyticsOptions options;
    options.logLevel = 2;
    ASSERT_TRUE(UsageAnalytics::Start("Q7RZ2KD9XW4MP6TN3B8V", options));
    EXPECT_TRUE(UsageAnalytics::IsStarted());
    EXPECT_EQ(UsageAnalytics::StartedOptions().logLevel, 2);
    EXPECT_FALSE(UsageAnalytics::StartedOptions().crashReporting);
    EXPECT_TRUE(log.Contains("Q7RZ…"));
    EXPECT_FALSE(log.Contains("Q7RZ2KD9XW4MP6TN3B8V"));
}

TEST_F(UsageAnalyticsTest, AMissingOrMalformedKeyIsLoggedAndNothingStarts) {
    for (const char* key : {"", "q7rz2kd9xw4mp6tn3b8v", "Q7RZ2KD9XW4MP6TN3B8", "Q7RZ2KD9XW4MP6TN3B8VX",
                            "Q7RZ2KD9XW4MP6TN3B8-"}) {
        test_support::LogCapture log;
        EXPECT_FALSE(UsageAnalytics::Start(key, {})) << key;
        EXPECT_FALSE(UsageAnalytics::IsStarted()) << key;
        EXPECT_FALSE(log.lines().empty()) << key;
        if (std::string_view(key).size() > 4) {
            EXPECT_FALSE(log.Contains(key)) << key;
        }
    }
}

} // namespace
} // namespace engine
