#include "studio/Dashboard.hpp"

#include <gtest/gtest.h>

namespace studio {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A reward type is whatever string a client sent (within the collector's
// rules): on the page it stays data and cannot end the script it sits in.
TEST(DashboardPageTest, WhatClientsSentStaysDataAndThePageFetchesNothing) {
    DashboardData data;
    data.players = 1;
    data.events = 2;
    const std::string hostile = "</script><img src=x onerror=alert(1)><!--";
    data.levels[1].videos = 1;
    data.levels[1].videosByType[hostile] = 1;
    data.eventsByName["reward_video"] = 1;
    const std::string html = DashboardHtml(data, "Spritz </title><script>alert(2)</script>");
    EXPECT_EQ(html.find(hostile), std::string::npos);
    EXPECT_EQ(html.find("alert(2)</script>"), std::string::npos);
    EXPECT_EQ(Occurrences(html, "<script"), Occurrences(html, "</script>"));
    EXPECT_EQ(Occurrences(html, "</script>"), 3u); // the figures, the chart library, the page's own
    EXPECT_NE(html.find("Content-Security-Policy"), std::string::npos);
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    for (const char* request : {"src=\"http", "href=\"http", "fetch(", "XMLHttpRequest", "<link"}) {
        EXPECT_EQ(html.find(request), std::string::npos) << request;
    }
    EXPECT_NE(html.find("Chart.js v4.4.7"), std::string::npos); // the pinned library, inline
}

} // namespace
} // namespace studio
