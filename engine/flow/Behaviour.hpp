#pragma once

#include "engine/core/Component.hpp"
#include "engine/flow/Co.hpp"
#include "engine/flow/CoroutineHandle.hpp"
#include "engine/flow/Wait.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scheduler;

// A component that runs timed sequences. Sequences stop when the object goes
// inactive or when this component or its object is destroyed; they are never
// resumed after that, even if the object is activated again.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // Runs the sequence at once up to its first wait, then on the frame loop
    // of the current Runtime. Refused (with a log line and an empty handle)
    // on an inactive object or without a Runtime.
    CoroutineHandle StartCoroutine(Co co, std::string name = {});
    void StopCoroutine(CoroutineHandle handle);
    // Every sequence of this component with this name.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool IsRunning(CoroutineHandle handle) const;
    bool IsRunning(std::string_view name) const;

  private:
    std::weak_ptr<Scheduler> m_scheduler;
};

} // namespace engine
