/*
 * Gives static access to one store shared by the whole process. OpenIn or Use installs it, and the
 * accessors reach it through Store(), which creates a store in memory if none was installed first.
 */
#include "engine/store/Prefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/DataFolder.hpp"

namespace engine {
namespace {

// Returns a reference so that Use and Store can replace the pointer itself, which starts out null.
std::shared_ptr<KeyValueStore>& Current() {
    static std::shared_ptr<KeyValueStore> store;
    return store;
}

} // namespace

void Prefs::Use(std::shared_ptr<KeyValueStore> store) {
    Current() = std::move(store);
}

KeyValueStore& Prefs::Store() {
    auto& store = Current();
    if (store == nullptr) {
        Log::Warning("prefs: no store is open; values are kept in memory only");
        // Kept in Current(), so later calls find the same values and the warning is not repeated.
        // A later Use replaces this store without copying its values.
        store = std::make_shared<KeyValueStore>();
    }
    return *store;
}

void Prefs::OpenIn(const std::filesystem::path& dataFolder) {
    // An empty folder joined with the file name would give a relative path and open a file in the
    // working directory.
    if (dataFolder.empty()) {
        Log::Warning("prefs: no data folder; values are kept in memory only");
        Use(std::make_shared<KeyValueStore>());
        return;
    }
    Use(std::make_shared<KeyValueStore>(KeyValueStore::Open(dataFolder / kStoreFileName)));
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void Prefs::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    Store().SetInts(std::span(values.begin(), values.size()));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void Prefs::DeleteAll() {
    Store().DeleteAll();
}

} // namespace engine
