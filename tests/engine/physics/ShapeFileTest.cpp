/*
 * Checks that collision structures stored in a shape file behave like those built directly from
 * the meshes. The fixture meshes are encoded or written, loaded back, and compared with freshly
 * built shapes by casting a fixed table of rays at both. Loading must survive a bad file:
 * LoadShapes logs the reason and builds the structures itself, whereas DecodeShapes and
 * Bvh::FromParts refuse what they are given. The mesh list passed to loading must be the one the
 * file was made from, in the same order.
 */
#include "engine/physics/ShapeFile.hpp"

#include "tests/engine/physics/TestMeshes.hpp"
#include "tests/engine/sdk/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace engine {
namespace {

// A sphere and a soup of small triangles, as a level's model holds meshes.
std::vector<Mesh> FixtureMeshes() {
    // The order matters: tests below alter or inspect the second mesh by its index.
    return {testing::MakeUvSphere(1.0f, 24, 12), testing::MakeTriangleSoup(300, 2.0f, 0.3f, 7u)};
}

// The reference for the comparisons: every shape is constructed straight from its mesh, with no
// file involved.
std::vector<MeshShape> BuiltAtLoad(const std::vector<Mesh>& meshes) {
    std::vector<MeshShape> shapes;
    for (const Mesh& mesh : meshes) {
        shapes.emplace_back(mesh);
    }
    return shapes;
}

// All directions in the table have unit length, so the limit of 20 passed to Raycast is a true
// distance.
struct Ray {
    Vec3 origin;
    Vec3 direction;
    bool frontOnly;
};

// Rays from around the meshes towards and past them, both sides counted and not.
std::vector<Ray> RayTable() {
    std::vector<Ray> rays;
    for (int i = 0; i < 64; ++i) {
        // Origins circle the y axis at radius 3, with heights cycling from -0.6 to 0.6, and aim
        // close to the centre. For i = 0 the ray runs from (3, -0.6, 0) to (0, 0.1, 0). Even rows
        // count front faces only.
        const float a = 0.37f * static_cast<float>(i);
        const Vec3 origin(3.0f * std::cos(a), 0.15f * static_cast<float>(i % 9) - 0.6f, 3.0f * std::sin(a));
        const Vec3 aim(0.2f * std::sin(1.7f * a), 0.1f * std::cos(2.3f * a), -0.3f * std::sin(a));
        rays.push_back({origin, glm::normalize(aim - origin), i % 2 == 0});
    }
    rays.push_back({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false}); // from inside the sphere
    rays.push_back({{5.0f, 5.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, false}); // misses everything
    return rays;
}

// An ASSERT failing here ends this helper but not its caller, so the remaining meshes are still
// compared.
void ExpectSameHits(const MeshShape& built, const MeshShape& read) {
    ASSERT_EQ(built.triangleCount(), read.triangleCount());
    int hits = 0;
    for (const Ray& ray : RayTable()) {
        MeshShape::RayHit a;
        MeshShape::RayHit b;
        const bool hitA = built.Raycast(ray.origin, ray.direction, 20.0f, ray.frontOnly, a);
        const bool hitB = read.Raycast(ray.origin, ray.direction, 20.0f, ray.frontOnly, b);
        ASSERT_EQ(hitA, hitB);
        if (hitA) {
            ++hits;
            // Triangle numbers must match exactly, because callers use them to look up data of the
            // source mesh, such as the texture coordinates below.
            EXPECT_EQ(a.triangle, b.triangle);
            EXPECT_FLOAT_EQ(a.distance, b.distance);
            EXPECT_EQ(built.TextureCoord(a.triangle, a.weights), read.TextureCoord(b.triangle, b.weights));
        }
    }
    EXPECT_GE(hits, 10); // the table is meant to hit the fixture, not only to miss it
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The stream-buffer iterators copy raw bytes without skipping whitespace. The braces still
    // choose the vector's range constructor, since an iterator does not convert to a byte.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ShapeFile, PrebuiltStructuresGiveTheSameRayHitsAsOnesBuiltAtLoad) {
    test_support::TempFolder folder;
    const std::vector<Mesh> meshes = FixtureMeshes();
    ASSERT_EQ(WriteShapeFile(folder / "model.shapes", meshes), "");

    // Capturing starts after the file is written, so the log holds messages from the loading
    // alone.
    test_support::LogCapture log;
    const auto read = LoadShapes(folder / "model.shapes", meshes);
    EXPECT_FALSE(log.Contains("built at load"));
    const std::vector<MeshShape> built = BuiltAtLoad(meshes);
    ASSERT_EQ(read.size(), meshes.size());
    // Comparing slot orders relies on the build being deterministic: the same mesh has to give the
    // same hierarchy in the writer and in BuiltAtLoad.
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        SCOPED_TRACE(meshes[i].name);
        // Read, not rebuilt: the very hierarchy the file holds.
        EXPECT_EQ(read[i]->bvh().slotOrder(), built[i].bvh().slotOrder());
        ExpectSameHits(built[i], *read[i]);
    }
}

TEST(ShapeFile, AMissingOrDamagedFileIsLoggedAndTheStructuresAreBuiltAtLoad) {
    const std::vector<Mesh> meshes = FixtureMeshes();
    const std::vector<std::uint8_t> sound = EncodeShapes(BuiltAtLoad(meshes), meshes);
    std::vector<Mesh> otherMeshes = meshes;
    // Moves one vertex and keeps all counts, so the mismatch can be noticed only from the content
    // of the triangles.
    otherMeshes[1].positions[4].x += 0.25f;
    const struct {
        const char* name;
        std::function<std::vector<std::uint8_t>()> bytes; // empty function: no file at all
        // Text that must appear in the log, so a file refused on other grounds than the intended
        // one fails the case.
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "is missing"},
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "not a collision file"},
        {"not ours", [] { return std::vector<std::uint8_t>(64, 'x'); }, "not a collision file"},
        {"cut short", [&] { return std::vector<std::uint8_t>(sound.begin(), sound.end() - 9); }, "checksum"},
        {"one byte changed",
         [&] {
             auto bytes = sound;
             // Flips a single bit in the middle of the data, leaving the length and the start of
             // the file as they were.
             bytes[bytes.size() / 2] ^= 0x40;
             return bytes;
         },
         "checksum"},
        {"another version",
         [&] {
             auto bytes = sound;
             const std::uint32_t version = kShapeFileVersion + 1;
             // The version sits 8 bytes into the file. Nothing else is adjusted, yet the version
             // must be the reason given, so it may not be masked by a checksum complaint. The copy
             // avoids a misaligned write.
             std::memcpy(bytes.data() + 8, &version, sizeof(version));
             return bytes;
         },
         "version"},
        {"made for other meshes", [&] { return EncodeShapes(BuiltAtLoad(otherMeshes), otherMeshes); },
         "other triangles"},
        {"made for fewer meshes",
         [&] {
             const std::vector<Mesh> one{meshes[0]};
             // This file is intact in itself, so the count of structures against meshes is what
             // gives it away.
             return EncodeShapes(BuiltAtLoad(one), one);
         },
         "1 structures for 2 meshes"},
    };
    const std::vector<MeshShape> built = BuiltAtLoad(meshes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file from another case can be picked up, least of all
        // by the one that expects none.
        test_support::TempFolder folder;
        if (c.bytes) {
            WriteBytes(folder / "model.shapes", c.bytes());
        }
        test_support::LogCapture log;
        const auto shapes = LoadShapes(folder / "model.shapes", meshes);
        EXPECT_TRUE(log.Contains("built at load"));
        EXPECT_TRUE(log.Contains(c.reason));
        ASSERT_EQ(shapes.size(), meshes.size());
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            // Whatever was wrong with the file, the shapes handed back must answer rays just like
            // the reference.
            ExpectSameHits(built[i], *shapes[i]);
        }
    }
}

