// The renderer's hot paths, each goal a ratio against a baseline measured in
// the same run: the brush stamp with its upload (dirty rectangle against the
// whole texture), the demo scene's frame at 1080 x 1920, and what covering
// that screen costs a pixel: a flat colour, the backdrop (gradient and
// picture) and the level objects' surface shader, each drawn over the whole
// screen and less the frame that only clears it. Frames are timed on the CPU
// time of every thread (a software GL draws on the CPU), which the machine's
// other work hardly moves; the wall clock's medians go out beside them.

#include "app/DemoScene.hpp"
#include "bench/support/CpuClock.hpp"
#include "bench/support/GlWindow.hpp"
#include "bench/support/RowReporter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/InputScript.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/PaintedTexture.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/ShaderSources.hpp"
#include "game/level/SurfaceShader.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kBrushRadius = 20; // a 41 x 41 brush
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

spritz::bench::GlWindow& Gl() {
    return spritz::bench::GlWindow::Open("Spritz bench", kScreenWidth, kScreenHeight);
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
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : state) {
        const double cpuStart = spritz::bench::ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        cpu.push_back(spritz::bench::ProcessCpuMs() - cpuStart);
        wall.push_back(spent.count());
        state.SetIterationTime(cpu.back() / 1000.0);
    }
    state.counters["median_ms"] = Median(cpu);
    state.counters["wall_median_ms"] = Median(wall);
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

// One thing over the whole screen, seen by a camera that clears it first.
enum class Cover : std::uint8_t { FlatFill, Gradient, Picture, Surface };

const char* const kFlatFill = "BenchFlatFill";

// The cheapest cover there is: one colour, nothing read.
void RegisterFlatFill() {
    ShaderDefinition flat;
    flat.name = kFlatFill;
    flat.vertex = ShaderSource("Mesh.vert");
    flat.fragment = "uniform vec4 _Color;\nout vec4 o_Color;\nvoid main() { o_Color = _Color; }\n";
    ShaderLibrary::Register(std::move(flat));
}

// The normal levels' backdrop picture.
std::shared_ptr<Texture2D> LoadBackdropPicture() {
    return Texture2D::LoadPng(std::filesystem::path(SPRITZ_BENCH_CONTENT_DIR) / "levels" / "backgrounds" /
                              "plain_normal.png");
}

// A cleaning surface as a level wears it: a clean and a dirt picture, a mask
// half washed, a glossy finish.
std::shared_ptr<Material> MakeSurfaceLook() {
    spritz::RegisterSurfaceShader();
    auto look = std::make_shared<Material>("Surface");
    look->SetMainTexture(
        PaintTexture(512, "clean", [](Vec2 uv) { return Color(0.9f, 0.5f + 0.3f * uv.x, 0.3f, 1.0f); }));
    look->SetTexture("_DirtTex",
                     PaintTexture(256, "dirt", [](Vec2 uv) { return Color(0.5f, 0.4f, 0.3f * uv.y, 1.0f); }));
    look->SetTexture("_MaskTex", PaintTexture(512, "mask", [](Vec2 uv) {
                         return Color(1.0f, 1.0f, 1.0f, uv.x < 0.5f ? 1.0f : 0.0f);
                     }));
    look->SetFloat("_Glossiness", 0.8f);
    return look;
}

void BM_Cover(benchmark::State& state, Cover cover) {
    spritz::bench::GlWindow& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    Runtime runtime;
    Scene& scene = runtime.scene();
    auto& eye = scene.CreateObject("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.AddComponent<Camera>().SetBackgroundColor({0.3f, 0.5f, 0.7f, 1.0f});
    eye.transform().SetPosition({0.0f, 0.0f, -1.0f});
    scene.CreateObject("Sun").AddComponent<DirectionalLight>().transform().SetEulerAngles(
        {38.0f, 28.0f, 0.0f});
    // Larger than the view at the camera's distance, so it covers every pixel.
    const auto quad = MakeQuad(1.6f, 1.6f);
    switch (cover) {
    case Cover::FlatFill: {
        RegisterFlatFill();
        auto look = std::make_shared<Material>(kFlatFill);
        look->SetColor("_Color", {0.8f, 0.6f, 0.4f, 1.0f});
        scene.CreateObject("Fill").AddComponent<MeshRenderer>(quad, look);
        break;
    }
    case Cover::Gradient:
    case Cover::Picture: {
        auto& backdrop = scene.CreateObject("Background").AddComponent<BackgroundRenderer>();
        if (cover == Cover::Picture) {
            backdrop.picture = LoadBackdropPicture();
            if (!backdrop.picture) {
                state.SkipWithError("no backdrop picture in the content");
                return;
            }
        }
        break;
    }
    case Cover::Surface:
        scene.CreateObject("Surface").AddComponent<MeshRenderer>(quad, MakeSurfaceLook());
        break;
    }
    runtime.SetRenderHook([&] {
        gl.renderer->BeginFrame();
        gl.renderer->RenderScene(scene);
        gl.renderer->EndFrame();
    });
    const auto frame = [&] {
        runtime.Step(Time::kFixedStep);
        gl.window->Present();
    };
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    TimeFrames(state, frame);
}
BENCHMARK_CAPTURE(BM_Cover, flat_fill, Cover::FlatFill)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_Cover, gradient, Cover::Gradient)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_Cover, picture, Cover::Picture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_Cover, surface, Cover::Surface)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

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
        FinalizeCovers();
    }

  private:
    // Each cover's cost a pixel: its frame less the cleared-only frame.
    void FinalizeCovers() const {
        const double* empty = Find("BM_EmptyFrame:median_ms");
        if (empty == nullptr) {
            std::printf("\nCovering the screen: not measured (needs BM_EmptyFrame)\n");
            return;
        }
        constexpr double kPixels = static_cast<double>(kScreenWidth) * kScreenHeight;
        const auto perPixel = [&](const char* cover) {
            const double* frame = Find(std::string("BM_Cover/") + cover + ":median_ms");
            return frame == nullptr ? -1.0 : (*frame - *empty) * 1e6 / kPixels;
        };
        std::printf(
            "\nCovering the %d x %d screen, ns of CPU a pixel over the cleared-only frame (%.2f ms):\n",
            kScreenWidth, kScreenHeight, *empty);
        for (const char* cover : {"flat_fill", "gradient", "picture", "surface"}) {
            std::printf("  %-10s %7.2f\n", cover, perPixel(cover));
        }
        const double flat = perPixel("flat_fill");
        const double surface = perPixel("surface");
        const auto goal = [](const char* what, double top, double bottom, double limit) {
            if (top <= 0.0 || bottom <= 0.0) {
                std::printf("  %-44s (not measured)\n", what);
                return;
            }
            const double ratio = top / bottom;
            std::printf("  %-44s %7.2fx (goal at most %.2fx) %s\n", what, ratio, limit,
                        ratio <= limit ? "met" : "MISSED");
        };
        goal("gradient / flat fill", perPixel("gradient"), flat, 1.0);
        goal("picture / flat fill", perPixel("picture"), flat, 1.0);
        goal("surface / picture (the game's backdrop)", surface, perPixel("picture"), 5.0);
        goal("surface / flat fill", surface, flat, 5.0);
    }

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
