/*
 * Turns a world's colliders into one list of world-space triangles, and its off-mesh links into
 * pairs of end points, as the input for building a navigation mesh. collectNavInput walks the
 * active objects and hands each solid collider without a body to addCollider, which breaks it into
 * triangles by shape. They all end in NavInput::addTriangle, which drops those with bad
 * coordinates and grows the ground box. Boxes and round shapes are rewound to face outward, since
 * a face's winding tells which side is up; mesh colliders keep the order of their indices.
 */
#include "platform/nav/NavInput.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace stin {

namespace {

// Round shapes become this many sides around and this many rings per half sphere: enough for a mesh
// whose cells are a fifth of a metre.
constexpr int kSides = 12;
constexpr int kRings = 3;

void addBox(NavInput& in, const BoxCollider& box, bool walkable) {
    const Transform& t = box.transform();
    Vector3 h = box.size() * 0.5f, c = box.center();
    Vector3 p[8];
    // The bits of i choose the corner: bit 0 for +x, bit 1 for +y, bit 2 for +z. Corner 5 is thus
    // +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = t.transformPoint(c + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Each row goes round its face, so entries 0 and 2 are diagonal corners. {2, 3, 7, 6} all have
    // bit 1 set, which makes it the +y face.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    Vector3 centre = t.transformPoint(c);
    for (const auto& f : kFaces) {
        Vector3 a = p[f[0]], b = p[f[1]], cc = p[f[2]], d = p[f[3]];
        // Wound outward whatever the scale's signs: the up side of a top face must point up.
        Vector3 n = Vector3::cross(b - a, cc - a);
        // Swapping b and d turns the winding round but keeps a-cc as the diagonal that both
        // triangles share.
        if (Vector3::dot(n, (a + cc) * 0.5f - centre) < 0.0f) std::swap(b, d);
        in.addTriangle(a, b, cc, walkable);
        in.addTriangle(a, cc, d, walkable);
    }
}

// A capsule from `base` to `base + axis * length` (length 0: a sphere), wound outward.
void addCapsule(NavInput& in, const Vector3& base, const Vector3& axis, float length, float radius, bool walkable) {
    // The axis must have unit length. A nearly vertical one is crossed with right instead of up,
    // as the cross product with a parallel vector is zero and has no direction to normalize.
    Vector3 u = std::fabs(axis.y) < 0.9f ? Vector3::cross(axis, Vector3::up()).normalized()
                                          : Vector3::cross(axis, Vector3::right()).normalized();
    Vector3 v = Vector3::cross(axis, u);
    std::vector<std::vector<Vector3>> rings;
    auto ring = [&](const Vector3& centre, float r) {
        std::vector<Vector3> pts;
        for (int s = 0; s < kSides; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSides;
            pts.push_back(centre + (u * std::cos(a) + v * std::sin(a)) * r);
        }
        rings.push_back(std::move(pts));
    };
    // The angle is measured from the pole: 22.5, 45 and 67.5 degrees for k = 1 to 3. With radius
    // 1, ring 2 lies 0.707 below the base and is 0.707 wide. The pole and the full-radius ring are
    // added apart.
    for (int k = 1; k <= kRings; ++k) {
        float a = Mathf::PI * 0.5f * static_cast<float>(k) / (kRings + 1);
        ring(base - axis * (radius * std::cos(a)), radius * std::sin(a));
    }
    ring(base, radius);
    ring(base + axis * length, radius);
    // Counts down so that the rings stay in order from bottom to top; the bands below join each
    // ring to the next in the list.
    for (int k = kRings; k >= 1; --k) {
        float a = Mathf::PI * 0.5f * static_cast<float>(k) / (kRings + 1);
        ring(base + axis * (length + radius * std::cos(a)), radius * std::sin(a));
    }
    Vector3 centre = base + axis * (length * 0.5f);
    // The shape is convex, so the direction from its centre to a face's middle tells which way is
    // out, and the order of corners passed in does not matter.
    auto tri = [&](Vector3 a, Vector3 b, Vector3 c) {
        if (Vector3::dot(Vector3::cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0.0f) std::swap(b, c);
        in.addTriangle(a, b, c, walkable);
    };
    Vector3 bottom = base - axis * radius, top = base + axis * (length + radius);
    // Each side gives one triangle at either pole and two in each of the 7 gaps between the 8
    // rings: 16 a side, 192 in all. For a sphere the two middle rings coincide and the band
    // between them has no area.
    for (int s = 0; s < kSides; ++s) {
        int n = (s + 1) % kSides;
        tri(bottom, rings.front()[s], rings.front()[n]);
        tri(top, rings.back()[s], rings.back()[n]);
        for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
            tri(rings[r][s], rings[r + 1][s], rings[r + 1][n]);
            tri(rings[r][s], rings[r + 1][n], rings[r][n]);
        }
    }
}

// The casts rest on shape() naming the collider's real type.
void addCollider(NavInput& in, const Collider& c, bool walkable) {
    const Transform& t = c.transform();
    switch (c.shape()) {
        case Collider::Shape::Box: addBox(in, static_cast<const BoxCollider&>(c), walkable); break;
        case Collider::Shape::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(c);
            addCapsule(in, t.transformPoint(s.center()), Vector3::up(), 0.0f, s.scaledRadius(t.lossyScale()), walkable);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            float radius = 0, halfLength = 0;
            cap.scaled(t.lossyScale(), radius, halfLength);
            // Direction 0 is the local x axis, 1 is y and anything else z. The axis takes only the
            // rotation, since scaled() has already put the scale into the radius and half length.
            Vector3 local = cap.direction() == 0 ? Vector3::right() : cap.direction() == 1 ? Vector3::up() : Vector3::forward();
            Vector3 axis = (t.rotation() * local).normalized();
            addCapsule(in, t.transformPoint(cap.center()) - axis * halfLength, axis, halfLength * 2.0f, radius, walkable);
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            const auto& vs = m.vertices();
            const auto& ts = m.triangles();
            // Whole index triples only: one or two left over at the end are ignored. A triple with
            // an index outside the vertex list is skipped before it is looked up.
            for (std::size_t i = 0; i + 2 < ts.size(); i += 3) {
                auto at = [&](int k) { return t.transformPoint(vs[static_cast<std::size_t>(k)]); };
                if (ts[i] < 0 || ts[i + 1] < 0 || ts[i + 2] < 0 || static_cast<std::size_t>(ts[i]) >= vs.size() ||
                    static_cast<std::size_t>(ts[i + 1]) >= vs.size() || static_cast<std::size_t>(ts[i + 2]) >= vs.size())
                    continue;
                in.addTriangle(at(ts[i]), at(ts[i + 1]), at(ts[i + 2]), walkable);
            }
            break;
        }
    }
}

