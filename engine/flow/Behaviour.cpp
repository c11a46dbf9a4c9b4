/*
 * Passes a component's sequence calls on to the scheduler. StartCoroutine takes it from the
 * current runtime and keeps a weak reference; the other methods lock that reference and do
 * nothing, or answer false, if no sequence was ever started or the scheduler is gone.
 */
#include "engine/flow/Behaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/flow/Scheduler.hpp"

namespace engine {

Behaviour::~Behaviour() {
    if (auto scheduler = m_scheduler.lock()) {
        scheduler->StopAll(this);
    }
}

CoroutineHandle Behaviour::StartCoroutine(Co co, std::string name) {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) {
        Log::Error("Sequence '{}' on '{}' not started: no runtime is running", name, gameObject().name());
        return {};
    }
    // Stored before Start, because the first step runs inside that call and may already stop or
    // query sequences through this component.
    m_scheduler = runtime->sharedScheduler();
    return runtime->scheduler().Start(std::move(co), std::move(name), this);
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (auto scheduler = m_scheduler.lock()) {
        scheduler->Stop(handle);
    }
}

void Behaviour::StopCoroutine(std::string_view name) {
    if (auto scheduler = m_scheduler.lock()) {
        scheduler->Stop(this, name);
    }
}

void Behaviour::StopAllCoroutines() {
    if (auto scheduler = m_scheduler.lock()) {
        scheduler->StopAll(this);
    }
}

bool Behaviour::IsRunning(CoroutineHandle handle) const {
    const auto scheduler = m_scheduler.lock();
    return scheduler && scheduler->IsRunning(handle);
}

bool Behaviour::IsRunning(std::string_view name) const {
    const auto scheduler = m_scheduler.lock();
    return scheduler && scheduler->IsRunning(this, name);
}

} // namespace engine
