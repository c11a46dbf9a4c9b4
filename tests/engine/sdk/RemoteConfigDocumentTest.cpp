/*
 * Feeds JSON text to ParseRemoteConfig and checks its possible outcomes: an object whose integer
 * members are read, an object with unusable members that are dropped one by one, and text that is
 * refused as a whole with a message in error. A bad member costs only itself; it leaves a problem
 * line, and its key is recorded as rejected. The tests pass the same kRanges, which limits a
 * single key.
 */
#include "engine/sdk/RemoteConfigDocument.hpp"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// The last two numbers are the bounds that the cases below report as 0..1000, so 12 passes while
// -1 and 100000 do not. A key without an entry, such as "other", may still be negative.
const ConfigRanges kRanges = {{"daily_collection_min_level", ConfigDefault{8, 0, 1000}}};

TEST(RemoteConfigDocumentTest, ReadsAnObjectOfIntegers) {
    std::string error;
    const auto parsed = ParseRemoteConfig(
        R"({"enable_hard_level": 1, "daily_collection_min_level": 12, "other": -4})", kRanges, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->values,
              (ConfigValues{{"enable_hard_level", 1}, {"daily_collection_min_level", 12}, {"other", -4}}));
    EXPECT_TRUE(parsed->problems.empty());
}

struct MemberCase {
    const char* json;
    const char* problem; // text the problem line carries
};

class RemoteConfigMemberTest : public ::testing::TestWithParam<MemberCase> {};

TEST_P(RemoteConfigMemberTest, AnUnusableMemberIsLeftOutAndTheRestKept) {
    std::string error;
    const auto parsed = ParseRemoteConfig(GetParam().json, kRanges, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    // Comparing the whole map also shows that the bad member is absent, not stored under some
    // default.
    EXPECT_EQ(parsed->values, (ConfigValues{{"kept", 7}}));
    ASSERT_EQ(parsed->problems.size(), 1u);
    EXPECT_NE(parsed->problems[0].find(GetParam().problem), std::string::npos) << parsed->problems[0];
}

// 2147483648 is INT_MAX + 1, so a key without an entry in kRanges is still held to a limit.
// 18446744073709551615 is 2^64 - 1 and is reported as no integer, not as out of range.
INSTANTIATE_TEST_SUITE_P(
    Members, RemoteConfigMemberTest,
    ::testing::Values(MemberCase{R"({"kept": 7, "enable_hard_level": "1"})", "is a string"},
                      MemberCase{R"({"kept": 7, "enable_hard_level": 1.5})", "not an integer"},
                      MemberCase{R"({"kept": 7, "enable_hard_level": true})", "is a boolean"},
                      MemberCase{R"({"kept": 7, "enable_hard_level": null})", "is a null"},
                      MemberCase{R"({"kept": 7, "enable_hard_level": {"v": 1}})", "is a object"},
                      MemberCase{R"({"kept": 7, "daily_collection_min_level": 100000})", "outside 0..1000"},
                      MemberCase{R"({"kept": 7, "daily_collection_min_level": -1})", "outside 0..1000"},
                      MemberCase{R"({"kept": 7, "enable_hard_level": 2147483648})", "outside"},
                      MemberCase{R"({"kept": 7, "enable_hard_level": 18446744073709551615})",
                                 "not an integer"},
                      MemberCase{R"({"kept": 7, "": 1})", "key"},
                      MemberCase{R"({"kept": 7, "bad key\n": 1})", "key"}));

TEST(RemoteConfigDocumentTest, RejectedKeysAreNamedSoTheyKeepTheirLastGoodValue) {
    std::string error;
    const auto parsed = ParseRemoteConfig(
        R"({"enable_hard_level": "on", "daily_collection_min_level": 5000})", kRanges, error);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->values.empty());
    // One key fails by type and the other by range (5000 is above 1000), yet both land in
    // rejected.
    EXPECT_EQ(parsed->rejected.size(), 2u);
    EXPECT_TRUE(parsed->rejected.contains("enable_hard_level"));
}

TEST(RemoteConfigDocumentTest, TextThatIsNoObjectIsRefusedWhole) {
    // The filler alone fills the limit, and the nine characters around it push a well-formed
    // object over it.
    const std::string tooLarge = R"({"a": ")" + std::string(kMaxRemoteConfigBytes, 'x') + R"("})";
    for (const std::string& json : {std::string(""), std::string("<html>500</html>"), std::string("[1, 2]"),
                                    std::string("7"), std::string(R"({"enable_hard_level": 1)"), tooLarge}) {
        std::string error;
        // Prints 40 characters at most, since the last text is longer than the size limit.
        EXPECT_FALSE(ParseRemoteConfig(json, kRanges, error).has_value()) << json.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace engine