TEST(ShapeFile, WrittenFileIsReadBackWhole) {
    test_support::TempFolder folder;
    const std::vector<Mesh> meshes = FixtureMeshes();
    ASSERT_EQ(WriteShapeFile(folder / "model.shapes", meshes), "");
    std::string why;
    // Decodes without the fallback of LoadShapes, so a file that cannot be read fails here instead
    // of being quietly replaced by a fresh build.
    const auto decoded = DecodeShapes(ReadBytes(folder / "model.shapes"), meshes, why);
    ASSERT_TRUE(decoded) << why;
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[1].nodes().size(), BuiltAtLoad(meshes)[1].bvh().nodes().size());
}

TEST(BvhParts, PartsThatDoNotMakeAWalkableTreeAreRefused) {
    const Mesh soup = testing::MakeTriangleSoup(40, 1.0f, 0.2f, 3u);
    const MeshShape shape(soup);
    const Bvh& good = shape.bvh();
    // The cases below treat node 0 as an inner node with children, which needs a tree of more than
    // one leaf.
    ASSERT_GT(good.nodes().size(), 2u);
    const std::size_t count = good.slotOrder().size();
    // The untouched parts must be accepted first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(Bvh::FromParts(good.nodes(), good.slotOrder(), count));

    const struct {
        const char* name;
        std::function<void(std::vector<Bvh::Node>&, std::vector<std::uint32_t>&)> damage;
    } cases[] = {
        {"a child before its parent", [](auto& nodes, auto&) { nodes[0].rightOrFirst = 0; }},
        {"a child past the nodes",
         [](auto& nodes, auto&) { nodes[0].rightOrFirst = static_cast<std::uint32_t>(nodes.size()); }},
        {"a leaf past the slots",
         [](auto& nodes, auto& slots) {
             // With 2 slots starting at the last one, the leaf reaches exactly one past the end.
             // Since children come after their parents, the last node is a leaf.
             nodes.back().rightOrFirst = static_cast<std::uint32_t>(slots.size()) - 1;
             nodes.back().count = 2;
         }},
        {"a slot twice", [](auto&, auto& slots) { slots[1] = slots[0]; }},
        {"a slot out of range",
         [](auto&, auto& slots) { slots[0] = static_cast<std::uint32_t>(slots.size()); }},
        {"no nodes", [](auto& nodes, auto&) { nodes.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies, so that the damage of one case does not carry over into the next.
        std::vector<Bvh::Node> nodes = good.nodes();
        std::vector<std::uint32_t> slots = good.slotOrder();
        c.damage(nodes, slots);
        EXPECT_FALSE(Bvh::FromParts(nodes, slots, count));
    }
}

} // namespace
} // namespace engine
