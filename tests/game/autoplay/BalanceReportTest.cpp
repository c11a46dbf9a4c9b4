/*
 * Checks the two outputs of a balance report, a CSV table and an SVG picture, both as strings and
 * as files. TwoLevels builds the same two records for the tests, one finished level and one
 * unfinished, and the expected rows and counts follow from them. The picture is checked by
 * counting elements, not by comparing the whole text.
 */
#include "game/autoplay/BalanceReport.hpp"

#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace spritz {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character on, so overlapping matches count: "aa" is found twice in
    // "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

BalanceReport TwoLevels() {
    BalanceReport report;
    LevelRecord first;
    first.level = 4;
    first.mode = "normal";
    first.seconds = 12.3f;
    first.strokes = 5;
    first.cheers = 2;
    first.moneyEarned = 100;
    first.money = 100;
    first.keysEarned = 1;
    first.keys = 3;
    first.tools = 1;
    first.moments = {"chest", "gift"};
    first.finished = true;
    report.Add(first);
    // Starts as a copy, so seconds, strokes, cheers, keys and tools repeat the first level's
    // figures in the second row.
    LevelRecord second = first;
    second.level = 5;
    second.mode = "colour";
    second.moneyEarned = 0;
    second.moneySpent = 40;
    second.money = 60;
    second.moments = {};
    second.finished = false;
    report.Add(second);
    return report;
}

TEST(BalanceReportTest, TheTableHasARowPerLevelWithEveryFigure) {
    const std::string csv = TwoLevels().Csv();
    std::istringstream lines(csv);
    std::string header;
    std::string first;
    std::string second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(header,
              "run,level,mode,seconds,strokes,cheers,money_earned,money_spent,money,keys_earned,keys,tools,"
              "videos,moments,finished");
    // The first column is the position in the report, not the level number. Moments are joined by
    // a space, finished is written as 1 or 0, and videos is 0 because TwoLevels never sets it.
    EXPECT_EQ(first, "1,4,normal,12.3,5,2,100,0,100,1,3,1,0,chest gift,1");
    EXPECT_EQ(second, "2,5,colour,12.3,5,2,0,40,60,1,3,1,0,,0");
}

TEST(BalanceReportTest, ThePictureHasABarPerLevelAndAMarkPerMoment) {
    const std::string svg = TwoLevels().Svg();
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(Count(svg, R"(stroke="red")"), 1u); // the level not finished stands out
    // Two moments of the first level, plus the legend's six.
    EXPECT_EQ(Count(svg, "<circle"), 2u + 6u);
    EXPECT_EQ(Count(svg, "<polyline"), 2u); // money and tools
}

TEST(BalanceReportTest, WritesTheTableAndThePictureBesideIt) {
    test_support::TempFolder folder;
    EXPECT_EQ(BalanceReport::PicturePath(folder / "run.csv"), folder / "run.svg");
    // A table already named .svg gets a second ending, so the picture can't overwrite it.
    EXPECT_EQ(BalanceReport::PicturePath(folder / "run.svg"), folder / "run.svg.svg");
    ASSERT_TRUE(TwoLevels().Write(folder / "run.csv"));
    std::ifstream table(folder / "run.csv");
    std::ifstream picture(folder / "run.svg");
    EXPECT_TRUE(table.good());
    EXPECT_TRUE(picture.good());
    // The folder doesn't exist, and Write reports failure instead of creating it.
    EXPECT_FALSE(TwoLevels().Write(folder / "no such folder" / "run.csv"));
}

} // namespace
} // namespace spritz
