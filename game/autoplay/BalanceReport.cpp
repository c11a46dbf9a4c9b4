/*
 * Turns the records of an autoplay run into two files: a comma-separated table and an SVG picture
 * put together as text. Write asks Csv and Svg for their whole text, built in memory from m_levels
 * without changing it, and passes each to WriteText. The picture stacks two panels with the same
 * left edge and width, so a level has the same x in both. Panel maps values to picture
 * coordinates, NiceTop picks the axis bounds, and the colour lookups keep the marks and their
 * legends in step.
 */
#include "game/autoplay/BalanceReport.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <string_view>

namespace spritz {
namespace {

struct MomentStyle {
    std::string_view name;
    std::string_view colour;
};

// Each paying moment has its colour in the picture; a moment not listed is drawn grey.
constexpr std::array<MomentStyle, 6> kMoments = {{{"chest", "#d4a017"},
                                                  {"gift", "#c2185b"},
                                                  {"upgrade", "#7b1fa2"},
                                                  {"collection", "#2e7d32"},
                                                  {"daily", "#ef6c00"},
                                                  {"shop", "#00838f"}}};

std::string_view MomentColour(std::string_view moment) {
    for (const auto& style : kMoments) {
        if (style.name == moment) {
            return style.colour;
        }
    }
    return "#777777";
}

// Holiday shares the daily colour, and any mode not tested here, "normal" included, gets the blue.
std::string_view ModeColour(std::string_view mode) {
    if (mode == "colour") {
        return "#f06292";
    }
    if (mode == "daily" || mode == "holiday") {
        return "#ffb74d";
    }
    return "#64b5f6";
}

// Puts a single space between words and none at the ends, so a level's moments fit in one unquoted
// CSV field. An empty list gives an empty field.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Replaces whatever the file held. Binary mode keeps the "\n" line ends as they are on every
// platform.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    out << text;
    // Output is buffered, so a full disk may only show once it is flushed. A file that failed to
    // open is caught here too, since the stream stays in its failed state.
    if (!out.flush()) {
        engine::Log::Error("report: cannot write {}", file.string());
        return false;
    }
    return true;
}

// A plot area of the picture: x runs over the levels, y over [0, top].
struct Panel {
    // SVG's y grows downwards: topY is the panel's upper edge in the picture, while top is the
    // axis value drawn at that edge. top must be above zero, because Y divides by it.
    double left, topY, width, height, top;
    // Gives the middle of the level's slot, hence the half: with left 70 and width 1050, a single
    // level lands at 595. A count of 0 is treated as 1 to avoid dividing by zero.
    double X(std::size_t index, std::size_t count) const {
        return left + width * (static_cast<double>(index) + 0.5) /
                          static_cast<double>(std::max<std::size_t>(count, 1));
    }
    // Values outside the axis stick to its edge, so a negative balance is drawn on the bottom
    // line. With topY 70, height 250 and top 500, a value of 240 gives 70 + 250 - 120 = 200.
    double Y(double value) const { return topY + height - height * std::clamp(value / top, 0.0, 1.0); }
};

// A round upper bound for an axis: 1, 2 or 5 times a power of ten.
double NiceTop(double highest) {
    double step = 1.0;
    // Finds the largest power of ten not above highest, or 1 when highest is below 10.
    while (step * 10.0 <= highest) {
        step *= 10.0;
    }
    // The first multiple that reaches highest wins: 240 has step 100 and gives 500, exactly 100
    // stays 100, and 600 needs the factor 10 and gives 1000.
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (step * factor >= highest) {
            return step * factor;
        }
    }
    return step * 10.0;
}

void Axis(std::string& svg, const Panel& panel, std::string_view label, bool right, std::string_view colour) {
    const double x = right ? panel.left + panel.width : panel.left;
    svg += fmt::format(R"(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" stroke="#444"/>)", x, panel.topY,
                       panel.topY + panel.height);
    for (int tick = 0; tick <= 4; ++tick) {
        const double value = panel.top * tick / 4.0;
        svg += fmt::format(R"(<text x="{}" y="{}" font-size="12" text-anchor="{}" fill="{}">{}</text>)",
                           right ? x + 6 : x - 6, panel.Y(value) + 4, right ? "start" : "end", colour, value);
        // Only the left axis draws grid lines. The right axis lies on a panel of the same size,
        // where its quarter ticks fall on the same heights.
        if (!right) {
            svg += fmt::format(R"(<line x1="{0}" y1="{2}" x2="{1}" y2="{2}" stroke="#ddd"/>)", panel.left,
                               panel.left + panel.width, panel.Y(value));
        }
    }
    svg += fmt::format(R"(<text x="{}" y="{}" font-size="13" text-anchor="{}" fill="{}">{}</text>)", x,
                       panel.topY - 8, right ? "end" : "start", colour, label);
}

