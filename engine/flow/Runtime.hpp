#pragma once

#include "engine/core/Scene.hpp"
#include "engine/flow/MainThreadDispatcher.hpp"
#include "engine/flow/ObjectPool.hpp"
#include "engine/flow/Scheduler.hpp"
#include "engine/flow/TweenSystem.hpp"

#include <functional>
#include <memory>

namespace engine {

// The game loop's owner: the scene, the sequence scheduler, the tweens, the
// object pool and the main-thread dispatcher. Step() runs one frame:
//   Time::BeginFrame -> input hook -> dispatcher -> Update (Start first)
//   -> sequences waiting for the next frame, seconds or a condition
//   -> LateUpdate -> tweens -> render hook -> sequences waiting for the end
//   of the frame -> deferred destroys.
class Runtime {
  public:
    using Hook = std::function<void()>;

    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The most recently created runtime still alive; throws std::logic_error
    // when there is none (TryCurrent gives null instead).
    static Runtime& Current();
    static Runtime* TryCurrent();

    Scene& scene() { return *m_scene; }
    Scheduler& scheduler() { return *m_scheduler; }
    std::shared_ptr<Scheduler> sharedScheduler() { return m_scheduler; }
    TweenSystem& tweens() { return *m_tweens; }
    ObjectPool& pool() { return *m_pool; }
    MainThreadDispatcher& dispatcher() { return *m_dispatcher; }
    // For code on other threads that may outlive a frame.
    std::shared_ptr<MainThreadDispatcher> sharedDispatcher() { return m_dispatcher; }

    void SetInputHook(Hook hook) { m_inputHook = std::move(hook); }
    void SetRenderHook(Hook hook) { m_renderHook = std::move(hook); }

    void Step(float unscaledDelta);

  private:
    // Declared before the scene so that the scene (and with it every
    // component that may stop its sequences) goes first.
    std::shared_ptr<Scheduler> m_scheduler;
    std::shared_ptr<MainThreadDispatcher> m_dispatcher;
    std::unique_ptr<TweenSystem> m_tweens;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<ObjectPool> m_pool;
    Hook m_inputHook;
    Hook m_renderHook;
};

} // namespace engine
