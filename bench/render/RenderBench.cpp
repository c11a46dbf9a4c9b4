// The renderer's hot paths, each goal a ratio against a baseline measured in
// the same run: the brush stamp with its upload (dirty rectangle against the
// whole texture), and the demo scene's frame at 1080 x 1920.

#include "app/DemoScene.hpp"
#include "bench/support/GlWindow.hpp"
#include "bench/support/RowReporter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/InputScript.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kBrushRadius = 20; // a 41 x 41 brush

spritz::bench::GlWindow& Gl() {
    return spritz::bench::GlWindow::Open("Spritz bench", 1080, 1920);
}

void StampInto(std::span<Color32> pixels, int width, int cx, int cy) {
    for (int y = cy - kBrushRadius; y <= cy + kBrushRadius; ++y) {
        for (int x = cx - kBrushRadius; x <= cx + kBrushRadius; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= kBrushRadius * kBrushRadius) {
                Color32& p = pixels[static_cast<std::size_t>(x + y * width)];
                p = {255, 255, 255, static_cast<std::uint8_t>(std::min<int>(p.a, d2 * 255 / 400))};
            }
        }
    }
}

// The brush walks across the mask like a stroke.
struct Stroke {
    int size;
    int step = 0;
    void Next(int& cx, int& cy) {
        const int span = size - 2 * kBrushRadius - 2;
        cx = kBrushRadius + 1 + (step * 7) % span;
        cy = kBrushRadius + 1 + (step * 3) % span;
        ++step;
    }
};

// Only the brush's square is changed and sent.
void BM_StampUploadDirty(benchmark::State& state) {
    spritz::bench::GlWindow& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    auto mask = std::make_shared<Texture2D>(size, size, Color32{0, 255, 0, 255});
    gl.renderer->UploadTexture(mask);
    Stroke stroke{size};
    for (auto _ : state) {
        int cx = 0;
        int cy = 0;
        stroke.Next(cx, cy);
        StampInto(mask->EditPixels({cx - kBrushRadius, cy - kBrushRadius, 41, 41}), size, cx, cy);
        mask->Apply();
        benchmark::DoNotOptimize(gl.renderer->UploadTexture(mask));
    }
    glFinish();
}
BENCHMARK(BM_StampUploadDirty)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The naive path: copy the whole image, stamp, write it all back, send it all.
void BM_StampUploadWhole(benchmark::State& state) {
    spritz::bench::GlWindow& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    auto mask = std::make_shared<Texture2D>(size, size, Color32{0, 255, 0, 255});
    gl.renderer->UploadTexture(mask);
    Stroke stroke{size};
    for (auto _ : state) {
        int cx = 0;
        int cy = 0;
        stroke.Next(cx, cy);
        std::vector<Color32> copy = mask->GetPixels32();
        StampInto(copy, size, cx, cy);
        mask->SetPixels32(copy);
        mask->Apply();
        benchmark::DoNotOptimize(gl.renderer->UploadTexture(mask));
    }
    glFinish();
}
BENCHMARK(BM_StampUploadWhole)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Frames timed one by one (glFinish so the GPU's work counts); the median
// and the draw calls go out as counters.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        ms.push_back(spent.count() * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["draw_calls"] = Gl().renderer->stats().drawCalls;
}

// Baseline: a frame that only clears the 1080 x 1920 screen.
void BM_EmptyFrame(benchmark::State& state) {
    spritz::bench::GlWindow& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    TimeFrames(state, [&] {
        gl.renderer->BeginFrame();
        gl.renderer->EndFrame();
        gl.window->Present();
    });
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The demo scene mid-stroke: jar, mask stamps, jet, splash, background.
void BM_DemoFrame(benchmark::State& state) {
    spritz::bench::GlWindow& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    Input::Reset();
    Runtime runtime;
    spritz::demo::BuildDemoScene(runtime.scene());
    const InputScript stroke = InputScript::Parse(spritz::demo::kDemoStroke);
    int frame = 0;
    runtime.SetInputHook([&] {
        Input::BeginFrame();
        // Loop the stroke so every measured frame sprays.
        stroke.Apply(12 + frame++ % 110);
    });
    runtime.SetRenderHook([&] {
        gl.renderer->BeginFrame();
        gl.renderer->RenderScene(runtime.scene());
        gl.renderer->EndFrame();
    });
    for (int i = 0; i < 30; ++i) { // the jet reaches the jar
        runtime.Step(Time::kFixedStep);
    }
    TimeFrames(state, [&] {
        runtime.Step(Time::kFixedStep);
        gl.window->Present();
    });
    state.counters["particles"] = gl.renderer->stats().particles;
}
BENCHMARK(BM_DemoFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

// Prints the usual table, then the goals as ratios of two rows.
class RatioReporter : public spritz::bench::RowReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nGoals (ratios within this run):\n");
        for (const char* size : {"512", "1024", "2048"}) {
            const std::string dirty = std::string("BM_StampUploadDirty/") + size;
            const std::string whole = std::string("BM_StampUploadWhole/") + size;
            Ratio(("whole-texture / dirty-rectangle stamp+upload at " + std::string(size) + "^2").c_str(),
                  whole, dirty, std::string(size) == "2048" ? 50.0 : 0.0, false);
        }
        Ratio("dirty stamp+upload 2048^2 / 512^2 (must not grow with the texture)",
              "BM_StampUploadDirty/2048", "BM_StampUploadDirty/512", 2.0, true);
        Ratio("demo frame / empty frame at 1080x1920 (medians)", "BM_DemoFrame:median_ms",
              "BM_EmptyFrame:median_ms", 0.0, false);
        const double* median = Find("BM_DemoFrame:median_ms");
        const double* draws = Find("BM_DemoFrame:draw_calls");
        if (median != nullptr && draws != nullptr) {
            std::printf("%-72s %7.2f ms median, %.0f draw calls per frame\n", "demo frame at 1080x1920",
                        *median, *draws);
        }
    }

  private:
    void Ratio(const char* what, const std::string& top, const std::string& bottom, double limit,
               bool atMost) {
        const double* t = Find(top);
        const double* b = Find(bottom);
        if (t == nullptr || b == nullptr || *b <= 0.0) {
            std::printf("%-72s (not measured)\n", what);
            return;
        }
        const double ratio = *t / *b;
        if (limit <= 0.0) {
            std::printf("%-72s %7.2fx\n", what, ratio);
            return;
        }
        const bool met = atMost ? ratio <= limit : ratio >= limit;
        std::printf("%-72s %7.2fx (goal %s %.0fx) %s\n", what, ratio, atMost ? "<=" : ">=", limit,
                    met ? "met" : "MISSED");
    }
};

} // namespace
} // namespace engine

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
