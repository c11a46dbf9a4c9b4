/*
 * Checks SettingsFile, which looks up the text members of a JSON object by key. Parse takes the
 * text and a name for its log lines, and Load reads a file. A malformed or absent document gives
 * an object without settings, so lookups then yield their defaults.
 */
#include "engine/store/SettingsFile.hpp"

#include "tests/engine/store/StoreTestSupport.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SettingsFileTest, ReadsTextValues) {
    const auto settings =
        SettingsFile::Parse(R"({"reward_ads_id": "unit-7", "empty": "", "unicode": "日本"})", "test");
    EXPECT_EQ(settings.GetString("reward_ads_id"), "unit-7");
    EXPECT_TRUE(settings.Has("empty"));
    // A present but empty value wins over the fallback.
    EXPECT_EQ(settings.GetString("empty", "fallback"), "");
    EXPECT_EQ(settings.GetString("unicode"), "日本");
    EXPECT_FALSE(settings.Has("missing"));
    EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
}

TEST(SettingsFileTest, ValuesThatAreNotTextKeepTheirDefault) {
    testing::LogCapture log;
    const auto settings = SettingsFile::Parse(R"({"number": 5, "list": ["a"], "ok": "yes"})", "test");
    // The key is in the document, but Has counts only text values.
    EXPECT_FALSE(settings.Has("number"));
    EXPECT_FALSE(settings.Has("list"));
    EXPECT_EQ(settings.GetString("ok"), "yes");
    EXPECT_TRUE(log.Contains("'number'"));
    EXPECT_TRUE(log.Contains("'list'"));
}

TEST(SettingsFileTest, MalformedDocumentsGiveNoSettings) {
    // The last text is sound up to its trailing comma, yet its "a" is not kept: a document is
    // taken whole or not at all. Valid JSON that is no object is refused too.
    for (const char* text : {"", "{", "not json", "[\"a\"]", "\"text\"", "{\"a\": \"b\",}"}) {
        testing::LogCapture log;
        const auto settings = SettingsFile::Parse(text, "bad.json");
        EXPECT_FALSE(settings.Has("a")) << text;
        EXPECT_TRUE(log.Contains("bad.json")) << text;
    }
}

TEST(SettingsFileTest, LoadsAFileAndToleratesAMissingOne) {
    testing::TempFolder folder;
    std::ofstream(folder / "settings.json") << R"({"admob_app_id": "app-1"})";
    EXPECT_EQ(SettingsFile::Load(folder / "settings.json").GetString("admob_app_id"), "app-1");
    EXPECT_FALSE(SettingsFile::Load(folder / "absent.json").Has("admob_app_id"));
}

} // namespace
} // namespace engine
