/*
 * Turns collider triangles and off-mesh links into a tiled Detour mesh with a query object over
 * it. buildNavMesh lays a grid of square tiles over the ground, has a TileBuilder run Recast's
 * pipeline for each tile and adds the results to one dtNavMesh, skipping tiles without polygons. A
 * failure in a tile ends the build with that tile's status. startNavMesh comes first and
 * finishNavMesh last; the mesh cache calls the same two for a mesh it has loaded. Connection ids
 * and out.links both follow the order of the input's links, which ties them together.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/nav/OffMeshLink.h"
#include "platform/nav/RecastContext.h"

namespace stin {

namespace {

// Cells of a fifth of a metre for the default agent; tiles of 64 cells keep each tile's vertex count far
// below Detour's limit and let large levels build without one huge height field.
constexpr int kTileCells = 64;
// Size of the query's node pool. A path search that uses it up ends with the best partial path so
// far, so a smaller number shortens the reach of long searches.
constexpr int kMaxNodes = 2048;
constexpr int kMaxTiles = 1 << 14;
// The one polygon flag in use: build() sets it on walkable polygons, linkArrays() on connections,
// and finishNavMesh() makes the filter accept it. The filter rejects a polygon whose flags are 0.
constexpr unsigned short kWalkFlag = 1;

// The free function is a template argument, so the deleter has no state, and each early return in
// build() frees the Recast objects made so far.
template <class T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RcPtr = std::unique_ptr<T, RcDeleter<T, Free>>;

// Parallel arrays in the form Detour reads: link i has six floats in vertices and one entry in
// each other array. Tile parameters point into them, so they must stay alive and unchanged while
// tiles are built.
struct Links {
    std::vector<float> vertices, radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, directions;
    std::vector<unsigned int> ids;
};

Links linkArrays(const NavInput& input, const NavConfig& config) {
    Links l;
    for (std::size_t i = 0; i < input.links.size(); ++i) {
        const NavInput::Link& k = input.links[i];
        l.vertices.insert(l.vertices.end(), {k.start.x, k.start.y, k.start.z, k.end.x, k.end.y, k.end.z});
        // How far an end point may lie from the mesh and still be joined to it: 0.8 m for a 0.4 m
        // agent.
        l.radii.push_back(config.agentRadius * 2.0f);
        l.flags.push_back(kWalkFlag);
        l.areas.push_back(RC_WALKABLE_AREA);
        l.directions.push_back(k.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // startNavMesh pushes the components in the same order, so this index finds the link again
        // in NavMeshData::links.
        l.ids.push_back(static_cast<unsigned int>(i));
    }
    return l;
}

// Holds what is the same for every tile, the Recast settings and a walkable mark per triangle, so
// that build() only does a tile's own work. It keeps references to the input and the links; both
// must outlive it.
class TileBuilder {
public:
    TileBuilder(const NavInput& input, const NavConfig& config, const Links& links)
        : m_input(input), m_links(links) {
        // The default radius of 0.4 m gives cells 0.2 m wide and 0.05 m high, and tiles of 64 *
        // 0.2 = 12.8 m. The lower bound keeps a tiny radius from multiplying cells and tiles
        // without limit.
        const float cs = std::max(0.05f, config.agentRadius * 0.5f);
        // Fine heights: agents stand on the mesh's surface, which lies up to a cell above the ground.
        const float ch = cs * 0.25f;
        m_cfg.cs = cs;
        m_cfg.ch = ch;
        m_cfg.walkableSlopeAngle = config.maxSlope;
        // Height and radius round up and climb rounds down, so rounding errs against the agent.
        // The defaults give 2.0 / 0.05 = 40 cells of height, 0.4 / 0.05 = 8 of climb and 0.4 / 0.2
        // = 2 of radius.
        m_cfg.walkableHeight = static_cast<int>(std::ceil(config.agentHeight / ch));
        m_cfg.walkableClimb = static_cast<int>(std::floor(config.stepHeight / ch));
        m_cfg.walkableRadius = static_cast<int>(std::ceil(config.agentRadius / cs));
        m_cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
        m_cfg.maxSimplificationError = 1.3f;
        m_cfg.minRegionArea = 8 * 8;
        m_cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        m_cfg.tileSize = kTileCells;
        // A rim of the neighbours' ground, wider than the erosion radius, so that a tile's edge is
        // not eroded as if it were a wall. By default it is 2 + 3 = 5 cells, and the field 64 + 10
        // = 74 cells wide.
        m_cfg.borderSize = m_cfg.walkableRadius + 3;
        m_cfg.width = m_cfg.height = kTileCells + m_cfg.borderSize * 2;
        m_cfg.detailSampleDist = cs * 6.0f;
        m_cfg.detailSampleMaxError = ch;
        m_config = config;

        // Recast marks a face walkable by its up side, as our own faces are wound.
        const float minUp = std::cos(config.maxSlope * Mathf::Deg2Rad);
        m_areas.resize(static_cast<std::size_t>(input.triangleCount()), RC_NULL_AREA);
        for (int t = 0; t < input.triangleCount(); ++t) {
            // An unmarked triangle is still rasterized by build(), as an obstacle.
            if (!input.walkableLayer[static_cast<std::size_t>(t)]) continue;
            Vector3 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
            Vector3 n = Vector3::cross(b - a, c - a).normalized();
            if (n.y > minUp) m_areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
        }
    }

    float tileWorldSize() const { return kTileCells * m_cfg.cs; }
    float cellHeight() const { return m_cfg.ch; }

    // Builds one tile's data (null when it has no polygons, or on a failure with `status` set).
    unsigned char* build(int tx, int tz, const Vector3& origin, float minY, float maxY, int& size, Status& status) {
        size = 0;
        rcConfig cfg = m_cfg;
        // With the defaults and an origin of 0, tile 1 covers 12.8 to 25.6 m and its padded box
        // 11.8 to 26.6 m.
        const float tw = tileWorldSize(), pad = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = origin.x + static_cast<float>(tx) * tw - pad;
        cfg.bmin[1] = minY;
        cfg.bmin[2] = origin.z + static_cast<float>(tz) * tw - pad;
        cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * tw + pad;
        cfg.bmax[1] = maxY;
        cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * tw + pad;

        std::vector<int> tris;
        std::vector<unsigned char> areas;
        for (int t = 0; t < m_input.triangleCount(); ++t) {
            Vector3 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
            // Only x and z are compared, so a tile takes in ground at all heights. The areas grow
            // in step with tris, one entry for every three indices.
            if (std::max({a.x, b.x, c.x}) < cfg.bmin[0] || std::min({a.x, b.x, c.x}) > cfg.bmax[0] ||
                std::max({a.z, b.z, c.z}) < cfg.bmin[2] || std::min({a.z, b.z, c.z}) > cfg.bmax[2])
                continue;
            for (int k = 0; k < 3; ++k) tris.push_back(m_input.triangles[static_cast<std::size_t>(t * 3 + k)]);
            areas.push_back(m_areas[static_cast<std::size_t>(t)]);
        }
        if (tris.empty()) return nullptr;

        RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&m_ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return fail(status, "could not make a height field");
        const int nverts = static_cast<int>(m_input.vertices.size() / 3);
        if (!rcRasterizeTriangles(&m_ctx, m_input.vertices.data(), nverts, tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
            return fail(status, "could not rasterize the colliders");
        // The order matters: low steps on walkable ground become walkable first, then the other
        // two filters take away ledges and spots with too little headroom, including those the
        // first has just added.
        rcFilterLowHangingWalkableObstacles(&m_ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&m_ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&m_ctx, cfg.walkableHeight, *solid);

        RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&m_ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return fail(status, "could not compact the height field");
        solid.reset();
        // Pulls the walkable area in by the agent's radius, so that the mesh bounds where its
        // centre may go. The regions are made from what is left, so this comes before them.
        if (!rcErodeWalkableArea(&m_ctx, cfg.walkableRadius, *chf)) return fail(status, "could not erode");
        // Layer regions: no overlapping regions where walkable surfaces lie above one another (a ramp over
        // the ground), which the watershed partition reports and leaves for the contours to trip over.
        if (!rcBuildLayerRegions(&m_ctx, *chf, cfg.borderSize, cfg.minRegionArea))
            return fail(status, "could not build regions");

        RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&m_ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return fail(status, "could not trace contours");
        if (contours->nconts == 0) return nullptr;
        RcPtr<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
        if (!poly || !rcBuildPolyMesh(&m_ctx, *contours, cfg.maxVertsPerPoly, *poly))
            return fail(status, "could not build polygons");
        RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!detail ||
            !rcBuildPolyMeshDetail(&m_ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
            return fail(status, "could not build the detail mesh");
        if (poly->npolys == 0) return nullptr;
        // Vertex indices are 16 bits wide, and 0xffff marks an unused corner of a polygon.
        if (poly->nverts >= 0xffff) return fail(status, "a tile has too many vertices");
        for (int i = 0; i < poly->npolys; ++i)
            poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

        dtNavMeshCreateParams p{};
        p.verts = poly->verts;
        p.vertCount = poly->nverts;
        p.polys = poly->polys;
        p.polyAreas = poly->areas;
        p.polyFlags = poly->flags;
        p.polyCount = poly->npolys;
        p.nvp = poly->nvp;
        p.detailMeshes = detail->meshes;
        p.detailVerts = detail->verts;
        p.detailVertsCount = detail->nverts;
        p.detailTris = detail->tris;
        p.detailTriCount = detail->ntris;
        // Each tile is offered all the links; Detour stores a connection in the tile where its
        // start lies.
        p.offMeshConVerts = m_links.vertices.data();
        p.offMeshConRad = m_links.radii.data();
        p.offMeshConFlags = m_links.flags.data();
        p.offMeshConAreas = m_links.areas.data();
        p.offMeshConDir = m_links.directions.data();
        p.offMeshConUserID = m_links.ids.data();
        p.offMeshConCount = static_cast<int>(m_links.ids.size());
        // In metres here, where rcConfig holds the same three as cell counts.
        p.walkableHeight = m_config.agentHeight;
        p.walkableRadius = m_config.agentRadius;
        p.walkableClimb = m_config.stepHeight;
        p.tileX = tx;
        p.tileY = tz;
        // Taken from the polygon mesh, not from cfg: the contour step has taken the border off, so
        // neighbouring tiles meet edge to edge.
        rcVcopy(p.bmin, poly->bmin);
        rcVcopy(p.bmax, poly->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        if (!dtCreateNavMeshData(&p, &data, &size)) return fail(status, "Detour refused a tile");
        m_polygons += poly->npolys;
        return data;
    }

    int polygons() const { return m_polygons; }

private:
    Vector3 vertex(int t, int k) const {
        const float* v = &m_input.vertices[static_cast<std::size_t>(m_input.triangles[static_cast<std::size_t>(t * 3 + k)]) * 3];
        return {v[0], v[1], v[2]};
    }
    // Sets the status and gives build() its null result in one expression. A tile without polygons
    // returns null too, so a caller must look at the status before the data.
    static unsigned char* fail(Status& status, const char* why) {
        status = Status::fail(std::string("the navigation mesh ") + why);
        return nullptr;
    }

    const NavInput& m_input;
    const Links& m_links;
    NavConfig m_config;
    rcConfig m_cfg{};
    std::vector<unsigned char> m_areas;
    RecastContext m_ctx;
    int m_polygons = 0;
};

// The smallest power of two not below v: 600 gives 1024, and 1 gives 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down: 1000 gives 9, 1024 gives 10.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while ((1u << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

void startNavMesh(const NavInput& input, const NavConfig& config, NavMeshData& out) {
    out.config = config;
    out.links.clear();
    for (const NavInput::Link& l : input.links) out.links.push_back(l.component);
    out.polygonCount = 0;
}

// The query keeps a raw pointer to the mesh, which stays valid as ownership moves into `out`. On a
// failure `out` keeps the mesh and query it had, and the mesh passed in is freed.
Status finishNavMesh(decltype(NavMeshData::mesh) mesh, int polygons, NavMeshData& out) {
    decltype(out.query) query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes)))
        return Status::fail("the navigation mesh query could not be set up");
    out.mesh = std::move(mesh);
    out.query = std::move(query);
    out.polygonCount = polygons;
    out.filter.setIncludeFlags(kWalkFlag);
    return Status::success();
}

Status buildNavMesh(const NavInput& input, const NavConfig& config, NavMeshData& out) {
    startNavMesh(input, config, out);
    // Without ground, out.mesh and out.query stay as they came.
    if (!input.hasGround) return Status::success();

    Links links = linkArrays(input, config);
    TileBuilder builder(input, config, links);
    const Vector3 lo = input.ground.min(), hi = input.ground.max();
    const float tw = builder.tileWorldSize();
    // In doubles: ground from -3.4e38 to 3.4e38 spans more than a float holds.
    const double sizeX = double(hi.x) - double(lo.x), sizeZ = double(hi.z) - double(lo.z);
    if (!std::isfinite(sizeX) || !std::isfinite(sizeZ)) return Status::fail("the walkable ground spans more than 3.4e38 m, more than one navigation mesh holds");
    // 32-bit polygon references: tile bits and polygon bits share 22 bits, at most 14 for tiles.
    const double spanX = std::ceil(sizeX / tw), spanZ = std::ceil(sizeZ / tw);
    // Compared in doubles, before the casts to int below, which a huge span would overflow. Ground
    // of no width still counts as one tile.
    if (std::max(spanX, 1.0) * std::max(spanZ, 1.0) > kMaxTiles) {
        auto metres = [](double v) {
            char text[32];
            // Whole metres below a billion, then two digits and an exponent: 3e38 written out
            // would not fit the buffer.
            std::snprintf(text, sizeof text, v < 1e9 ? "%.0f" : "%.2g", v);
            return std::string(text);
        };
        // 12.8 becomes 128 and prints as "12.8", where to_string would give "12.800000".
        const long long tenths = std::llround(tw * 10.0f);
        return Status::fail("the walkable ground spans " + metres(sizeX) + " by " + metres(sizeZ) +
                            " m, more than one navigation mesh holds (" + std::to_string(kMaxTiles) + " tiles of " +
                            std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " m)");
    }
    const int tilesX = std::max(1, static_cast<int>(spanX)), tilesZ = std::max(1, static_cast<int>(spanZ));
    // Ground of 100 by 60 m with 12.8 m tiles needs 8 by 5 = 40 tiles, rounded up to 64: 6 bits
    // for tiles, which leaves 16 bits, or 65536 polygons per tile. The other 10 bits of a
    // reference are the least Detour accepts for its salt.
    const unsigned tileBits = ilog2(nextPow2(static_cast<unsigned>(tilesX * tilesZ)));

    dtNavMeshParams params{};
    params.orig[0] = lo.x;
    params.orig[1] = lo.y;
    params.orig[2] = lo.z;
    params.tileWidth = params.tileHeight = tw;
    params.maxTiles = static_cast<int>(1u << tileBits);
    params.maxPolys = static_cast<int>(1u << (22u - tileBits));
    decltype(out.mesh) mesh(dtAllocNavMesh(), dtFreeNavMesh);
    if (!mesh || dtStatusFailed(mesh->init(&params))) return Status::fail("the navigation mesh could not be set up");

    // Half a cell below the lowest ground: surfaces at whole cell heights then round up by half a cell,
    // not by a whole one when a float lands a hair above the boundary. Room above the highest ground
    // keeps agents standing on it, and what hangs over them, inside the tiles' bounds.
    const float minY = lo.y - builder.cellHeight() * 0.5f, maxY = hi.y + config.agentHeight;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            Status status;
            int size = 0;
            unsigned char* data = builder.build(tx, tz, lo, minY, maxY, size, status);
            if (!status) return status;
            if (!data) continue;
            // The mesh owns the data only once addTile succeeds; until then it must be freed here.
            // Tiles fill the mesh's slots in this loop's order, without gaps for skipped ones.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                return Status::fail("Detour refused a tile of the navigation mesh");
            }
        }
    }
    return finishNavMesh(std::move(mesh), builder.polygons(), out);
}

}  // namespace stin
