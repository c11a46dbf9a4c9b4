#pragma once

#include "studio/ClickHouse.hpp"

#include <string>
#include <vector>

namespace studio {

// The tables the collector fills and the dashboard reads, in three forms:
//  - Single: one server; "events" is the table itself.
//  - Shards: each server of an unreplicated cluster "spritz" holds
//    "events_local", and "events" is a Distributed table over all of them,
//    sharded by install so that a resent line meets its first copy.
//  - Replicated: the same over ReplicatedReplacingMergeTree tables, made once
//    for the whole cluster (ON CLUSTER; needs ZooKeeper and the {shard} and
//    {replica} macros on every server; see studio/README.md).
// Every form keys events by (install, seq): a line the game sent twice is
// one row once merged, and every query of the dashboard reads FINAL.
enum class SchemaForm { Single, Shards, Replicated };

std::vector<std::string> SchemaStatements(SchemaForm form);
// Runs the statements (each is IF NOT EXISTS); false, logged, on the first
// that fails.
bool ApplySchema(const ClickHouse& store, SchemaForm form);

} // namespace studio
