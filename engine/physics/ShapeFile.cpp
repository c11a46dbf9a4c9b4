/*
 * Saves the collision hierarchies of meshes as bytes and restores them without a rebuild. On the
 * writing side the shapes are built from the meshes, EncodeShapes lays out a header and one record
 * per mesh, and the bytes go to disk. On the loading side DecodeShapes checks header, checksum,
 * fingerprints and structure in that order, and one failure rejects the whole file, after which
 * LoadShapes builds every shape from its mesh. Encoder and decoder share no layout description, so
 * their field order must change together, along with kShapeFileVersion.
 */
#include "engine/physics/ShapeFile.hpp"

#include "engine/core/Log.hpp"

#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <type_traits>

namespace engine {
namespace {

// Single characters, so no terminating zero is counted: the header is 8 + 4 + 4 + 8 = 24 bytes.
constexpr char kMagic[8] = {'S', 'P', 'Z', 'S', 'H', 'A', 'P', 'E'};
// Magic, version, mesh count, checksum of what follows.
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 4 + 4 + 8;

// A running hash: adding two pieces in turn gives the same value as adding them joined. Both the
// checksum and the fingerprints stored in files come from it, so changing it makes existing files
// unreadable.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            value = (value ^ p[i]) * 1099511628211ull;
        }
    }
};

