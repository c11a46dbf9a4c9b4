// Costs of the queries a spraying frame makes, each goal a ratio against a
// baseline measured in the same run (see docs/physics.md for the figures).

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/engine/physics/TestMeshes.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace engine {
namespace {

constexpr Vec3 kCamera{0.0f, 0.0f, -5.0f};

// Goals compare medians of repeated runs: a machine shared with builds
// slows single runs unevenly.
void Repeated(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}
constexpr float kTurnPerFrame = 0.5f; // degrees: 30 per second at 60 fps

// Rays from the camera through points scattered over the object's screen
// area (some miss, as a player's strokes do).
std::vector<Ray> AimRays(float spread, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> aim(-spread, spread);
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        rays.emplace_back(kCamera, Vec3(aim(random), aim(random), 0.0f) - kCamera);
    }
    return rays;
}

// A turning level object: one sphere mesh of `segments`^2 * 2 triangles
// and `smallColliders` diamonds and keys on its surface.
struct Level {
    Scene scene;
    GameObject* object = nullptr;

    Level(int segments, int smallColliders) {
        object = &scene.CreateObject("Level");
        object->AddComponent<MeshCollider>().SetMesh(testing::MakeUvSphere(1.0f, segments, segments));
        std::mt19937 random(5);
        std::uniform_real_distribution<float> angle(-3.0f, 3.0f);
        for (int i = 0; i < smallColliders; ++i) {
            GameObject& pickup = scene.CreateObject(i % 2 == 0 ? "Diamond" : "Key", &object->transform());
            const Vec3 direction = glm::normalize(Vec3(angle(random), angle(random), angle(random)));
            pickup.transform().SetLocalPosition(direction * 1.02f);
            if (i % 2 == 0) {
                pickup.AddComponent<SphereCollider>().SetRadius(0.04f);
            } else {
                pickup.AddComponent<BoxCollider>().SetSize(Vec3(0.06f, 0.1f, 0.02f));
            }
        }
    }
};

// One spraying frame's queries on a level held still: the query cost alone.
void BM_SprayRay(benchmark::State& state) {
    Level level(100, 30);
    const auto rays = AimRays(1.2f, 1);
    std::size_t next = 0;
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(rays[next++ % rays.size()], hit));
    }
}
BENCHMARK(BM_SprayRay)->Apply(Repeated);

void BM_SpraySweep(benchmark::State& state) {
    Level level(100, 30);
    const auto rays = AimRays(1.2f, 1);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::SphereCastAll(rays[next++ % rays.size()], 0.05f));
    }
}
BENCHMARK(BM_SpraySweep)->Apply(Repeated);

// The same while the level object turns, as it does every frame: the first
// query of a frame also refits the world to the new placements.
void BM_SprayRayTurning(benchmark::State& state) {
    Level level(100, 30);
    const auto rays = AimRays(1.2f, 1);
    std::size_t next = 0;
    RaycastHit hit;
    for (auto _ : state) {
        level.object->transform().Rotate(kUp, -kTurnPerFrame, Space::World);
        benchmark::DoNotOptimize(Physics::Raycast(rays[next++ % rays.size()], hit));
    }
}
BENCHMARK(BM_SprayRayTurning)->Apply(Repeated);

void BM_SprayFrameTurning(benchmark::State& state) {
    Level level(100, 30);
    const auto rays = AimRays(1.2f, 1);
    std::size_t next = 0;
    RaycastHit hit;
    for (auto _ : state) {
        level.object->transform().Rotate(kUp, -kTurnPerFrame, Space::World);
        const Ray& ray = rays[next++ % rays.size()];
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
        benchmark::DoNotOptimize(Physics::SphereCastAll(ray, 0.05f));
    }
}
BENCHMARK(BM_SprayFrameTurning)->Apply(Repeated);

// Ray cost against the size of the mesh (still object, mesh alone).
void BM_RayMesh(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), 0);
    const auto rays = AimRays(1.2f, 2);
    std::size_t next = 0;
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(rays[next++ % rays.size()], hit));
    }
    state.counters["triangles"] = static_cast<double>(2 * state.range(0) * state.range(0));
}
BENCHMARK(BM_RayMesh)->Arg(100)->Arg(317)->Apply(Repeated); // 20 000 and 200 978 triangles

// The bonus level: a picture of 2 000 diamonds tilted by 50 degrees.
struct DiamondPicture {
    Scene scene;
    GameObject* root = nullptr;
    std::vector<Collider*> colliders;
    GameObject* flying = nullptr;

