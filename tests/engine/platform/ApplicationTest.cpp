/*
 * Exercises the static settings of Application and Screen: which links get through to the opener,
 * the language override, the quit flag, the frame rate and the screen size. All of it is reached
 * through static calls and outlives a single test, so the tests that replace the opener, the
 * languages or the size put the default back at their end.
 */
#include "engine/platform/Screen.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ApplicationTest, OnlyPlainWebAndStoreLinksReachTheOpener) {
    std::vector<std::string> opened;
    // The opener holds a reference to the local list, so it has to be taken out again before the
    // test returns.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example", true},
        {"mailto:team@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://", false},
        {"", false},
        {"; rm -rf ~", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    }
    // The full list also proves that a refused link never got to the opener, and that accepted
    // ones arrive in order and unchanged, with the upper-case scheme kept.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.com/app?id=1", "HTTP://example.com",
                                        "market://details?id=com.example", "mailto:team@example.com"}));
    Application::SetUrlOpener({});
}

TEST(ApplicationTest, OpenerFailureIsReported) {
    Application::SetUrlOpener([](const std::string&) { return false; });
    // The link itself is acceptable, so the false can only come from the opener.
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    Application::SetUrlOpener({});
}

TEST(ApplicationTest, LanguagesAreNeverEmptyAndCanBeOverridden) {
    EXPECT_FALSE(Application::systemLanguages().empty());
    Application::SetSystemLanguages({"ja-JP", "en"});
    EXPECT_EQ(Application::systemLanguages(), (std::vector<std::string>{"ja-JP", "en"}));
    // An empty list drops the override instead of becoming the answer.
    Application::SetSystemLanguages({});
    EXPECT_FALSE(Application::systemLanguages().empty());
}

TEST(ApplicationTest, QuitRequestAndFrameRate) {
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST(ScreenTest, SizeIgnoresDegenerateValues) {
    Screen::SetSize(1080, 1920);
    // One zero side rejects the whole call: the usable 500 is not taken either and the height
    // stays 1920.
    Screen::SetSize(0, 500);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

} // namespace
} // namespace engine
