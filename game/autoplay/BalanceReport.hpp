#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace spritz {

// One level of a bot's run, as a game designer tunes the game from it.
struct LevelRecord {
    int level = 0;        // the player's level when it loaded
    std::string mode;     // "normal", "colour", "daily", "holiday"
    float seconds = 0.0f; // from the load to the completion
    int strokes = 0;
    int cheers = 0;
    long long moneyEarned = 0; // from this level's load to the next one's (its result's coins count)
    long long moneySpent = 0;
    long long money = 0; // the balance when the next level loads
    long long keysEarned = 0;
    long long keys = 0;
    int tools = 0;                    // tools unlocked by then
    int videos = 0;                   // rewarded videos watched to their end
    std::vector<std::string> moments; // "chest", "gift", "upgrade", "collection", "daily", "shop"
    bool finished = false;
};

// The bot's balancing report: a table with a row per level (CSV, for a
// spreadsheet) and a picture of the run (SVG): play time per level, money
// and tools over the run, the moments that pay marked where they happened.
class BalanceReport {
  public:
    void Add(LevelRecord record) { m_levels.push_back(std::move(record)); }
    const std::vector<LevelRecord>& levels() const { return m_levels; }

    std::string Csv() const;
    std::string Svg() const;
    // The table to file, the picture beside it (the same name ending in
    // ".svg"); false, logged, when either cannot be written.
    bool Write(const std::filesystem::path& file) const;
    static std::filesystem::path PicturePath(const std::filesystem::path& file);

  private:
    std::vector<LevelRecord> m_levels;
};

} // namespace spritz