    DiamondPicture() {
        root = &scene.CreateObject("Picture");
        constexpr int kWidth = 50;
        constexpr int kHeight = 40;
        for (int n = 0; n < kHeight; ++n) {
            for (int i = 0; i < kWidth; ++i) {
                GameObject& diamond = scene.CreateObject("Diamond", &root->transform());
                diamond.transform().SetLocalPosition({0.077f * (static_cast<float>(i) - (kWidth - 1) / 2.0f),
                                                      0.077f * ((kHeight - 1) / 2.0f - static_cast<float>(n)),
                                                      0.0f});
                auto& collider = diamond.AddComponent<SphereCollider>();
                collider.SetRadius(0.03f);
                colliders.push_back(&collider);
            }
        }
        root->transform().SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
        flying = &scene.CreateObject("Flying diamond");
    }
};

void BM_BonusSweepEveryCollider(benchmark::State& state) {
    DiamondPicture picture;
    const auto rays = AimRays(1.8f, 3);
    std::size_t next = 0;
    for (auto _ : state) {
        const Ray& ray = rays[next++ % rays.size()];
        std::vector<RaycastHit> hits;
        for (Collider* collider : picture.colliders) {
            RaycastHit hit;
            if (collider->SphereCast(ray, 0.1f, hit)) {
                hits.push_back(hit);
            }
        }
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BonusSweepEveryCollider)->Apply(Repeated);

void BM_BonusSweep(benchmark::State& state) {
    DiamondPicture picture;
    const auto rays = AimRays(1.8f, 3);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::SphereCastAll(rays[next++ % rays.size()], 0.1f));
    }
}
BENCHMARK(BM_BonusSweep)->Apply(Repeated);

// The same while a collected diamond flies to the HUD: something moved, so
// every collider's placement version is looked at once per query.
void BM_BonusSweepWhileOneFlies(benchmark::State& state) {
    DiamondPicture picture;
    const auto rays = AimRays(1.8f, 3);
    std::size_t next = 0;
    float x = 0.0f;
    for (auto _ : state) {
        picture.flying->transform().SetLocalPosition({x += 0.001f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(Physics::SphereCastAll(rays[next++ % rays.size()], 0.1f));
    }
}
BENCHMARK(BM_BonusSweepWhileOneFlies)->Apply(Repeated);

void BM_BuildMeshShape(benchmark::State& state) {
    const Mesh mesh = testing::MakeUvSphere(1.0f, 224, 224); // 100 352 triangles
    for (auto _ : state) {
        auto shape = std::make_unique<MeshShape>(mesh);
        benchmark::DoNotOptimize(shape);
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangleCount());
}
BENCHMARK(BM_BuildMeshShape)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each goal as a ratio of two rows.
class GoalReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((single || median) && !run.error_occurred) {
                const std::string name =
                    run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                m_nanoseconds[name] = run.GetAdjustedRealTime() *
                                      benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                      benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    // False when a goal whose two rows ran is missed.
    bool PrintGoals() const {
        bool met = true;
        met &= Goal("sphere sweep 0.05 / ray, 20k triangles + 30 colliders", "BM_SpraySweep", "BM_SprayRay",
                    5.0, true);
        met &= Goal("ray on 200k triangles / on 20k", "BM_RayMesh/317", "BM_RayMesh/100", 3.0, true);
        met &= Goal("bonus sweep: every collider / hierarchy", "BM_BonusSweepEveryCollider", "BM_BonusSweep",
                    10.0, false);
        Figure("bonus sweep: every collider / hierarchy while one diamond flies",
               "BM_BonusSweepEveryCollider", "BM_BonusSweepWhileOneFlies");
        if (const auto build = m_nanoseconds.find("BM_BuildMeshShape"); build != m_nanoseconds.end()) {
            std::printf("build of the structure for 100k triangles: %.1f ms\n", build->second / 1e6);
        }
        return met;
    }

  private:
    // A ratio worth seeing, with no goal attached.
    void Figure(const char* what, const std::string& numerator, const std::string& denominator) const {
        const auto top = m_nanoseconds.find(numerator);
        const auto bottom = m_nanoseconds.find(denominator);
        if (top != m_nanoseconds.end() && bottom != m_nanoseconds.end()) {
            std::printf("%-70s %7.2fx\n", what, top->second / bottom->second);
        }
    }

    bool Goal(const char* what, const std::string& numerator, const std::string& denominator, double limit,
              bool atMost) const {
        const auto top = m_nanoseconds.find(numerator);
        const auto bottom = m_nanoseconds.find(denominator);
        if (top == m_nanoseconds.end() || bottom == m_nanoseconds.end()) {
            return true;
        }
        const double ratio = top->second / bottom->second;
        const bool met = atMost ? ratio <= limit : ratio >= limit;
        std::printf("%-70s %7.2fx (goal %s %.0fx) %s\n", what, ratio, atMost ? "<=" : ">=", limit,
                    met ? "met" : "MISSED");
        return met;
    }

    std::map<std::string, double> m_nanoseconds;
};

} // namespace
} // namespace engine

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.PrintGoals() ? 0 : 1;
}
