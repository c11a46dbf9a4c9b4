#pragma once

#include "engine/store/KeyValueStore.hpp"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The game's one key-value store, reached from anywhere without passing a
// pointer around. The app opens the store and hands it over with Use; until
// then (and in tests that set none) values live in memory, which is logged
// once. Main thread only.
class Prefs {
  public:
    // Makes store the one in use; null goes back to a fresh store in memory.
    static void Use(std::shared_ptr<KeyValueStore> store);
    static KeyValueStore& Store();
    // Opens the store file (kStoreFileName) in the data folder and uses it;
    // an empty folder (none could be had) gives a store in memory.
    static void OpenIn(const std::filesystem::path& dataFolder);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // Every key set in one transaction: all or none survive a run that ends.
    static void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace engine
