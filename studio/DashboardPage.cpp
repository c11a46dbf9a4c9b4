/*
 * Builds the dashboard as one HTML text carrying its own style, chart library and figures. The C++
 * side writes the figures as JSON into a script element that does not run; in the browser the page
 * script parses it and draws the cards. The two sides are tied only by JSON member names, element
 * ids and class names, so a rename on one side must be made on the other.
 */
#include "studio/Dashboard.hpp"

#include <nlohmann/json.hpp>

namespace studio {

// Has to stay outside the unnamed namespace, where it would declare a different variable with
// internal linkage.
extern const char* const kChartJs;

namespace {

nlohmann::json LevelJson(int level, const LevelFigures& figures) {
    return {{"level", level},
            {"players", figures.players},
            {"loads", figures.loads},
            {"completions", figures.completions},
            {"play_seconds", figures.playSeconds},
            {"videos", figures.videos},
            {"videos_by_type", figures.videosByType},
            {"shop_unlocks", figures.shopUnlocks}};
}

nlohmann::json DataJson(const DashboardData& data) {
    // Each inner pair starts with a string, which makes nlohmann::json build an object and not an
    // array of arrays.
    nlohmann::json json{
        {"players", data.players}, {"events", data.events}, {"events_by_name", data.eventsByName}};
    // Set even when there are no levels: the script calls levels.map and would fail on a missing
    // member. The same holds for cohorts and config.
    json["levels"] = nlohmann::json::array();
    for (const auto& [level, figures] : data.levels) {
        json["levels"].push_back(LevelJson(level, figures));
    }
    // These figures belong to no single level; the 0 only fills the member that LevelJson writes.
    json["elsewhere"] = LevelJson(0, data.elsewhere);
    json["cohorts"] = nlohmann::json::array();
    for (const Cohort& cohort : data.cohorts) {
        json["cohorts"].push_back({{"day", cohort.day},
                                   {"installs", cohort.installs},
                                   {"day1", cohort.day1},
                                   {"day7", cohort.day7}});
    }
    json["config"] = nlohmann::json::array();
    for (const ConfigGroup& group : data.config) {
        json["config"].push_back({{"key", group.key},
                                  {"value", group.value},
                                  {"players", group.players},
                                  {"levels_reached", group.levelsReached},
                                  {"completions", group.completions},
                                  {"videos", group.videos}});
    }
    return json;
}

// Inside a script element nothing may close it: "</" and "<!--" are written
// with an escaped slash or bracket, which JSON reads the same.
std::string ForScript(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            out += "\\u003c";
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The canvas size needs !important because Chart.js writes a size of its own into the element's
// inline style, which would win otherwise.
constexpr const char* kStyle = R"(
body { font: 14px/1.4 system-ui, sans-serif; margin: 24px; color: #223; background: #f6f7fb; }
h1 { font-size: 22px; margin: 0 0 4px; }
.summary { color: #556; margin-bottom: 16px; }
.grid { display: grid; grid-template-columns: repeat(auto-fit, minmax(520px, 1fr)); gap: 16px; }
.card { background: #fff; border-radius: 10px; padding: 14px 16px; box-shadow: 0 1px 3px rgba(0,0,0,.08); }
.card h2 { font-size: 15px; margin: 0 0 8px; }
.card p { color: #667; margin: 6px 0 0; font-size: 12px; }
canvas { width: 100% !important; height: 260px !important; }
table { border-collapse: collapse; width: 100%; font-size: 13px; }
td, th { text-align: left; padding: 3px 8px; border-bottom: 1px solid #eef; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
)";

// share gives one decimal, and 0 for an empty base: 1 of 3 is round(333.3) / 10 = 33.3. chart puts
// its canvas before the card's second child, so it lies between heading and note, or last when
// there is no note. Group averages need no zero check, as a group exists only once a player was
// counted in it. The raw string ends at the first closing parenthesis directly followed by a
// double quote, so that pair must not occur in the script.
constexpr const char* kScript = R"(
const data = JSON.parse(document.getElementById('figures').textContent);
const levels = data.levels;
const labels = levels.map(l => String(l.level));
const share = (a, b) => b ? Math.round(1000 * a / b) / 10 : 0;
const palette = ['#3b82f6', '#f59e0b', '#10b981', '#ef4444', '#8b5cf6', '#14b8a6', '#f97316', '#64748b'];
Chart.defaults.animation = false;
function card(title, note) {
  const div = document.createElement('div');
  div.className = 'card';
  const h = document.createElement('h2');
  h.textContent = title;
  div.appendChild(h);
  document.getElementById('charts').appendChild(div);
  if (note) { const p = document.createElement('p'); p.textContent = note; div.appendChild(p); }
  return div;
}
function chart(title, note, type, chartLabels, datasets, options) {
  const div = card(title, note);
  const canvas = document.createElement('canvas');
  div.insertBefore(canvas, div.children[1] || null);
  new Chart(canvas, { type, data: { labels: chartLabels, datasets },
    options: Object.assign({ responsive: true, maintainAspectRatio: false,
      plugins: { legend: { display: datasets.length > 1 } } }, options || {}) });
}
const bars = (label, values, i) => ({ label, data: values, backgroundColor: palette[i % palette.length] });
document.getElementById('summary').textContent =
  data.players + ' players, ' + data.events + ' events (each line once, however often it was sent)';
chart('Funnel: share of players reaching each level', 'players who loaded the level / all players, %',
  'bar', labels, [bars('% of players', levels.map(l => share(l.players, data.players)), 0)],
  { scales: { y: { min: 0, max: 100 } } });
chart('Play time per level', 'mean seconds from load to completion (first completion after the load)',
  'bar', labels, [bars('seconds', levels.map(l => l.completions ? Math.round(l.play_seconds / l.completions) : 0), 1)]);
chart('Loads and completions per level', null, 'bar', labels,
  [bars('loads', levels.map(l => l.loads), 0), bars('completions', levels.map(l => l.completions), 2)]);
const types = [...new Set(levels.flatMap(l => Object.keys(l.videos_by_type)))].sort();
chart('Rewarded videos per level, by reward', null, 'bar', labels,
  types.map((t, i) => bars(t, levels.map(l => l.videos_by_type[t] || 0), i)),
  { scales: { x: { stacked: true }, y: { stacked: true } } });
chart('Money spent in the shop per level', 'random tool unlocks bought ("unlock_tool")', 'bar', labels,
  [bars('unlocks', levels.map(l => l.shop_unlocks), 4)]);
const cohorts = data.cohorts;
chart('Return by install day', 'share of the day\'s new players who played again one day and seven days later, %',
  'bar', cohorts.map(c => c.day + ' (' + c.installs + ')'),
  [bars('day 1', cohorts.map(c => share(c.day1, c.installs)), 0), bars('day 7', cohorts.map(c => share(c.day7, c.installs)), 3)],
  { scales: { y: { min: 0, max: 100 } } });
const keys = [...new Set(data.config.map(g => g.key))];
for (const key of keys) {
  const groups = data.config.filter(g => g.key === key);
  chart('Remote config "' + key + '": players split by the value they were served',
    'per player of each group: highest level reached, levels completed, rewarded videos',
    'bar', ['highest level', 'completions', 'videos'],
    groups.map((g, i) => bars(key + ' = ' + g.value + ' (' + g.players + ' players)',
      [g.levels_reached / g.players, g.completions / g.players, g.videos / g.players], i)));
}
if (keys.length === 0) {
  card('Remote config', 'No key was served with more than one value yet: change a value in the served file to compare.');
}
const table = card('Events', 'Strokes, interstitials and money amounts are not events the game sends; the bot\'s --report has them per level.');
const t = document.createElement('table');
for (const [name, count] of Object.entries(data.events_by_name)) {
  const row = t.insertRow();
  row.insertCell().textContent = name;
  const cell = row.insertCell(); cell.className = 'n'; cell.textContent = count;
}
table.insertBefore(t, table.children[1]);
)";

} // namespace

std::string DashboardHtml(const DashboardData& data, const std::string& title) {
    // Held as a JSON value so that dump gives a quoted, escaped string literal, which the page can
    // assign as it stands.
    const nlohmann::json escapedTitle = title;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
    // Nothing leaves the page: no request of any kind is allowed.
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src "
            "'unsafe-inline'; "
            "style-src 'unsafe-inline'; img-src data:\">\n";
    // Style and scripts come after the policy, because a policy in a meta element does not govern
    // what precedes it. They are inline, so they work only through its 'unsafe-inline'.
    html += "<title>Spritz balancing</title>\n<style>";
    html += kStyle;
    html += "</style></head><body>\n<h1 id=\"title\"></h1><div class=\"summary\" id=\"summary\"></div>\n";
    html += "<div class=\"grid\" id=\"charts\"></div>\n";
    // The browser does not execute a script element of this type; it only keeps the text for the
    // page script to read by id.
    html += "<script type=\"application/json\" id=\"figures\">";
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw and no page
    // would be made.
    html += ForScript(DataJson(data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    html += "</script>\n<script>";
    // The library has to precede the page script, which uses Chart at once. Neither passes through
    // ForScript, since code needs its less-than signs, so neither may contain a closing script
    // tag.
    html += kChartJs;
    html += "</script>\n<script>document.getElementById('title').textContent = ";
    html += ForScript(escapedTitle.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    html += ";\n";
    html += kScript;
    html += "</script>\n</body></html>\n";
    return html;
}

} // namespace studio