// Which mesh a structure was built for: its triangles and corners.
std::uint64_t Fingerprint(const Mesh& mesh) {
    // The counts go in first, widened to 64 bits so that the width of size_t does not alter the
    // hash. Positions and indices count in their stored order, so reordering vertices gives
    // another fingerprint, while renaming the mesh does not.
    Fnv hash;
    const std::uint64_t counts[2] = {mesh.positions.size(), mesh.indices.size()};
    hash.Add(counts, sizeof(counts));
    hash.Add(mesh.positions.data(), mesh.positions.size() * sizeof(Vec3));
    hash.Add(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    return hash.value;
}

// The value's bytes go in with one copy of exactly sizeof(T) into room made
// for them first, a size the optimiser can check against both ends.
template <typename T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Reads forward through the bytes; any read past the end fails and sticks.
struct Reader {
    std::span<const std::uint8_t> bytes;
    // Never passes bytes.size(), which keeps the subtractions below from wrapping around.
    std::size_t at = 0;
    bool failed = false;

    template <typename T>
    T Get() {
        T value{};
        // With 10 bytes and `at` at 8, a 4-byte read finds 2 left: it returns a zero value, leaves
        // `at` alone, and every later read fails too. Callers can therefore read several fields
        // and test `failed` once.
        if (failed || bytes.size() - at < sizeof(T)) {
            failed = true;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    template <typename T>
    bool GetArray(std::vector<T>& out, std::uint32_t count) {
        // Dividing avoids an overflow in count * sizeof(T). With 10 bytes left and 4-byte
        // elements, 10 / 4 = 2, so a count of 3 is refused before anything is allocated.
        if (failed || (bytes.size() - at) / sizeof(T) < count) {
            failed = true;
            return false;
        }
        out.resize(count);
        std::memcpy(out.data(), bytes.data() + at, count * sizeof(T));
        at += count * sizeof(T);
        return true;
    }
};

} // namespace

std::vector<std::uint8_t> EncodeShapes(std::span<const MeshShape> shapes, std::span<const Mesh> meshes) {
    std::vector<std::uint8_t> body;
    for (std::size_t i = 0; i < shapes.size() && i < meshes.size(); ++i) {
        const Bvh& bvh = shapes[i].bvh();
        Put(body, Fingerprint(meshes[i]));
        Put(body, static_cast<std::uint32_t>(bvh.nodes().size()));
        Put(body, static_cast<std::uint32_t>(bvh.slotOrder().size()));
        // Written member by member, so padding inside Node never reaches the file.
        for (const Bvh::Node& node : bvh.nodes()) {
            Put(body, node.box.min);
            Put(body, node.box.max);
            Put(body, node.rightOrFirst);
            Put(body, node.count);
        }
        for (const std::uint32_t slot : bvh.slotOrder()) {
            Put(body, slot);
        }
    }
    // Covers the records only; the header's own fields are each compared separately when decoding.
    Fnv checksum;
    checksum.Add(body.data(), body.size());
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    Put(out, kShapeFileVersion);
    Put(out, static_cast<std::uint32_t>(std::min(shapes.size(), meshes.size())));
    Put(out, checksum.value);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::vector<Bvh>> DecodeShapes(std::span<const std::uint8_t> bytes,
                                             std::span<const Mesh> meshes, std::string& why) {
    // The length test comes first, so neither the comparison nor the three header reads can run
    // past the end.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        why = "not a collision file";
        return std::nullopt;
    }
    Reader reader{bytes, sizeof(kMagic)};
    const auto version = reader.Get<std::uint32_t>();
    const auto count = reader.Get<std::uint32_t>();
    const auto checksum = reader.Get<std::uint64_t>();
    // Tested before count and checksum, so a file of another version is reported as such, whatever
    // the rest holds.
    if (version != kShapeFileVersion) {
        why = fmt::format("version {}, this game reads {}", version, kShapeFileVersion);
        return std::nullopt;
    }
    if (count != meshes.size()) {
        why = fmt::format("{} structures for {} meshes", count, meshes.size());
        return std::nullopt;
    }
    Fnv body;
    body.Add(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
    if (body.value != checksum) {
        why = "damaged (checksum)";
        return std::nullopt;
    }
    std::vector<Bvh> result;
    for (const Mesh& mesh : meshes) {
        const auto fingerprint = reader.Get<std::uint64_t>();
        const auto nodeCount = reader.Get<std::uint32_t>();
        const auto slotCount = reader.Get<std::uint32_t>();
        // After a failed read the fingerprint may be a mere zero; skipping the comparison then
        // lets the file be reported as cut short instead of blaming the mesh.
        if (!reader.failed && fingerprint != Fingerprint(mesh)) {
            why = fmt::format("made for other triangles than mesh '{}'", mesh.name);
            return std::nullopt;
        }
        // nodeCount comes from the file, so it is capped before allocating. A node takes more than
        // one byte, so an honest count never reaches the cap; a claim of four billion in a
        // 1000-byte file makes 1000 nodes and is rejected below.
        std::vector<Bvh::Node> nodes(reader.failed ? 0 : std::min<std::size_t>(nodeCount, bytes.size()));
        for (Bvh::Node& node : nodes) {
            node.box.min = reader.Get<Vec3>();
            node.box.max = reader.Get<Vec3>();
            node.rightOrFirst = reader.Get<std::uint32_t>();
            node.count = reader.Get<std::uint32_t>();
        }
        std::vector<std::uint32_t> slots;
        reader.GetArray(slots, slotCount);
        if (reader.failed || nodes.size() != nodeCount) {
            why = "cut short";
            return std::nullopt;
        }
        std::optional<Bvh> bvh = Bvh::FromParts(std::move(nodes), std::move(slots), slotCount);
        if (!bvh) {
            why = fmt::format("the structure of mesh '{}' does not hold together", mesh.name);
            return std::nullopt;
        }
        result.push_back(std::move(*bvh));
    }
    // Extra bytes that were included in the checksum are caught only here. With no meshes, a bare
    // 24-byte header passes and gives an empty list, which is a success.
    if (reader.at != bytes.size()) {
        why = "bytes past the last structure";
        return std::nullopt;
    }
    return result;
}

std::string WriteShapeFile(const std::filesystem::path& file, std::span<const Mesh> meshes) {
    std::vector<MeshShape> shapes;
    shapes.reserve(meshes.size());
    for (const Mesh& mesh : meshes) {
        shapes.emplace_back(mesh);
    }
    const std::vector<std::uint8_t> bytes = EncodeShapes(shapes, meshes);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state and the write does nothing, so this one
    // test reports it too.
    return out ? std::string{} : "cannot write " + file.string();
}

std::vector<std::shared_ptr<const MeshShape>> LoadShapes(const std::filesystem::path& file,
                                                         std::span<const Mesh> meshes) {
    std::optional<std::vector<Bvh>> prebuilt;
    if (std::ifstream in{file, std::ios::binary}) {
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        std::string why;
        prebuilt = DecodeShapes(bytes, meshes, why);
        if (!prebuilt) {
            Log::Warning("Collision file {}: {}; the structures are built at load", file.string(), why);
        }
    } else {
        Log::Info("Collision file {} is missing; the structures are built at load", file.string());
    }
    std::vector<std::shared_ptr<const MeshShape>> shapes;
    shapes.reserve(meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        // DecodeShapes accepts only as many structures as there are meshes, so the index fits, and
        // each hierarchy is moved out just once.
        shapes.push_back(prebuilt ? std::make_shared<const MeshShape>(meshes[i], std::move((*prebuilt)[i]))
                                  : std::make_shared<const MeshShape>(meshes[i]));
    }
    return shapes;
}

} // namespace engine
