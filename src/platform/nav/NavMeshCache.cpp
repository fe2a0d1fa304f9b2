/*
 * Saves a built navigation mesh as one flat record and makes it into a live mesh again.
 * cachedNavMesh hashes the input, asks the disk cache for a record with that key and has load()
 * rebuild the mesh from it; when either step fails it builds the mesh and stores what payloadOf()
 * writes. payloadOf() and load() must agree field by field, and a change to their layout needs a
 * new kPayloadRevision.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cstring>
#include <vector>

#include "platform/core/ByteStream.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Hash64.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/nav/NavMeshBuilder.h"

namespace stin {

namespace {

// Goes up with a change to the layout of the payload below.
constexpr std::uint32_t kPayloadRevision = 1;

// Covers what the builder reads, so a new setting that shapes the mesh must be added here.
// destinationRange is left out because the build does not use it, and the layer mask because its
// effect is in walkableLayer. Both still reach a loaded mesh through startNavMesh.
std::uint64_t keyOf(const NavInput& in, const NavConfig& c) {
    Hash64 h;
    h.add(kPayloadRevision).add(kNavBuildRevision);
    // Detour's tiles are its own structs in this machine's byte order.
    h.add(DT_NAVMESH_VERSION).add(sizeof(dtPolyRef)).add(sizeof(dtPoly)).add(sizeof(dtMeshHeader)).add(std::uint32_t{0x01020304});
    h.add(c.agentRadius).add(c.agentHeight).add(c.stepHeight).add(c.maxSlope);
    // Each length goes in before its data, so that values moving from one array to the next cannot
    // give the same sequence.
    h.add(static_cast<std::uint64_t>(in.vertices.size())).add(in.vertices.data(), in.vertices.size() * sizeof(float));
    h.add(static_cast<std::uint64_t>(in.triangles.size())).add(in.triangles.data(), in.triangles.size() * sizeof(int));
    std::vector<unsigned char> walkable(in.walkableLayer.begin(), in.walkableLayer.end());
    h.add(walkable.data(), walkable.size());
    h.add(static_cast<std::uint64_t>(in.links.size()));
    for (const NavInput::Link& l : in.links)
        h.add(l.start.x).add(l.start.y).add(l.start.z).add(l.end.x).add(l.end.y).add(l.end.z).add(l.biDirectional);
    return h.value();
}

std::vector<unsigned char> payloadOf(const NavMeshData& data) {
    const dtNavMesh& mesh = *data.mesh;
    const dtNavMeshParams& p = *mesh.getParams();
    // In index order, which is the order the build added them in: read back the same way they get the
    // same references, so a loaded mesh answers queries exactly as the built one.
    std::vector<const dtMeshTile*> tiles;
    std::size_t tileBytes = 0;
    // A slot without a header holds no tile; the mesh has such slots because its tile count was
    // rounded up to a power of two.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->dataSize > 0) {
            tiles.push_back(t);
            tileBytes += sizeof(std::uint32_t) + static_cast<std::size_t>(t->dataSize);
        }
    ByteWriter out;
    // One allocation for the whole record (the tiles are most of it).
    out.reserve(5 * sizeof(float) + 3 * sizeof(int) + sizeof(std::uint32_t) + tileBytes);
    // The record is five floats, three ints and the tile count, 36 bytes in all, then each tile as
    // its size and its bytes.
    for (float v : {p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight}) out.put(v);
    out.put(p.maxTiles);
    out.put(p.maxPolys);
    out.put(data.polygonCount);
    out.put(static_cast<std::uint32_t>(tiles.size()));
    for (const dtMeshTile* t : tiles) {
        out.put(static_cast<std::uint32_t>(t->dataSize));
        out.bytes(t->data, static_cast<std::size_t>(t->dataSize));
    }
    return out.data();
}

// Detour trusts a tile's header to lay out the rest of its data; one whose counts do not add up to
// its size would have it read past the end.
bool wholeTile(const unsigned char* data, std::size_t size) {
    dtMeshHeader h;
    if (size < sizeof h) return false;
    // Copied out because the bytes need not be aligned for the struct.
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const long long counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                                h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    // Bounds each count so that the products and their sum below stay far inside 64 bits.
    for (long long n : counts)
        if (n < 0 || n > (1 << 24)) return false;
    // Detour pads each section to four bytes: 13 becomes 16, and 12 stays 12.
    auto align = [](long long bytes) { return (bytes + 3) & ~3ll; };
    const long long expected = align(sizeof(dtMeshHeader)) + align(12ll * h.vertCount) + align(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
                               align(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount) +
                               align(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                               align(12ll * h.detailVertCount) + align(4ll * h.detailTriCount) +
                               align(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount) +
                               align(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return expected == static_cast<long long>(size) && h.offMeshBase >= 0 && h.offMeshBase <= h.polyCount;
}

bool load(const std::vector<unsigned char>& payload, const NavInput& input, const NavConfig& config, NavMeshData& out) {
    ByteReader in(payload);
    dtNavMeshParams p{};
    for (float* v : {&p.orig[0], &p.orig[1], &p.orig[2], &p.tileWidth, &p.tileHeight}) in.get(*v);
    int polygons = 0;
    std::uint32_t tiles = 0;
    in.get(p.maxTiles);
    in.get(p.maxPolys);
    in.get(polygons);
    // init() allocates by maxTiles, so the number is bounded before the call. Each stored tile
    // takes one slot, so there cannot be more tiles than slots.
    if (!in.count(tiles, 4) || p.maxTiles <= 0 || p.maxTiles > (1 << 22) || tiles > static_cast<std::uint32_t>(p.maxTiles))
        return false;
    decltype(out.mesh) mesh(dtAllocNavMesh(), dtFreeNavMesh);
    if (!mesh || dtStatusFailed(mesh->init(&p))) return false;
    std::vector<unsigned char> tile;
    for (std::uint32_t i = 0; i < tiles; ++i) {
        std::uint32_t size = 0;
        if (!in.count(size, 1)) return false;
        tile.resize(size);
        if (!in.bytes(tile.data(), size) || !wholeTile(tile.data(), size)) return false;
        // The mesh will release this block with dtFree, so it must come from dtAlloc; the vector's
        // own memory is reused for the next tile.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, tile.data(), size);
        // A refused tile still belongs to this function.
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    if (!in.atEnd()) return false;
    // `out` is first touched here, after the whole record has been read, so a bad record leaves it
    // as it was.
    startNavMesh(input, config, out);
    return static_cast<bool>(finishNavMesh(std::move(mesh), polygons, out));
}

}  // namespace

Status cachedNavMesh(std::string_view scene, const NavInput& input, const NavConfig& config, NavMeshData& out) {
    // The scene's name is the cache name, so a scene without one has no place there. Without
    // ground the build makes no mesh, and payloadOf() needs one.
    if (scene.empty() || !input.hasGround) return buildNavMesh(input, config, out);
    const std::string name = "navmesh-" + std::string(scene);
    const std::string what = "Navigation mesh of scene " + quote(scene);
    const std::uint64_t key = keyOf(input, config);
    std::vector<unsigned char> payload;
    if (DiskCache::read(name, key, what, payload)) {
        // A record that does not load is not an error for the caller: the build below starts `out`
        // afresh and stores a new copy.
        if (load(payload, input, config, out)) return Status::success();
        Log::warning(what + ": the cached copy in " + quote(DiskCache::fileOf(name)) + " does not hold a whole mesh; made again");
    }
    Status s = buildNavMesh(input, config, out);
    // Only a successful build is stored, so a failing scene is tried again, and its reason
    // reported, each time.
    if (s) DiskCache::write(name, key, payloadOf(out));
    return s;
}

}  // namespace stin
