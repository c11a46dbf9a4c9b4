/*
 * Builds the CREATE TABLE statements for a chosen form and runs them in order against the store.
 * The column and key texts are shared by the forms, which differ in table names, engines and the
 * ON CLUSTER clause.
 */
#include "studio/Schema.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

namespace studio {
namespace {

// One row per event line of the game.
constexpr const char* kEventColumns = R"((
    install String,
    seq UInt64,
    name String,
    param String,
    value_int Int64,
    value_str String,
    time DateTime,
    received DateTime
))";
// Parts merge only within a partition, here a month such as 202403. A resent line replaces its
// first copy because it carries the same time as well as the same install and seq.
constexpr const char* kEventsKey = "PARTITION BY toYYYYMM(time) ORDER BY (install, seq)";

// The remote-configuration values each install was last served.
constexpr const char* kConfigColumns = R"((
    install String,
    key String,
    value Int64,
    served DateTime
))";
// One row per install and key remains after merging, the one with the latest served time.
constexpr const char* kConfigKey = "ORDER BY (install, key)";

// An existing table is left as it is, so a column changed above does not reach it. The engine text
// goes in as an argument, so braces such as {shard} pass through fmt unchanged.
std::string Table(const char* name, const char* onCluster, const char* columns, const std::string& engine,
                  const char* key) {
    return fmt::format("CREATE TABLE IF NOT EXISTS {}{} {} ENGINE = {} {}", name, onCluster, columns, engine,
                       key);
}

// Takes its columns from the local table, which must therefore be created first. The hash modulo
// the total shard weight picks the shard: with two of weight 1, even hashes go to one and odd to
// the other.
std::string Distributed(const char* name, const char* local, const char* onCluster) {
    return fmt::format(
        "CREATE TABLE IF NOT EXISTS {}{} AS {} ENGINE = Distributed(spritz, currentDatabase(), {}, "
        "cityHash64(install))",
        name, onCluster, local, local);
}

} // namespace

std::vector<std::string> SchemaStatements(SchemaForm form) {
    switch (form) {
    case SchemaForm::Single:
        return {Table("events", "", kEventColumns, "ReplacingMergeTree(received)", kEventsKey),
                Table("config_served", "", kConfigColumns, "ReplacingMergeTree(served)", kConfigKey)};
    case SchemaForm::Shards:
        return {Table("events_local", "", kEventColumns, "ReplacingMergeTree(received)", kEventsKey),
                Table("config_served_local", "", kConfigColumns, "ReplacingMergeTree(served)", kConfigKey),
                Distributed("events", "events_local", ""),
                Distributed("config_served", "config_served_local", "")};
    case SchemaForm::Replicated: {
        // The leading space is needed, as the formats put this straight after the table name.
        constexpr const char* kOnCluster = " ON CLUSTER spritz";
        return {
            Table("events_local", kOnCluster, kEventColumns,
                  "ReplicatedReplacingMergeTree('/clickhouse/tables/{shard}/events_local', '{replica}', "
                  "received)",
                  kEventsKey),
            Table(
                "config_served_local", kOnCluster, kConfigColumns,
                "ReplicatedReplacingMergeTree('/clickhouse/tables/{shard}/config_served_local', '{replica}', "
                "served)",
                kConfigKey),
            Distributed("events", "events_local", kOnCluster),
            Distributed("config_served", "config_served_local", kOnCluster)};
    }
    }
    return {};
}

bool ApplySchema(const ClickHouse& store, SchemaForm form) {
    // Tables made before a failure stay; a later run passes over them.
    for (const std::string& statement : SchemaStatements(form)) {
        const ClickHouse::Result result = store.Run(statement);
        if (!result.ok) {
            engine::Log::Error("schema: ClickHouse refused a table: {}", result.body.substr(0, 400));
            return false;
        }
    }
    return true;
}

} // namespace studio
