#include "platform/render/FramePlan.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DesaturationEffect.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace stin {

namespace {

struct LightView {
    Matrix4x4 viewProjection;
    float texel;  // metres per shadow-map texel
    float depth;  // from the light's near plane to its far plane
};

// An orthographic light view around the part of the main view that shadows cover, its centre snapped
// to whole shadow-map texels so shadows do not shimmer as the camera moves.
LightView lightView(const Camera& cam, const Vector3& dir, float distance, int resolution) {
    const float n = std::max(1e-3f, cam.nearClipPlane), f = std::max(n + 0.1f, std::min(distance, cam.farClipPlane));
    const float tanY = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f), tanX = tanY * cam.aspect();
    // The bounding sphere of the slice of the view from n to f.
    const float mid = (n + f) * 0.5f;
    const float radius = std::max(std::sqrt((f - mid) * (f - mid) + f * f * (tanX * tanX + tanY * tanY)), 1.0f);
    const Vector3 centre = cam.transform().position() + cam.transform().forward() * mid;

    const Quaternion rot = Quaternion::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    const float texel = 2.0f * radius / static_cast<float>(resolution);
    Vector3 local = Quaternion::inverse(rot) * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vector3 snapped = rot * local;
    // Casters up to 100 m toward the light still throw their shadow in.
    const float back = radius + 100.0f;
    Matrix4x4 view = Matrix4x4::view(snapped - dir * back, rot);
    return {Matrix4x4::orthographic(-radius, radius, -radius, radius, 0.0f, back + radius) * view, texel, back + radius};
}

// Cuts the list into runs that `same` lets draw together; with batching off, one item per run.
template <class Same>
void makeBatches(const std::vector<DrawItem>& items, bool batching, std::vector<DrawBatch>& out, Same same) {
    out.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (batching && !out.empty() && same(items[out.back().first], items[i]))
            ++out.back().count;
        else
            out.push_back({i, 1});
    }
}

bool sameSurface(const DrawItem& a, const DrawItem& b) {
    const Material& ma = a.renderer->material();
    const Material& mb = b.renderer->material();
    return a.mesh == b.mesh && ma.doubleSided == mb.doubleSided && ma.blend == mb.blend;
}

}  // namespace

void FramePlan::build() {
    const QualitySettings::Level& quality = QualitySettings::current();
    const std::vector<Renderer*>& renderers = Renderer::all();
    for (Renderer* r : renderers) r->capturePose();

    std::vector<Camera*> cams = Camera::allCameras();
    cameras.resize(cams.size());
    m_views.clear();
    for (std::size_t i = 0; i < cams.size(); ++i) {
        Camera& c = *cams[i];
        CameraPass& p = cameras[i];
        p.camera = &c;
        p.view = c.worldToCameraMatrix();
        p.projection = c.projectionMatrix();
        p.viewProjection = p.projection * p.view;
        p.eye = c.transform().position();
        p.right = c.transform().right();
        p.up = c.transform().up();
        p.x = static_cast<int>(std::lround(c.pixelX()));
        p.y = static_cast<int>(std::lround(c.pixelY()));
        p.width = static_cast<int>(std::lround(c.pixelWidth()));
        p.height = static_cast<int>(std::lround(c.pixelHeight()));
        p.clearColor = c.clearFlags == CameraClearFlags::Skybox || c.clearFlags == CameraClearFlags::SolidColor;
        p.clearDepth = c.clearFlags != CameraClearFlags::Nothing;
        p.background = c.clearFlags == CameraClearFlags::Skybox ? RenderSettings::current().skyColor : c.backgroundColor;
        const DesaturationEffect* fx = c.getComponent<DesaturationEffect>();
        p.desaturation = fx && fx->isActiveAndEnabled() ? Mathf::clamp01(fx->amount) : 0.0f;

        p.opaque.clear();
        p.transparent.clear();
        p.particles.clear();
        const Frustum frustum = Frustum::fromViewProjection(p.viewProjection);
        m_views.push_back(frustum);
        for (const Renderer* r : renderers) {
            const Mesh* mesh = r->drawnMesh();
            if (!mesh || mesh->triangles().empty()) continue;
            if (!c.cullingMask.contains(r->gameObject().layer()) || !frustum.intersects(r->capturedBounds())) continue;
            DrawItem item{r, mesh, Vector3::distance(p.eye, r->capturedBounds().center)};
            (r->material().transparent() ? p.transparent : p.opaque).push_back(item);
        }
        // Opaque grouped by mesh (fewer buffer switches), then near to far; transparent far to near.
        std::sort(p.opaque.begin(), p.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
        });
        std::sort(p.transparent.begin(), p.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        makeBatches(p.opaque, batching, p.opaqueBatches, sameSurface);
        makeBatches(p.transparent, batching, p.transparentBatches, sameSurface);
        for (const ParticleSystem* ps : ParticleSystem::all())
            if (ps->particleCount() > 0 && c.cullingMask.contains(ps->gameObject().layer())) p.particles.push_back(ps);
    }

    shadow.casters.clear();
    shadow.casterBatches.clear();
    const Light* sun = Light::sun();
    const Camera* main = Camera::main();
    if (!main && !cams.empty()) main = cams.front();
    shadow.enabled = sun && sun->shadows && sun->shadowStrength > 0.0f && quality.shadowResolution > 0 && main;
    if (!shadow.enabled) return;
    shadow.resolution = quality.shadowResolution;
    shadow.lightDirection = sun->direction().normalized();
    const LightView light = lightView(*main, shadow.lightDirection, quality.shadowDistance, shadow.resolution);
    shadow.lightViewProjection = light.viewProjection;
    const Frustum lightVolume = Frustum::fromViewProjection(shadow.lightViewProjection);
    // A caster's shadow runs away from the light to the end of the light's volume; widened by two texels,
    // which the filtered lookups of a receiver at the edge of a view still reach.
    const Vector3 shadowRun = shadow.lightDirection * light.depth;
    const Vector3 margin = Vector3::one() * (2.0f * light.texel);
    for (const Renderer* r : renderers) {
        if (!r->castShadows || r->material().transparent() || r->material().unlit) continue;
        const Mesh* mesh = r->drawnMesh();
        const Bounds& b = r->capturedBounds();
        if (!mesh || mesh->triangles().empty() || !lightVolume.intersects(b)) continue;
        const Bounds wide = Bounds::fromExtents(b.center, b.extents + margin);
        if (std::none_of(m_views.begin(), m_views.end(), [&](const Frustum& v) { return v.intersectsSwept(wide, shadowRun); }))
            continue;
        shadow.casters.push_back({r, mesh, 0.0f});
    }
    std::sort(shadow.casters.begin(), shadow.casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
    makeBatches(shadow.casters, batching, shadow.casterBatches, [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; });
}

}  // namespace stin
