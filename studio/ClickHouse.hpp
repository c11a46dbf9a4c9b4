#pragma once

#include <string>
#include <string_view>

namespace studio {

// ClickHouse over its HTTP interface. Every statement is fixed text of this
// program; what clients send only ever travels as the data of an INSERT.
class ClickHouse {
  public:
    explicit ClickHouse(std::string baseUrl) : m_base(std::move(baseUrl)) {}

    struct Result {
        bool ok = false;
        std::string body; // the answer, or why it failed
    };
    // A statement or query; the answer as ClickHouse formats it.
    Result Run(std::string_view sql) const;
    // Rows as JSONEachRow lines into `table` (a name of ours, never a client's).
    Result Insert(std::string_view table, std::string rows) const;
    bool Ping() const;

    const std::string& baseUrl() const { return m_base; }

  private:
    std::string m_base; // "http://127.0.0.1:8123/"
};

} // namespace studio
