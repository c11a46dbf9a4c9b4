#pragma once

#include <cstdint>

namespace engine {

// Where a remote-configuration value came from.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// One remote-configuration value. Every key holds an integer; a key with
// neither a remote value nor a default reads as 0 (StaticValue).
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::int64_t value, ValueSource source) : m_value(value), m_source(source) {}

    std::int64_t LongValue() const { return m_value; }
    double DoubleValue() const { return static_cast<double>(m_value); }
    ValueSource Source() const { return m_source; }

  private:
    std::int64_t m_value = 0;
    ValueSource m_source = ValueSource::StaticValue;
};

} // namespace engine