// The member pointer chooses which long long field of the records is plotted, one "x,y" point per
// level in run order.
std::string Polyline(const std::vector<LevelRecord>& levels, const Panel& panel,
                     long long LevelRecord::*field) {
    std::string points;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        points += fmt::format("{:.1f},{:.1f} ", panel.X(i, levels.size()),
                              panel.Y(static_cast<double>(levels[i].*field)));
    }
    return points;
}

} // namespace

std::string BalanceReport::Csv() const {
    // The header and the format string below must keep the same fifteen columns in the same order.
    // The first, run, is the position in this run counted from 1, while level is the player's own
    // level. Fields are written without quotes, so a comma in a mode or a moment would shift the
    // columns.
    std::string csv = "run,level,mode,seconds,strokes,cheers,money_earned,money_spent,money,keys_earned,keys,"
                      "tools,videos,moments,finished\n";
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        const LevelRecord& r = m_levels[i];
        csv += fmt::format("{},{},{},{:.1f},{},{},{},{},{},{},{},{},{},{},{}\n", i + 1, r.level, r.mode,
                           r.seconds, r.strokes, r.cheers, r.moneyEarned, r.moneySpent, r.money, r.keysEarned,
                           r.keys, r.tools, r.videos, Joined(r.moments), r.finished ? 1 : 0);
    }
    return csv;
}

