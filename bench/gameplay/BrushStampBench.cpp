// The cleaning brush against the plain whole-mask stamp it replaces: the same
// stroke of stamps, the same pixels and counts (checked before timing), with
// the upload to the GPU when there is a GL context. The goal is a ratio of
// two rows of the same run: at 2048 x 2048 the brush must cost at most a
// hundredth of the whole-mask stamp.
#include "bench/support/RowReporter.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "game/gameplay/BrushStamp.hpp"
#include "tests/game/gameplay/BrushStampReference.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace spritz {
namespace {

constexpr int kBrushRadius = 20;
constexpr float kSoftEdge = 0.35f;
const engine::Color kWater{1.0f, 1.0f, 1.0f, 0.0f};
constexpr engine::Color32 kDirtyMask{0, 255, 0, 255};

struct Gl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    static Gl& Get() {
        static Gl gl = [] {
            Gl g;
            g.window = engine::Window::Open({"Spritz gameplay bench", 64, 64, false, false});
            if (g.window) {
                g.renderer = engine::Renderer::Create();
            }
            if (!g.renderer) {
                engine::Log::Warning("No GL context: the stamps are measured without their upload");
            }
            return g;
        }();
        return gl;
    }

    void Upload(const std::shared_ptr<engine::Texture2D>& mask) {
        if (renderer) {
            benchmark::DoNotOptimize(renderer->UploadTexture(mask));
        } else {
            mask->MarkUploaded();
        }
    }
    void Finish() const {
        if (renderer) {
            glFinish();
        }
    }
};

// A stroke across the mask that keeps finding dirt: small steps along a
// slanted line, wrapping inside the texture.
struct Stroke {
    int size;
    int step = 0;
    void Next(int& cx, int& cy) {
        cx = (step * 5) % size;
        cy = (step * 3 + size / 3) % size;
        ++step;
    }
};

struct Surface {
    explicit Surface(int size)
        : mask(std::make_shared<engine::Texture2D>(size, size, kDirtyMask)),
          target(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                 engine::Color32{255, 255, 255, 255}) {
        // A quarter of the texels are other colours: cleaned, never counted.
        for (std::size_t i = 0; i < target.size(); i += 4) {
            target[i] = {120, 80, 60, 255};
        }
    }
    std::shared_ptr<engine::Texture2D> mask;
    std::vector<engine::Color32> target;
};

// Both stamps give the same pixels and counts over a stroke; false (the
// benchmark refuses to run) when they do not.
bool SameOutcome(int size) {
    Surface brush(size);
    Surface plain(size);
    Stroke a{size};
    Stroke b{size};
    long brushCount = 0;
    long plainCount = 0;
    for (int i = 0; i < 200; ++i) {
        int cx = 0;
        int cy = 0;
        a.Next(cx, cy);
        brushCount += StampBrush(*brush.mask, brush.target, cx, cy, kBrushRadius, kSoftEdge, kWater);
        b.Next(cx, cy);
        plainCount +=
            test::WholeMaskStamp(*plain.mask, plain.target, cx, cy, kBrushRadius, kSoftEdge, kWater);
    }
    return brushCount == plainCount && brushCount > 0 &&
           brush.mask->GetPixels32() == plain.mask->GetPixels32();
}

// Times `stamp` (either of the two, same arguments) along the stroke, each
// stamp followed by its upload.
template <typename Stamp>
void TimeStroke(benchmark::State& state, Stamp stamp) {
    const int size = static_cast<int>(state.range(0));
    Gl& gl = Gl::Get();
    Surface surface(size);
    gl.Upload(surface.mask);
    Stroke stroke{size};
    for (auto _ : state) {
        int cx = 0;
        int cy = 0;
        stroke.Next(cx, cy);
        benchmark::DoNotOptimize(
            stamp(*surface.mask, surface.target, cx, cy, kBrushRadius, kSoftEdge, kWater));
        gl.Upload(surface.mask);
    }
    gl.Finish();
}

void BM_BrushStamp(benchmark::State& state) {
    if (!SameOutcome(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the brush and the whole-mask stamp disagree");
        return;
    }
    TimeStroke(state, [](auto&&... args) { return StampBrush(args...); });
}
BENCHMARK(BM_BrushStamp)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_WholeMaskStamp(benchmark::State& state) {
    TimeStroke(state, [](auto&&... args) { return test::WholeMaskStamp(args...); });
}
BENCHMARK(BM_WholeMaskStamp)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The usual table, then the ratios of the whole-mask rows to the brush rows.
class RatioReporter : public bench::RowReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nBrush stamp goal: the whole-mask stamp over the brush, at least 100 at 2048\n");
        for (const char* size : {"512", "1024", "2048"}) {
            const double* brush = Find(std::string("BM_BrushStamp/") + size);
            const double* whole = Find(std::string("BM_WholeMaskStamp/") + size);
            if (brush == nullptr || whole == nullptr || *brush <= 0.0) {
                std::printf("  %s: not measured\n", size);
                continue;
            }
            const double ratio = *whole / *brush;
            const bool goal = std::string(size) == "2048";
            std::printf("  %4s x %-4s %8.1fx%s\n", size, size, ratio,
                        goal ? (ratio >= 100.0 ? "  (goal met)" : "  (GOAL MISSED)") : "");
        }
    }
};

} // namespace
} // namespace spritz

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    spritz::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