// An enabled body on the collider's object or on any ancestor counts, since it can carry the
// collider away from where the mesh was built. Mesh colliders are taken as fixed whatever stands
// above them.
bool hasBody(const Collider& c) {
    if (c.shape() == Collider::Shape::Mesh) return false;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->enabled()) return true;
    return false;
}

}  // namespace

void NavInput::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable) {
    // All three corners are checked before anything is stored, so a rejected triangle leaves
    // vertices, triangles and walkableLayer in step.
    for (const Vector3& p : {a, b, c})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            ++notFinite;
            return;
        }
    // Three floats make a vertex: with 18 stored, the next is number 6. Triangles share no
    // vertices.
    int first = static_cast<int>(vertices.size() / 3);
    // The first walkable corner starts the box as a point, so that the default Bounds never counts
    // towards it.
    for (const Vector3& p : {a, b, c}) {
        if (walkable && !hasGround)
            ground = Bounds(p, Vector3::zero());
        else if (walkable)
            ground.encapsulate(p);
        hasGround |= walkable;
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    walkableLayer.push_back(walkable);
}

NavConfig navConfigOf(const World& world) {
    // The first enabled settings on an active object win, in the order of the world's objects.
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (const NavMeshSettings* s = o->getComponent<NavMeshSettings>(); s && s->enabled()) return s->config();
    }
    return NavConfig{};
}

// Colliders off the walkable layers go in too, marked as such, because they still block the
// ground.
NavInput collectNavInput(const World& world, const NavConfig& config) {
    NavInput in;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const Collider* c : o->getComponents<Collider>())
            if (c->enabled() && !c->isTrigger() && !hasBody(*c))
                addCollider(in, *c, config.walkableLayers.contains(o->layer()));
        for (OffMeshLink* l : o->getComponents<OffMeshLink>()) {
            if (!l->enabled()) continue;
            if (!l->startTransform || !l->endTransform) {
                Log::warning("Off-mesh link on \"" + o->name() + "\" has no start or no end; it is left out");
                continue;
            }
            // The ends are stored as positions, so moving the transforms afterwards does not
            // change this input.
            in.links.push_back({l->startTransform->position(), l->endTransform->position(), l->biDirectional, l});
        }
    }
    if (in.notFinite > 0)
        Log::warning("Navigation mesh: " + std::to_string(in.notFinite) +
                     " collider faces lie at positions that are not finite numbers and are left out");
    return in;
}

}  // namespace stin
