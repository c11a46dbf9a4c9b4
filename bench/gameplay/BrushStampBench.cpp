// The cleaning brush and the paint brush, each against the plain whole-layer
// stamp it replaces: the same stroke of stamps, the same pixels and counts
// (checked before timing), with the upload to the GPU when there is a GL
// context. The goal is a ratio of two rows of the same run: at 2048 x 2048
// each brush must cost at most a hundredth of its whole-layer stamp.
//
// The paint brush wraps round the layer's edges; its rows at the middle, at
// an edge and at a corner of a 2048 x 2048 layer show side by side what a
// stamp sends to the GPU: at most 1.25 times the texels it changed (with the
// stamp before it, which the copy being written has not seen yet).
#include "bench/support/RowReporter.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "game/gameplay/BrushStamp.hpp"
#include "game/gameplay/PaintStamp.hpp"
#include "tests/game/gameplay/BrushStampReference.hpp"
#include "tests/game/gameplay/PaintStampReference.hpp"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace spritz {
namespace {

constexpr int kBrushRadius = 20;
constexpr float kSoftEdge = 0.35f;
// What a layer holds at start and what the stream puts on it.
struct Brush {
    engine::Color32 start;
    engine::Color colour;
};
constexpr Brush kWash{{0, 255, 0, 255}, {1.0f, 1.0f, 1.0f, 0.0f}};
constexpr Brush kPaint{{0, 0, 0, 0}, {0.96f, 0.33f, 0.36f, 1.0f}};

struct Gl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    static Gl& Get() {
        static Gl gl = [] {
            Gl g;
            g.window = engine::Window::Open({"Spritz gameplay bench", 64, 64, false, false, {}});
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
    Surface(int size, engine::Color32 start)
        : mask(std::make_shared<engine::Texture2D>(size, size, start)),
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

// Both stamps give the same pixels, counts and targets over a stroke; false
// (the benchmark refuses to run) when they do not.
template <typename Fast, typename Plain>
bool SameOutcome(int size, const Brush& brush, Fast fast, Plain plain) {
    Surface a(size, brush.start);
    Surface b(size, brush.start);
    Stroke strokeA{size};
    Stroke strokeB{size};
    long countA = 0;
    long countB = 0;
    for (int i = 0; i < 200; ++i) {
        int cx = 0;
        int cy = 0;
        strokeA.Next(cx, cy);
        countA += fast(*a.mask, a.target, cx, cy, kBrushRadius, kSoftEdge, brush.colour);
        strokeB.Next(cx, cy);
        countB += plain(*b.mask, b.target, cx, cy, kBrushRadius, kSoftEdge, brush.colour);
    }
    return countA == countB && countA > 0 && a.target == b.target &&
           a.mask->GetPixels32() == b.mask->GetPixels32();
}

// Times `stamp` along the stroke, each stamp followed by its upload.
template <typename Stamp>
void TimeStroke(benchmark::State& state, const Brush& brush, Stamp stamp) {
    const int size = static_cast<int>(state.range(0));
    Gl& gl = Gl::Get();
    Surface surface(size, brush.start);
    gl.Upload(surface.mask);
    Stroke stroke{size};
    for (auto _ : state) {
        int cx = 0;
        int cy = 0;
        stroke.Next(cx, cy);
        benchmark::DoNotOptimize(
            stamp(*surface.mask, surface.target, cx, cy, kBrushRadius, kSoftEdge, brush.colour));
        gl.Upload(surface.mask);
    }
    gl.Finish();
}

const auto kBrushStamp = [](auto&&... args) { return StampBrush(args...); };
const auto kWholeMaskStamp = [](auto&&... args) { return test::WholeMaskStamp(args...); };
const auto kPaintStamp = [](auto&&... args) { return StampPaint(args...); };
const auto kWholeLayerPaint = [](auto&&... args) { return test::WholeLayerPaint(args...); };

void BM_BrushStamp(benchmark::State& state) {
    if (!SameOutcome(static_cast<int>(state.range(0)), kWash, kBrushStamp, kWholeMaskStamp)) {
        state.SkipWithError("the brush and the whole-mask stamp disagree");
        return;
    }
    TimeStroke(state, kWash, kBrushStamp);
}
BENCHMARK(BM_BrushStamp)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_WholeMaskStamp(benchmark::State& state) {
    TimeStroke(state, kWash, kWholeMaskStamp);
}
BENCHMARK(BM_WholeMaskStamp)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_PaintStamp(benchmark::State& state) {
    if (!SameOutcome(static_cast<int>(state.range(0)), kPaint, kPaintStamp, kWholeLayerPaint)) {
        state.SkipWithError("the paint brush and the whole-layer paint disagree");
        return;
    }
    TimeStroke(state, kPaint, kPaintStamp);
}
BENCHMARK(BM_PaintStamp)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_WholeLayerPaint(benchmark::State& state) {
    TimeStroke(state, kPaint, kWholeLayerPaint);
}
BENCHMARK(BM_WholeLayerPaint)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Where a paint stroke runs: its stamps stay within 15 texels of the place,
// so at an edge every stamp wraps.
struct Place {
    const char* name;
    int x;
    int y;
};
constexpr int kPlaceLayer = 2048;
constexpr std::array<Place, 4> kPlaces{{{"middle", kPlaceLayer / 2, kPlaceLayer / 2},
                                        {"x_edge", 0, kPlaceLayer / 2},
                                        {"y_edge", kPlaceLayer / 2, 0},
                                        {"corner", 0, 0}}};

struct PlaceStroke {
    Place place;
    int step = 0;
    void Next(int& cx, int& cy) {
        cx = place.x + (step * 5) % 31 - 15;
        cy = place.y + (step * 3) % 31 - 15;
        ++step;
    }
};

int WrapIndex(int value, int size) {
    return ((value % size) + size) % size;
}

// The texels of the squares of two stamps (wrapped round the layer), each counted once.
class ChangedTexels {
  public:
    explicit ChangedTexels(int size)
        : m_size(size), m_marks(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0) {}
    long Count(const std::array<std::array<int, 2>, 2>& centres) {
        long count = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [cx, cy] : centres) {
                for (int dy = -kBrushRadius; dy <= kBrushRadius; ++dy) {
                    for (int dx = -kBrushRadius; dx <= kBrushRadius; ++dx) {
                        std::uint8_t& mark = m_marks[static_cast<std::size_t>(WrapIndex(cx + dx, m_size)) +
                                                     static_cast<std::size_t>(WrapIndex(cy + dy, m_size)) *
                                                         static_cast<std::size_t>(m_size)];
                        count += pass == 0 && mark == 0 ? 1 : 0;
                        mark = pass == 0 ? 1 : 0; // the second pass clears
                    }
                }
            }
        }
        return count;
    }

