/*
 * Records where a blade has been during a combat attack and turns the record into a fading ribbon
 * mesh. The melee event stores the attack's name, and lateUpdate uses it to decide whether to drop
 * old sections, add a new one and call rebuild. Sections are kept in world space, newest first,
 * and both the trimming and the fade rely on that order.
 */
#include "traversal/TrailFX.h"

#include "hero/HeroAnim.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshFilter.h"

namespace stin {

void TrailFX::describe(TypeBuilder<TrailFX>& t) {
    STIN_FIELDS(t, startPoint, endPoint, time, minDistance, startColor, endColor, atkState, mf, hMotion, isClean,
                listenToMelee);
    t.property<int>("sectionCount", [](const TrailFX& f) { return static_cast<int>(f.sections.size()); }, nullptr);
    t.op("DoAtkState", &TrailFX::DoAtkState);
}

void TrailFX::awake() {
    startPoint = &transform();
    hMotion = transform().root().gameObject().getComponent<HeroAnim>();
    mf = getComponent<MeshFilter>();
}

void TrailFX::start() {
    if (listenToMelee && hMotion) hMotion->doMeleeDel.subscribe(this, &TrailFX::DoAtkState);
}

void TrailFX::DoAtkState(const std::string& s) { atkState = s; }

void TrailFX::lateUpdate() {
    if (atkState != "None" && hMotion && hMotion->mainState == HeroAnim::MainState::Combat && endPoint) {
        const float now = static_cast<float>(Time::time);
        // The oldest section is at the back, so the loop can stop at the first one still young
        // enough. With time at 0.4, a section stamped 1.0 goes once the clock passes 1.4.
        while (!sections.empty() && now > sections.back().time + time) {
            sections.pop_back();
            isClean = false;
        }
        const Vector3 s = startPoint->position();
        // Squared lengths spare a root: 0.1 is compared as 0.01. Only the base point's movement
        // counts, not the tip's.
        if (sections.empty() || (sections.front().startP - s).sqrMagnitude() > minDistance * minDistance)
            sections.insert(sections.begin(), TrailSection{s, endPoint->position(), now});
        // Needed even without a new section, since the colours age and the object moves.
        rebuild(now);
        return;
    }
    if (isClean) return;
    sections.clear();
    if (mf) mf->mesh().clear();
    isClean = true;
}

void TrailFX::rebuild(float now) {
    if (!mf) return;
    Mesh& mesh = mf->mesh();
    mesh.clear();
    // One section spans no area; returning here also keeps n - 1 below from wrapping around at
    // zero.
    if (sections.size() < 2) return;
    const std::size_t n = sections.size();
    std::vector<Vector3> vertices(2 * n);
    std::vector<Color> colors(2 * n);
    std::vector<Vector2> uv(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const TrailSection& section = sections[i];
        // The newest section is pinned to startColor whatever its age; another one 0.1 s old with
        // time at 0.4 gets 0.25.
        const float u = i == 0 ? 0.0f : Mathf::clamp01((now - section.time) / time);
        // The mesh moves with this object, so world points are converted again on each rebuild to
        // keep the ribbon where the blade passed.
        vertices[2 * i] = transform().inverseTransformPoint(section.startP);
        vertices[2 * i + 1] = transform().inverseTransformPoint(section.endP);
        uv[2 * i] = {u, 0.0f};
        uv[2 * i + 1] = {u, 1.0f};
        colors[2 * i] = colors[2 * i + 1] = Color::lerp(startColor, endColor, u);
    }
    std::vector<int> triangles;
    triangles.reserve(6 * (n - 1));
    for (int j = 0; j + 1 < static_cast<int>(n); ++j) {
        const int a = 2 * j;
        // Two triangles per pair of neighbours, wound alike: sections 0 and 1 give 0, 1, 2 and 2,
        // 1, 3.
        triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    mesh.setVertices(std::move(vertices));
    mesh.setColors(std::move(colors));
    mesh.setUV(std::move(uv));
    mesh.setTriangles(std::move(triangles));
}

STIN_REGISTER_COMPONENT(TrailFX)

}  // namespace stin
