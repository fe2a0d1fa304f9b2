/*
 * Walks an object over the navigation mesh towards a destination, along a corridor of polygons
 * that starts where it stands. Setting a destination only marks a path as pending. Each step first
 * places the agent again if the mesh was replaced or something else moved its transform, then lets
 * plan turn a pending destination into a corridor, and then lets move steer along it and write the
 * transform. An agent on an off-mesh link is not steered. The methods share one Core, whose
 * corridor holds polygons of a single mesh generation.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include <DetourPathCorridor.h>

#include "platform/core/TypeBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/Navigation.h"

namespace stin {

namespace {

constexpr int kMaxPath = 256;       // polygons of one path; a longer one is walked in parts
constexpr int kMaxCorners = 4;      // corners looked ahead each frame, enough to brake for the end
constexpr int kMaxStraight = 64;    // corners counted for the remaining distance
constexpr float kRetargetRange = 2.0f;   // a destination moved less than this bends the path, no search
constexpr float kPartialRetarget = 0.5f; // an unreachable destination must move this much to search again
// Level distance from the wanted point within which a bent path counts as having reached it.
constexpr float kOnTarget = 0.05f;
constexpr float kTurnSpeed = 0.1f;  // below this the agent does not turn its object
constexpr float kLinkReach = 0.1f;  // this near a link's start (which lies on the mesh) it stands on the link

float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vector3 flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

struct NavMeshAgent::Core {
    dtPathCorridor corridor;
    unsigned generation = 0;  // of the mesh it was placed on
    // Says that a polygon was found, not that its mesh is still in use; isOnNavMesh compares the
    // generation as well.
    bool placed = false;
    Vector3 position;         // on the mesh
    Vector3 written;          // what the agent last put into its transform
    Vector3 velocity;         // the steering velocity, level
    Vector3 actual;           // last step's motion per second
    Vector3 destination;
    Vector3 searchedFor;      // the destination of the last full search
    bool hasDestination = false;
    // The destination still has to be planned for. It stays set over several steps while no search
    // is to be had.
    bool pending = false;
    bool hasPath = false;
    bool truncated = false;   // the path ran out of room before the destination
    // At rest on the corridor's target, which lets move return early. Placing the agent or
    // planning anew clears it.
    bool arrived = false;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    NavStatus status = NavStatus::Ok;
    OffMeshLinkData link;

    Core() { corridor.init(kMaxPath); }
};

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    STIN_FIELDS(t, speed, angularSpeed, acceleration, stoppingDistance, autoBraking, updateRotation);
    for (const char* f : {"speed", "acceleration", "stoppingDistance"}) t.range(f, FieldRange::between(0, 1e4));
    t.range("angularSpeed", FieldRange::atLeast(0));
    // Writing destination or velocity goes through the setters, so it has the same checks and
    // effects as a call from code. The properties given nullptr have no setter.
    t.property<Vector3>("destination", [](const NavMeshAgent& a) { return a.destination(); },
                        [](NavMeshAgent& a, Vector3 v) { a.setDestination(v); });
    t.property<Vector3>("velocity", [](const NavMeshAgent& a) { return a.velocity(); },
                        [](NavMeshAgent& a, Vector3 v) { a.setVelocity(v); });
    t.property<float>("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); }, nullptr);
    t.property<bool>("pathPending", [](const NavMeshAgent& a) { return a.pathPending(); }, nullptr);
    t.property<bool>("hasPath", [](const NavMeshAgent& a) { return a.hasPath(); }, nullptr);
    t.property<NavMeshPathStatus>("pathStatus", [](const NavMeshAgent& a) { return a.pathStatus(); }, nullptr);
    t.property<NavStatus>("status", [](const NavMeshAgent& a) { return a.status(); }, nullptr);
    t.property<bool>("isOnNavMesh", [](const NavMeshAgent& a) { return a.isOnNavMesh(); }, nullptr);
    t.property<bool>("isOnOffMeshLink", [](const NavMeshAgent& a) { return a.isOnOffMeshLink(); }, nullptr);
    t.op("ResetPath", &NavMeshAgent::resetPath);
    t.op("CompleteOffMeshLink", &NavMeshAgent::completeOffMeshLink);
}
STIN_REGISTER_COMPONENT(NavMeshAgent)

NavMeshAgent::NavMeshAgent() : m_core(std::make_unique<Core>()) {}

NavMeshAgent::~NavMeshAgent() {
    // Takes the agent out before its memory goes. After onDisable the pointer is null, so it is
    // not removed twice.
    if (m_navigation) m_navigation->remove(*this);
}

void NavMeshAgent::onEnable() {
    m_navigation = Navigation::current();
    if (!m_navigation) {
        m_core->status = NavStatus::NoNavMesh;
        return;
    }
    // Placed on the mesh at its first step or destination: while a scene loads, the mesh it will stand
    // on is built only after every object has been enabled.
    m_navigation->add(*this);
}

void NavMeshAgent::onDisable() {
    if (m_navigation) m_navigation->remove(*this);
    m_navigation = nullptr;
    Core& c = *m_core;
    // Must come before placed is cleared, since clearPath resets the corridor only for a placed
    // agent.
    clearPath();
    c.hasDestination = false;
    c.placed = false;
    c.velocity = c.actual = Vector3::zero();
    c.link = {};
}

// Puts the agent and its transform on the mesh near `position`. On failure it is left unplaced,
// with the reason in status and the transform untouched.
bool NavMeshAgent::place(const Vector3& position) {
    Core& c = *m_core;
    c.placed = false;
    c.link = {};
    c.arrived = false;
    NavMeshData* mesh = m_navigation && m_navigation->hasMesh() ? m_navigation->mesh() : nullptr;
    if (!mesh) {
        c.status = NavStatus::NoNavMesh;
        return false;
    }
    Vector3 onMesh;
    dtPolyRef ref = mesh->place(position, onMesh);
    if (!ref) {
        c.status = NavStatus::AgentOffMesh;
        return false;
    }
    // The corridor is now a single polygon with its target at the agent's feet, so any route it
    // held is gone. Callers that have a destination mark it pending again.
    c.corridor.reset(ref, RcPoint(onMesh));
    c.position = onMesh;
    c.generation = m_navigation->generation();
    c.placed = true;
    c.status = NavStatus::Ok;
    transform().setPosition(onMesh);
    // Read back instead of copied from onMesh, because step compares against what position()
    // returns, with any rounding the transform brings in.
    c.written = transform().position();
    return true;
}

// Drops the route but keeps the polygon the agent stands on, so it stays placed. The velocity is
// left alone: move then brakes it to a stop.
void NavMeshAgent::clearPath() {
    Core& c = *m_core;
    c.hasPath = c.pending = c.truncated = false;
    c.pathStatus = NavMeshPathStatus::PathInvalid;
    if (c.placed) c.corridor.reset(c.corridor.getFirstPoly(), RcPoint(c.position));
}

bool NavMeshAgent::isOnNavMesh() const {
    // Polygon references belong to the mesh they came from, so after a rebuild the corridor must
    // not be used until place has run again.
    return m_navigation && m_core->placed && m_core->generation == m_navigation->generation();
}

Vector3 NavMeshAgent::destination() const { return m_core->destination; }

// True means the destination was accepted, not that it can be reached; that shows in pathStatus
// and status once plan has run.
bool NavMeshAgent::setDestination(const Vector3& target) {
    Core& c = *m_core;
    if (!isActiveAndEnabled()) {
        c.status = NavStatus::AgentDisabled;
        return false;
    }
    if (!m_navigation || !m_navigation->hasMesh()) {
        c.status = NavStatus::NoNavMesh;
        return false;
    }
    if (!isOnNavMesh() && !place(transform().position())) return false;
    // Less than 0.01 away counts as the same destination, so setting it again every frame does not
    // ask for a new plan each time.
    bool same = c.hasDestination && (target - c.destination).sqrMagnitude() < 1e-4f;
    c.destination = target;
    c.hasDestination = true;
    if (!same) c.pending = true;
    return true;
}

void NavMeshAgent::resetPath() {
    // Without this, the next time the agent is placed would mark the old destination as pending
    // again.
    m_core->hasDestination = false;
    clearPath();
}

bool NavMeshAgent::warp(const Vector3& position) {
    Core& c = *m_core;
    c.velocity = c.actual = Vector3::zero();
    if (!place(position)) return false;
    if (c.hasDestination) c.pending = true;
    return true;
}

Vector3 NavMeshAgent::velocity() const { return m_core->actual; }

void NavMeshAgent::setVelocity(const Vector3& v) {
    // Steering works on the level part only, and the next move starts from it. A velocity other
    // than zero also wakes an agent that has arrived.
    m_core->velocity = flat(v);
    m_core->actual = v;
}

bool NavMeshAgent::pathPending() const { return m_core->pending; }
bool NavMeshAgent::hasPath() const { return m_core->hasPath; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return m_core->pathStatus; }
NavStatus NavMeshAgent::status() const { return m_core->status; }
bool NavMeshAgent::isOnOffMeshLink() const { return m_core->link.valid; }
OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const { return m_core->link; }

float NavMeshAgent::remainingDistance() const {
    const Core& c = *m_core;
    // The length is not known yet; infinity keeps a caller's "close enough" test from passing too
    // early.
    if (c.pending) return std::numeric_limits<float>::infinity();
    if (!c.hasPath || !isOnNavMesh()) return 0.0f;
    const NavMeshData& m = *m_navigation->mesh();
    float points[kMaxStraight * 3];
    int n = 0;
    if (dtStatusFailed(m.query->findStraightPath(c.corridor.getPos(), c.corridor.getTarget(), c.corridor.getPath(),
                                                 c.corridor.getPathCount(), points, nullptr, nullptr, &n, kMaxStraight)))
        return flatDistance(c.position, toVector(c.corridor.getTarget()));
    float sum = 0.0f;
    Vector3 from = c.position;
    // The first corner is the corridor's own start and adds nothing. After it each leg counts with
    // its height: legs of 3 and 4 give 7.
    for (int i = 0; i < n; ++i) {
        Vector3 p = toVector(&points[i * 3]);
        sum += Vector3::distance(from, p);
        from = p;
    }
    // More corners than counted: the rest as the crow flies.
    return sum + Vector3::distance(from, toVector(c.corridor.getTarget()));
}

void NavMeshAgent::completeOffMeshLink() {
    Core& c = *m_core;
    if (!c.link.valid) return;
    // Copied first, as both the next line and place clear the link.
    Vector3 end = c.link.endPos;
    c.link = {};
    if (place(end) && c.hasDestination) c.pending = true;
}

Vector3 NavMeshAgent::crowdPosition() const { return m_core->position; }

void NavMeshAgent::crowdDisplace(const Vector3& by) {
    Core& c = *m_core;
    if (!isOnNavMesh() || c.link.valid) return;
    NavMeshData& m = *m_navigation->mesh();
    // The corridor slides the push along the mesh surface, so it cannot carry the agent over an
    // edge or through a wall.
    c.corridor.movePosition(RcPoint(c.position + by), m.query.get(), &m.filter);
    c.position = toVector(c.corridor.getPos());
    transform().setPosition(c.position);
    // Without this the next step would take the push for a move from outside, place the agent
    // again and zero its velocity.
    c.written = transform().position();
}

void NavMeshAgent::step(float dt, int& searchesLeft, int crowdIndex) {
    Core& c = *m_core;
    Vector3 now = transform().position();
    // A squared distance of 1e-8 is 0.0001 of length. A transform further than that from the last
    // written value was moved by something else, and the agent starts afresh from there.
    if (!isOnNavMesh() || (now - c.written).sqrMagnitude() > 1e-8f) {
        c.velocity = c.actual = Vector3::zero();
        if (!place(now)) return;
        if (c.hasDestination) c.pending = true;
    }
    if (c.link.valid) return;
    // Planning comes before moving, so a new path steers the agent in this same step.
    if (c.pending) plan(searchesLeft);
    move(dt, crowdIndex);
}

// Settles a pending destination in the cheapest way that will do: bend the end of the present
// path, keep a partial one, or search in full. `searchesLeft` is the caller's budget and drops by
// one for each full search.
void NavMeshAgent::plan(int& searchesLeft) {
    Core& c = *m_core;
    NavMeshData& m = *m_navigation->mesh();
    const float range = m.config.destinationRange;
    Vector3 end;
    dtPolyRef endRef = m.nearest(c.destination, {range, range, range}, end);
    // Measured from the last full search, not from the last bend, so small moves add up. A target
    // that shifts 0.5 at a time in a line is followed by bending at 0.5, 1.0 and 1.5, and searched
    // for at 2.0.
    const float drift = (c.destination - c.searchedFor).magnitude();
    // moveTargetPosition slides the target along the surface and can be stopped by a wall on the
    // way, so success alone is not enough: the target is checked against the wanted point.
    if (c.hasPath && endRef && c.pathStatus == NavMeshPathStatus::PathComplete && drift < kRetargetRange &&
        c.corridor.moveTargetPosition(RcPoint(end), m.query.get(), &m.filter) &&
        flatDistance(toVector(c.corridor.getTarget()), end) < kOnTarget) {
        c.pending = false;
        c.arrived = false;
        return;
    }
    if (c.hasPath && c.pathStatus == NavMeshPathStatus::PathPartial && drift < kPartialRetarget) {
        c.pending = false;
        return;
    }
    // The destination stays pending for a later step; until then the agent keeps to the path it
    // has.
    if (searchesLeft <= 0) return;
    --searchesLeft;
    c.searchedFor = c.destination;
    c.arrived = false;
    // clearPath also clears pending, so a failed search is not repeated until something marks the
    // destination pending again.
    auto stand = [&](NavStatus why) {
        clearPath();
        c.status = why;
    };
    if (!endRef) return stand(NavStatus::DestinationOffMesh);
    dtPolyRef path[kMaxPath];
    int n = 0;
    dtStatus s = m.query->findPath(c.corridor.getFirstPoly(), endRef, c.corridor.getPos(), RcPoint(end), &m.filter,
                                   path, &n, kMaxPath);
    if (dtStatusFailed(s) || n == 0) return stand(NavStatus::NoPath);
    // When the goal cannot be reached, findPath still succeeds with a route to the polygon nearest
    // to it, so the last polygon tells the two cases apart.
    bool partial = path[n - 1] != endRef;
    if (partial) {
        float p[3];
        // The corridor's target has to lie on its last polygon, so the end is pulled onto it.
        m.query->closestPointOnPoly(path[n - 1], RcPoint(end), p, nullptr);
        end = toVector(p);
    }
    // Ground near the destination but not at it (inside an obstacle, over a gap, up on a box) is as far
    // as the agent gets.
    if (flatDistance(end, c.destination) > m.config.agentRadius ||
        std::fabs(end.y - c.destination.y) > m.config.agentHeight)
        partial = true;
    c.corridor.setCorridor(RcPoint(end), path, n);
    c.hasPath = true;
    c.pending = false;
    c.truncated = dtStatusDetail(s, DT_BUFFER_TOO_SMALL);
    c.pathStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    c.status = NavStatus::Ok;
}

// `dt` must be above zero, as the distance moved is divided by it. Without a path the desired
// velocity stays zero and the agent brakes.
void NavMeshAgent::move(float dt, int crowdIndex) {
    Core& c = *m_core;
    if (c.arrived && c.velocity.sqrMagnitude() == 0.0f) return;
    NavMeshData& m = *m_navigation->mesh();
    Vector3 desired;
    float stopDistance = Mathf::Infinity;
    if (c.hasPath) {
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef refs[kMaxCorners];
        int n = c.corridor.findCorners(corners, flags, refs, kMaxCorners, m.query.get(), &m.filter);
        if (n > 0) {
            // findCorners cuts its list after the start of a link, so only the last corner can be
            // a link or the end. If it is neither, the end lies beyond these corners, stopDistance
            // stays infinite and no braking is due.
            const bool toLink = flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION;
            const bool toEnd = flags[n - 1] & DT_STRAIGHTPATH_END;
            Vector3 last = toVector(&corners[(n - 1) * 3]);
            if (toLink && flatDistance(c.position, last) < kLinkReach) {
                dtPolyRef ends[2];
                float from[3], to[3];
                // Moves the corridor on past the link and gives its two ends. The agent itself
                // stays at the start until completeOffMeshLink puts it at the far end.
                if (c.corridor.moveOverOffmeshConnection(refs[n - 1], ends, from, to, m.query.get())) {
                    c.link = {true, toVector(from), toVector(to), m.linkOf(refs[n - 1])};
                    c.velocity = c.actual = Vector3::zero();
                    return;
                }
            }
            if (toLink || toEnd) {
                stopDistance = 0.0f;
                Vector3 from = c.position;
                for (int i = 0; i < n; ++i) {
                    Vector3 p = toVector(&corners[i * 3]);
                    stopDistance += flatDistance(from, p);
                    from = p;
                }
                // Only the destination is kept at a distance; a link's start must be reached. Legs
                // of 3 and 2 with a stoppingDistance of 1 leave 4.
                if (toEnd) stopDistance = std::max(0.0f, stopDistance - stoppingDistance);
            }
            Vector3 dir = flat(toVector(corners) - c.position).normalized();
            float want = std::max(0.0f, speed);
            // The square root is the highest speed that a steady braking brings to zero within
            // stopDistance: with acceleration 8 and 1 left to go, 4.
            if (autoBraking && stopDistance < Mathf::Infinity)
                want = std::min(want, std::sqrt(2.0f * std::max(acceleration, 0.0f) * stopDistance));
            // Needed when autoBraking is off, as nothing else lowers the wanted speed at the
            // stopping point.
            if (stopDistance <= 0.0f) want = 0.0f;
            desired = dir * want;
            // `want` is passed as the top speed, so that stepping round a neighbour does not undo
            // the braking.
            if (want > 0.0f) desired = m_navigation->crowd().avoid(crowdIndex, c.position, c.velocity, desired, want);
            if (n > 1)
                c.corridor.optimizePathVisibility(&corners[3], m.config.agentRadius * 30.0f, m.query.get(), &m.filter);
        }
    }
    Vector3 dv = desired - c.velocity;
    // The change allowed in one step: acceleration 8 over 0.02 seconds gives 0.16. With zero or
    // less there is no limit and the desired velocity is taken at once.
    const float maxDv = acceleration > 0.0f ? acceleration * dt : Mathf::Infinity;
    if (dv.magnitude() > maxDv) dv = dv.normalized() * maxDv;
    c.velocity += dv;
    // Never past the stopping point in one step, whatever the frame rate.
    if (c.velocity.magnitude() * dt > stopDistance) c.velocity = c.velocity.normalized() * (stopDistance / dt);

    Vector3 before = c.position;
    if (c.velocity.sqrMagnitude() > 0.0f) {
        c.corridor.movePosition(RcPoint(c.position + c.velocity * dt), m.query.get(), &m.filter);
        c.position = toVector(c.corridor.getPos());
    }
    c.actual = (c.position - before) / dt;
    // Steering goes on from the motion really made, so an agent held by a wall loses the blocked
    // part of its speed.
    c.velocity = flat(c.actual);
    // Arrived means at rest on the corridor's target itself, not merely within stoppingDistance of
    // it.
    if (c.hasPath && stopDistance < Mathf::Infinity && flatDistance(c.position, toVector(c.corridor.getTarget())) < 1e-3f &&
        c.velocity.sqrMagnitude() == 0.0f) {
        c.arrived = true;
        if (c.truncated) c.pending = true;
    }
    // An agent that did not move leaves its transform alone.
    if (!(c.position == before)) {
        transform().setPosition(c.position);
        c.written = transform().position();
    }
    Vector3 heading = flat(c.actual);
    // Very slow motion gives no steady direction to face. The turn is at most angularSpeed * dt a
    // step: 120 over 0.02 seconds gives 2.4.
    if (updateRotation && angularSpeed > 0.0f && heading.magnitude() > kTurnSpeed)
        transform().setRotation(
            Quaternion::rotateTowards(transform().rotation(), Quaternion::lookRotation(heading), angularSpeed * dt));
}

}  // namespace stin
