/*
 * Builds the services of one game loop, publishes the runtime as current for its lifetime, and
 * drives a frame in Step. The services do not call each other here; the order of calls in Step
 * decides what sees whose results within a frame.
 */
#include "engine/flow/Runtime.hpp"

#include "engine/core/CurrentOf.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {
Runtime::Runtime()
    : m_scheduler(std::make_shared<Scheduler>()), m_dispatcher(std::make_shared<MainThreadDispatcher>()),
      m_tweens(std::make_unique<TweenSystem>()), m_scene(std::make_unique<Scene>()),
      m_pool(std::make_unique<ObjectPool>(*m_scene)) {
    CurrentOf<Runtime>::Join(this);
}

Runtime::~Runtime() {
    // The scene goes first while this runtime is still current, so teardown
    // code (OnDisable, OnDestroy) reaches the same scheduler and tweens.
    m_scene.reset();
    m_pool.reset();
    CurrentOf<Runtime>::Leave(this);
}

Runtime* Runtime::TryCurrent() {
    return CurrentOf<Runtime>::Get();
}

Runtime& Runtime::Current() {
    Runtime* runtime = TryCurrent();
    if (runtime == nullptr) {
        Log::Error("No runtime is running");
        throw std::logic_error("engine::Runtime::Current() called with no runtime alive");
    }
    return *runtime;
}

void Runtime::Step(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    m_scheduler->BeginFrame();
    if (m_inputHook) {
        m_inputHook();
    }
    // Work enqueued by the input hook still runs this frame, because the drain comes after it.
    m_dispatcher->Drain();
    m_scene->RunUpdate();
    m_scheduler->ResumeFrameWaits();
    m_scene->RunLateUpdate();
    // Tweens move after LateUpdate and before the render hook, so the hook sees this frame's
    // tweened values.
    m_tweens->Update(Time::DeltaTime());
    if (m_renderHook) {
        m_renderHook();
    }
    m_scheduler->ResumeEndOfFrameWaits();
    m_scene->FlushDestroys();
}

} // namespace engine