  private:
    int m_size;
    std::vector<std::uint8_t> m_marks;
};

// Paint stamps along a stroke at one place, each with its upload; first,
// untimed, the texels sent against the texels changed.
void BM_PaintStampAt(benchmark::State& state, Place place) {
    Gl& gl = Gl::Get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context: nothing is sent");
        return;
    }
    constexpr long kSquare = (2L * kBrushRadius + 1) * (2L * kBrushRadius + 1);
    {
        Surface surface(kPlaceLayer, kPaint.start);
        gl.Upload(surface.mask);
        ChangedTexels changed(kPlaceLayer);
        PlaceStroke stroke{place};
        std::array<int, 2> last{};
        long sentTexels = 0;
        long changedTexels = 0;
        constexpr int kStamps = 200;
        for (int i = 0; i < kStamps; ++i) {
            int cx = 0;
            int cy = 0;
            stroke.Next(cx, cy);
            StampPaint(*surface.mask, surface.target, cx, cy, kBrushRadius, kSoftEdge, kPaint.colour);
            const std::size_t bytes = gl.renderer->UploadTexture(surface.mask);
            if (i > 0) { // the first change also fills the second copy whole
                sentTexels += static_cast<long>(bytes / sizeof(engine::Color32));
                changedTexels += changed.Count({last, {cx, cy}});
            }
            last = {cx, cy};
        }
        state.counters["sent_per_square"] = static_cast<double>(sentTexels) / (kStamps - 1) / kSquare;
        state.counters["sent_per_changed"] =
            static_cast<double>(sentTexels) / static_cast<double>(changedTexels);
    }
    Surface surface(kPlaceLayer, kPaint.start);
    gl.Upload(surface.mask);
    PlaceStroke stroke{place};
    for (auto _ : state) {
        int cx = 0;
        int cy = 0;
        stroke.Next(cx, cy);
        benchmark::DoNotOptimize(
            StampPaint(*surface.mask, surface.target, cx, cy, kBrushRadius, kSoftEdge, kPaint.colour));
        gl.Upload(surface.mask);
    }
    gl.Finish();
}
BENCHMARK_CAPTURE(BM_PaintStampAt, middle, kPlaces[0])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintStampAt, x_edge, kPlaces[1])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintStampAt, y_edge, kPlaces[2])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintStampAt, corner, kPlaces[3])->Unit(benchmark::kMicrosecond);

// The usual table, then the ratios of the whole-layer rows to the brush rows.
class RatioReporter : public bench::RowReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const struct {
            const char* title;
            const char* fast;
            const char* whole;
        } pairs[] = {{"Brush stamp", "BM_BrushStamp/", "BM_WholeMaskStamp/"},
                     {"Paint stamp", "BM_PaintStamp/", "BM_WholeLayerPaint/"}};
        for (const auto& pair : pairs) {
            std::printf("\n%s goal: the whole-layer stamp over the brush, at least 100 at 2048\n",
                        pair.title);
            for (const char* size : {"512", "1024", "2048"}) {
                const double* fast = Find(std::string(pair.fast) + size);
                const double* whole = Find(std::string(pair.whole) + size);
                if (fast == nullptr || whole == nullptr || *fast <= 0.0) {
                    std::printf("  %s: not measured\n", size);
                    continue;
                }
                const double ratio = *whole / *fast;
                const bool goal = std::string(size) == "2048";
                std::printf("  %4s x %-4s %8.1fx%s\n", size, size, ratio,
                            goal ? (ratio >= 100.0 ? "  (goal met)" : "  (GOAL MISSED)") : "");
            }
        }
        FinalizePlaces();
    }

  private:
    void FinalizePlaces() const {
        std::printf("\nPaint stamp uploads on a %d x %d layer, radius %d (goal: sent / changed at most "
                    "1.25 everywhere)\n",
                    kPlaceLayer, kPlaceLayer, kBrushRadius);
        std::printf("  %-8s %12s %16s %16s\n", "place", "time (us)", "sent / square", "sent / changed");
        for (const Place& place : kPlaces) {
            const std::string row = std::string("BM_PaintStampAt/") + place.name;
            const double* time = Find(row);
            const double* perChanged = Find(row + ":sent_per_changed");
            if (time == nullptr || perChanged == nullptr) {
                std::printf("  %-8s not measured\n", place.name);
                continue;
            }
            std::printf("  %-8s %12.2f %16.2f %16.2f  %s\n", place.name, *time,
                        Value(row + ":sent_per_square"), *perChanged, *perChanged <= 1.25 ? "met" : "MISSED");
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