std::string BalanceReport::Svg() const {
    constexpr double kWidth = 1200.0;
    constexpr double kHeight = 760.0;
    const std::size_t count = m_levels.size();
    // The maxima start at 1 so that an empty run still has usable axes. Starting tools at 0 would
    // make the right axis end at 4 * ceil(0 / 4) = 0, and Y would divide by it. With 7 tools the
    // axis ends at 8 and its ticks read 0, 2, 4, 6, 8.
    double longest = 1.0;
    double richest = 1.0;
    double tools = 1.0;
    for (const LevelRecord& r : m_levels) {
        longest = std::max(longest, static_cast<double>(r.seconds));
        richest = std::max(richest, static_cast<double>(r.money));
        tools = std::max(tools, static_cast<double>(r.tools));
    }
    const Panel time{70.0, 70.0, kWidth - 150.0, 250.0, NiceTop(longest)};
    const Panel money{70.0, 400.0, kWidth - 150.0, 250.0, NiceTop(richest)};
    // Whole tools on every tick of the right axis.
    const Panel toolPanel{money.left, money.topY, money.width, money.height, 4.0 * std::ceil(tools / 4.0)};

    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" )"
                                  R"(viewBox="0 0 {0} {1}" font-family="sans-serif">)",
                                  kWidth, kHeight);
    // SVG paints in document order, so the background has to come before everything else.
    svg += fmt::format(R"(<rect width="{}" height="{}" fill="white"/>)", kWidth, kHeight);
    svg += fmt::format(
        R"(<text x="{}" y="30" font-size="20" text-anchor="middle">Autoplay balance: {} levels</text>)",
        kWidth / 2, count);

    // Play time per level, coloured by mode.
    Axis(svg, time, "play seconds per level", false, "#333");
    // A bar fills 80% of its slot, 8.4 wide for 100 levels, and is never thinner than 1, so long
    // runs stay visible.
    const double barWidth =
        std::max(1.0, time.width / std::max<double>(static_cast<double>(count), 1.0) * 0.8);
    for (std::size_t i = 0; i < count; ++i) {
        const LevelRecord& r = m_levels[i];
        const double y = time.Y(r.seconds);
        // A rect is placed by its upper edge, so its height is the rest of the way down to the
        // panel's bottom: 120 for a y of 200. A level that was not finished gets a red outline.
        svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"{}/>)",
                           time.X(i, count) - barWidth / 2, y, barWidth, time.topY + time.height - y,
                           ModeColour(r.mode), r.finished ? "" : R"( stroke="red" stroke-width="2")");
    }
    // The run's order under each panel: every tenth level numbered.
    const std::size_t labelEvery = count > 20 ? 10 : 1;
    // Starting at labelEvery - 1 makes the printed numbers round: 25 levels are labelled 10 and
    // 20, while 20 or fewer are all labelled. Under the money panel the numbers sit lower, leaving
    // room for the moment dots.
    for (std::size_t i = labelEvery - 1; i < count; i += labelEvery) {
        for (const Panel* panel : {&time, &money}) {
            svg += fmt::format(
                R"(<text x="{:.1f}" y="{}" font-size="11" text-anchor="middle" fill="#555">{}</text>)",
                panel->X(i, count), panel->topY + panel->height + (panel == &money ? 44 : 14), i + 1);
        }
    }
    double legendX = time.left + time.width - 300;
    for (const std::string_view mode : {"normal", "colour", "daily"}) {
        svg += fmt::format(R"(<rect x="{}" y="48" width="12" height="12" fill="{}"/>)"
                           R"(<text x="{}" y="59" font-size="12">{}</text>)",
                           legendX, ModeColour(mode), legendX + 16, mode == "daily" ? "daily/holiday" : mode);
        legendX += 100;
    }

    // Money (left axis) and tools unlocked (right axis) over the run.
    Axis(svg, money, "money when the next level loads", false, "#1565c0");
    Axis(svg, toolPanel, "tools unlocked", true, "#6d4c41");
    svg += fmt::format(R"(<polyline points="{}" fill="none" stroke="#1565c0" stroke-width="2"/>)",
                       Polyline(m_levels, money, &LevelRecord::money));
    // Polyline takes a long long field and tools is an int, so these points are built here.
    std::string toolPoints;
    for (std::size_t i = 0; i < count; ++i) {
        toolPoints += fmt::format("{:.1f},{:.1f} ", toolPanel.X(i, count), toolPanel.Y(m_levels[i].tools));
    }
    svg += fmt::format(
        R"(<polyline points="{}" fill="none" stroke="#6d4c41" stroke-width="2" stroke-dasharray="6 3"/>)",
        toolPoints);

    // The moments that pay, on both panels, where they happened.
    for (std::size_t i = 0; i < count; ++i) {
        // Several moments of one level share its x, so each dot goes 10 below the one before: the
        // third is at 650 + 10 + 20 = 680.
        for (std::size_t k = 0; k < m_levels[i].moments.size(); ++k) {
            const std::string& moment = m_levels[i].moments[k];
            // The time panel's x serves both panels, as they share left and width, and one dashed
            // line can run through the two.
            const double x = time.X(i, count);
            svg += fmt::format(R"(<line x1="{0:.1f}" y1="{1}" x2="{0:.1f}" y2="{2}" stroke="{3}" )"
                               R"(stroke-opacity="0.5" stroke-dasharray="3 3"/>)"
                               R"(<circle cx="{0:.1f}" cy="{4}" r="5" fill="{3}"/>)",
                               x, time.topY, money.topY + money.height, MomentColour(moment),
                               money.topY + money.height + 10 + 10 * static_cast<double>(k));
        }
    }
    double momentX = money.left;
    for (const auto& style : kMoments) {
        svg += fmt::format(
            R"(<circle cx="{}" cy="{}" r="5" fill="{}"/><text x="{}" y="{}" font-size="12">{}</text>)",
            momentX, kHeight - 22, style.colour, momentX + 9, kHeight - 18, style.name);
        momentX += 110;
    }
    svg += fmt::format(R"(<text x="{}" y="{}" font-size="12" text-anchor="end">level run order →</text>)",
                       money.left + money.width, kHeight - 18);
    svg += "</svg>\n";
    return svg;
}

// Swaps the extension, so "run.csv" gives "run.svg". A table itself named "run.svg" gives
// "run.svg.svg", otherwise the picture would overwrite it.
std::filesystem::path BalanceReport::PicturePath(const std::filesystem::path& file) {
    std::filesystem::path picture = file;
    picture.replace_extension(".svg");
    return picture == file ? std::filesystem::path(file.string() + ".svg") : picture;
}

bool BalanceReport::Write(const std::filesystem::path& file) const {
    // Both files are attempted before the results are combined, so a failed table does not cost
    // the run its picture.
    const bool table = WriteText(file, Csv());
    const bool picture = WriteText(PicturePath(file), Svg());
    if (table && picture) {
        engine::Log::Info("report: {} levels to {} and {}", m_levels.size(), file.string(),
                          PicturePath(file).string());
    }
    return table && picture;
}

} // namespace spritz
