/*
 * Draws a frame with OpenGL from a plan that draw() rebuilds each time. The shadow map comes
 * first, then the window is cleared, then each camera draws its opaque items, transparent items
 * and particles, through an off-screen image when it is desaturated. A pass uploads one record per
 * item in list order, and each batch is one instanced call starting at its first record. init()
 * must succeed before draw() does anything, and a GL context must be current throughout,
 * destruction included. GL state carries over between steps, so their order matters.
 */
#include "platform/render/ForwardRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"

namespace stin {

namespace {

// The vertex layout that ensureParticleBuffers describes to GL. Offsets and stride follow a moved
// field by themselves, but a changed component count must be changed there too.
struct ParticleVertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};

// One record per item drawn, in the order of its list; the attribute locations are the shaders'.
struct LitInstance {
    // Column by column, which lets each column go to the shader as one attribute of four floats.
    float model[16];
    float normal[9];  // the inverse transpose of the pose's 3 × 3 part, column by column
    float color[4];
    float emission[4];
    float shading[3];  // gloss; 1 unlit; 1 receives shadows
};

// The light's view-projection times the pose, multiplied once per caster here instead of once per
// vertex.
struct ShadowInstance {
    float lightMvp[16];
};

// `size` counts floats, `offset` counts bytes from the start of the record.
struct InstanceAttribute {
    GLuint location;
    GLint size;
    std::size_t offset;
};

// An attribute holds at most four floats, so a matrix is spread over consecutive locations: the
// pose takes 4 to 7, its columns 16 bytes apart, and the normal matrix 8 to 10, its columns 12
// bytes apart.
constexpr InstanceAttribute kLitAttributes[] = {
    {4, 4, offsetof(LitInstance, model)},           {5, 4, offsetof(LitInstance, model) + 16},
    {6, 4, offsetof(LitInstance, model) + 32},      {7, 4, offsetof(LitInstance, model) + 48},
    {8, 3, offsetof(LitInstance, normal)},          {9, 3, offsetof(LitInstance, normal) + 12},
    {10, 3, offsetof(LitInstance, normal) + 24},    {11, 4, offsetof(LitInstance, color)},
    {12, 4, offsetof(LitInstance, emission)},       {13, 3, offsetof(LitInstance, shading)},
};

// These reuse locations 4 to 7, but are set on the mesh's depthVao, apart from the lit pointers in
// its vao.
constexpr InstanceAttribute kShadowAttributes[] = {
    {4, 4, offsetof(ShadowInstance, lightMvp)},      {5, 4, offsetof(ShadowInstance, lightMvp) + 16},
    {6, 4, offsetof(ShadowInstance, lightMvp) + 32}, {7, 4, offsetof(ShadowInstance, lightMvp) + 48},
};

void copyColor(const Color& c, float out[4]) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

// Builds the record for one item; `shadows` says whether this frame has a shadow map at all.
LitInstance litInstance(const Renderer& r, bool shadows) {
    LitInstance li;
    const Matrix4x4& model = r.capturedMatrix();
    std::copy_n(model.m, 16, li.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched surface.
    const Matrix4x4 it = model.inverse().transposed();
    // Elements 3, 7 and 11 are skipped: after transposing they hold the inverse's translation,
    // which must not affect a direction.
    const float normal[9] = {it.m[0], it.m[1], it.m[2], it.m[4], it.m[5], it.m[6], it.m[8], it.m[9], it.m[10]};
    std::copy_n(normal, 9, li.normal);
    const Material& m = r.material();
    copyColor(m.color, li.color);
    copyColor(m.emission, li.emission);
    li.shading[0] = Mathf::clamp01(m.getFloat("_Glossiness"));
    li.shading[1] = m.unlit ? 1.0f : 0.0f;
    li.shading[2] = shadows && r.receiveShadows ? 1.0f : 0.0f;
    return li;
}

}  // namespace

// Owns the renderer's GL objects. A name of 0 or a size of 0 means not created yet, which the
// ensure functions test before drawing needs them.
struct ForwardRenderer::Gl {
    ShaderProgram lit, depth, particles, desaturate;
    GpuMeshCache meshes;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    GLuint effectFbo = 0, effectColor = 0, effectDepth = 0;
    int effectWidth = 0, effectHeight = 0;
    GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
    // Capacity of the index buffer in quads, not the number drawn.
    std::size_t particleQuads = 0;
    GLuint emptyVao = 0;  // the fullscreen triangle needs a bound array object
    // These vectors are cleared and refilled rather than recreated, so their storage is reused
    // from frame to frame. `order` points into a particle system's own list and is valid only
    // while that system is being drawn.
    std::vector<ParticleVertex> particleScratch;
    std::vector<std::pair<float, const ParticleSystem::Particle*>> order;
    GLuint instanceVbo = 0;
    std::vector<LitInstance> litInstances;
    std::vector<ShadowInstance> shadowInstances;

    // GL ignores the name 0 when deleting, so this also works when init() stopped halfway or a
    // target was not needed. The programs and the mesh cache are destroyed after this body.
    ~Gl() {
        GLuint textures[] = {shadowTexture, effectColor};
        glDeleteTextures(2, textures);
        GLuint fbos[] = {shadowFbo, effectFbo};
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(1, &effectDepth);
        GLuint vaos[] = {particleVao, emptyVao};
        glDeleteVertexArrays(2, vaos);
        GLuint buffers[] = {particleVbo, particleEbo, instanceVbo};
        glDeleteBuffers(3, buffers);
    }

    // This frame's records for one pass, a fresh store each time so that a driver still reading the last
    // pass's need not be waited for.
    template <class Record>
    void uploadInstances(const std::vector<Record>& records) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Replaces the whole store, so a pass must issue its draws before the next one uploads.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(Record)), records.data(), GL_STREAM_DRAW);
    }

    // Points the bound array object's per-instance attributes at the records from `first` on.
    template <class Record, std::size_t N>
    void pointInstances(const InstanceAttribute (&attributes)[N], std::uint32_t first) {
        // glVertexAttribPointer records the buffer bound at that moment, so this binding must come
        // before the loop.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // An instanced draw starts counting at instance 0, so the pointers are moved instead:
        // shadow records are 64 bytes, and a batch whose first is 3 starts at byte 192.
        const std::size_t base = static_cast<std::size_t>(first) * sizeof(Record);
        for (const InstanceAttribute& a : attributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(Record), reinterpret_cast<void*>(base + a.offset));
            // Advances once per instance; with the default of 0 the attribute would advance per
            // vertex.
            glVertexAttribDivisor(a.location, 1);
        }
    }

    // Does nothing while the size is unchanged. Otherwise the texture is replaced and attached
    // again, while the framebuffer is kept. It leaves framebuffer 0 bound, so the caller has to
    // bind the shadow framebuffer afterwards.
    void ensureShadowMap(int size) {
        if (shadowSize == size) return;
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // The default minifying filter needs mipmaps, which this texture does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling now returns the result of comparing a reference depth with the stored one, lit
        // when it is less or equal, rather than the depth itself. The linear filter can then
        // soften the edge between results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // There is no colour attachment, so drawing and reading colour are turned off for this
        // framebuffer.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadowSize = size;
    }

    // One image serves all desaturated cameras and is resized when the next one needs another
    // size. The names are kept; only the storage is specified anew. Framebuffer 0 is bound on
    // return.
    void ensureEffectTarget(int w, int h) {
        if (effectWidth == w && effectHeight == h) return;
        if (!effectFbo) {
            glGenFramebuffers(1, &effectFbo);
            glGenTextures(1, &effectColor);
            glGenRenderbuffers(1, &effectDepth);
        }
        glBindTexture(GL_TEXTURE_2D, effectColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, effectDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, effectFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, effectColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, effectDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        effectWidth = w;
        effectHeight = h;
    }

    // Makes room for `quads` quads and leaves the particle array object bound, ready for drawing.
    // The vertex data is uploaded by the caller; only the indices, the same for any particles, are
    // filled here.
    void ensureParticleBuffers(std::size_t quads) {
        if (!particleVao) {
            glGenVertexArrays(1, &particleVao);
            glGenBuffers(1, &particleVbo);
            glGenBuffers(1, &particleEbo);
            glBindVertexArray(particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
            // The array object remembers this binding, unlike that of GL_ARRAY_BUFFER, which is
            // remembered only through the attribute pointers.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo);
            const GLsizei stride = sizeof(ParticleVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
        }
        // Must precede the index upload below, which goes to the element buffer of the bound array
        // object.
        glBindVertexArray(particleVao);
        if (quads <= particleQuads) return;
        // At least doubles, so slow growth does not rebuild the indices each frame: from 100
        // quads, a need for 120 gives 200 and a need for 300 gives 300.
        particleQuads = std::max(quads, particleQuads * 2);
        std::vector<GLuint> idx;
        idx.reserve(particleQuads * 6);
        // Two triangles share each quad's four corners: quad 1 gets 4, 5, 6, 4, 6, 7.
        for (GLuint q = 0; q < particleQuads; ++q)
            for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
    }
};

// Defined here, where Gl is complete, since destroying m_gl has to delete one.
ForwardRenderer::ForwardRenderer() = default;
ForwardRenderer::~ForwardRenderer() = default;

// m_gl is set only after all four programs have built. On a failure the partly built Gl is
// released on return and draw() stays a no-op.
Status ForwardRenderer::init() {
    auto gl = std::make_unique<Gl>();
    for (auto [program, name, vs, fs] :
         {std::tuple{&gl->lit, "lit", shaders::kLitVertex, shaders::kLitFragment},
          std::tuple{&gl->depth, "depth", shaders::kDepthVertex, shaders::kDepthFragment},
          std::tuple{&gl->particles, "particles", shaders::kParticleVertex, shaders::kParticleFragment},
          std::tuple{&gl->desaturate, "desaturate", shaders::kFullscreenVertex, shaders::kDesaturateFragment}})
        if (Status s = program->build(name, vs, fs); !s) return s;
    glGenVertexArrays(1, &gl->emptyVao);
    glGenBuffers(1, &gl->instanceVbo);
    m_gl = std::move(gl);
    // The local variable `gl` does not hide the namespace: a name before :: is looked up among
    // namespaces and types only.
    gl::checkErrors("renderer start-up");
    return Status::success();
}

// Counts in m_calls start over here, so they describe one frame. Shared state is set first because
// the shadow and camera passes rely on it.
void ForwardRenderer::draw() {
    if (!m_gl) return;
    m_plan.build();
    m_calls = {};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces are clockwise on screen; the culling in drawItems depends on this.
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    drawShadows();
    // Nothing of the last frame may show where no camera draws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    // A depth clear obeys the depth mask, so writing must be on first.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (CameraPass& pass : m_plan.cameras) drawCamera(pass);
    glBindVertexArray(0);
    // A camera that draws straight to the window leaves the scissor test on.
    glDisable(GL_SCISSOR_TEST);
    // Comes after the passes have fetched their meshes for this frame.
    m_gl->meshes.sweep();
    gl::checkErrors("drawing the frame");
}

// Renders the casters' depth as seen from the light. Without shadows the old map is left alone and
// the cameras bind no texture in its place.
void ForwardRenderer::drawShadows() {
    const ShadowPass& s = m_plan.shadow;
    if (!s.enabled) return;
    Gl& g = *m_gl;
    g.ensureShadowMap(s.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glViewport(0, 0, s.resolution, s.resolution);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces and a slope offset: single-sided planes still cast, and lit faces do not shadow themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    g.depth.use();
    g.shadowInstances.clear();
    for (const DrawItem& item : s.casters) {
        ShadowInstance si;
        // The pose applies first, then the light's view-projection; the reverse order would give a
        // different matrix.
        std::copy_n((s.lightViewProjection * item.renderer->capturedMatrix()).m, 16, si.lightMvp);
        g.shadowInstances.push_back(si);
    }
    g.uploadInstances(g.shadowInstances);
    for (const DrawBatch& b : s.casterBatches) {
        // The first caster's mesh is drawn for the whole batch, so a batch must share one mesh.
        // Skipping a batch does not shift the others, as `first` counts from the start of the full
        // list.
        const GpuMeshCache::Entry* e = g.meshes.get(*s.casters[b.first].renderer);
        if (!e) continue;
        glBindVertexArray(e->depthVao);
        g.pointInstances<ShadowInstance>(kShadowAttributes, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++m_calls.shadow;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one camera, either straight into its rectangle of the window or, when desaturated, into an
// image of the same size that is then copied there.
void ForwardRenderer::drawCamera(CameraPass& pass) {
    Gl& g = *m_gl;
    const bool effect = pass.desaturation > 0.0f;
    if (effect) {
        g.ensureEffectTarget(pass.width, pass.height);
        glBindFramebuffer(GL_FRAMEBUFFER, g.effectFbo);
        // The image holds this camera alone, so its viewport starts at 0, 0. A scissor left by an
        // earlier camera would cut it and is turned off.
        glViewport(0, 0, pass.width, pass.height);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(pass.x, pass.y, pass.width, pass.height);
        glScissor(pass.x, pass.y, pass.width, pass.height);
        // glClear ignores the viewport; only the scissor keeps it from wiping other cameras'
        // rectangles.
        glEnable(GL_SCISSOR_TEST);
    }
    GLbitfield clear = 0;
    // The effect image still holds whatever was drawn into it last, so both colour and depth are
    // cleared whatever the camera's flags say.
    if (pass.clearColor || effect) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth || effect) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);

    const RenderSettings& rs = RenderSettings::current();
    const Light* sun = Light::sun();
    ShaderProgram& lit = g.lit;
    lit.use();
    lit.set("uViewProj", pass.viewProjection);
    lit.set("uEye", pass.eye);
    lit.set("uAmbient", Vector3(rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b));
    // With no sun the light is black, and the direction is just a valid unit vector.
    Vector3 lightColor = sun ? Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity : Vector3();
    lit.set("uLightColor", lightColor);
    lit.set("uLightDir", sun ? sun->direction().normalized() : Vector3::down());
    const bool shadows = m_plan.shadow.enabled;
    lit.set("uShadowStrength", sun ? Mathf::clamp01(sun->shadowStrength) : 0.0f);
    lit.set("uLightViewProj", m_plan.shadow.lightViewProjection);
    // The size of one shadow map texel in texture coordinates, 1/2048 for a 2048 map. The size is
    // 0 until a map has been made, hence the minimum of 1.
    lit.set("uShadowTexel", Vector2(1.0f / static_cast<float>(std::max(1, g.shadowSize)), 1.0f / static_cast<float>(std::max(1, g.shadowSize))));
    // Unit 0 stays active for the rest of the camera; the desaturation step binds its image there
    // too.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? g.shadowTexture : 0);
    lit.set("uShadowMap", 0);
    const bool fog = rs.fog && QualitySettings::current().fog;
    // 0 means no fog, so the fog modes are shifted up by one.
    lit.set("uFogMode", fog ? static_cast<int>(rs.fogMode) + 1 : 0);
    lit.set("uFogColor", rs.fogColor);
    lit.set("uFog", Vector3(rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance));

    // Opaque items go first and write depth. Transparent items and particles then test against
    // that depth without writing it, so they are hidden by solid things but do not cut holes in
    // each other.
    glDisable(GL_BLEND);
    drawItems(pass.opaque, pass.opaqueBatches, false);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    drawItems(pass.transparent, pass.transparentBatches, true);
    drawParticles(pass);
    // Restored for the next camera, whose depth clear and opaque items need it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (effect) {
        // Leaves the effect framebuffer before its image is sampled, as reading a texture while
        // drawing into it is undefined.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(pass.x, pass.y, pass.width, pass.height);
        // The triangle must cover the rectangle whatever depth the window holds there. The scissor
        // is off on this path, so the viewport alone confines it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        g.desaturate.use();
        glBindTexture(GL_TEXTURE_2D, g.effectColor);
        g.desaturate.set("uImage", 0);
        g.desaturate.set("uAmount", pass.desaturation);
        glBindVertexArray(g.emptyVao);
        // The array object supplies no attributes, so the vertex shader has to place the three
        // vertices itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_calls.cameras;
        glEnable(GL_DEPTH_TEST);
    }
}

// Draws one list with the lit program. drawCamera must already have set that program, its
// uniforms, blending and the depth mask; this sets culling, the blend function and the per-item
// records.
void ForwardRenderer::drawItems(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, bool transparent) {
    if (items.empty()) return;
    Gl& g = *m_gl;
    const bool shadows = m_plan.shadow.enabled;
    g.litInstances.clear();
    // One record per item, including items whose batch is skipped below, so that `first` indexes
    // both the list and the buffer.
    for (const DrawItem& item : items) g.litInstances.push_back(litInstance(*item.renderer, shadows));
    g.uploadInstances(g.litInstances);
    // Matches neither wanted value, so the first batch drawn sets culling whatever the shadow pass
    // or an earlier camera left.
    int culling = -1;
    for (const DrawBatch& b : batches) {
        // Stands for the whole batch: mesh, sidedness and blend mode are read from it alone, while
        // colour, emission and gloss may differ per record.
        const Renderer& first = *items[b.first].renderer;
        const GpuMeshCache::Entry* e = g.meshes.get(first);
        if (!e) continue;
        const Material& m = first.material();
        int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != culling) {
            culling = wantCull;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (transparent) {
            // At alpha 0.25 both add a quarter of the new colour; additive keeps all of the
            // background, the other three quarters of it.
            if (m.blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindVertexArray(e->vao);
        g.pointInstances<LitInstance>(kLitAttributes, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++m_calls.cameras;
    }
}

// Builds camera-facing quads on the CPU, one draw per particle system. It switches programs, so it
// must come after the lit items.
void ForwardRenderer::drawParticles(const CameraPass& pass) {
    if (pass.particles.empty()) return;
    Gl& g = *m_gl;
    glDisable(GL_CULL_FACE);
    g.particles.use();
    g.particles.set("uViewProj", pass.viewProjection);
    const float budget = QualitySettings::current().particleBudget;
    for (const ParticleSystem* ps : pass.particles) {
        const auto& list = ps->particles();
        // The quality budget scales the maximum, rounding down but not below 1: 100 at 0.25 gives
        // 25, and 3 at 0.25 gives 1. Beyond the limit, particles late in the list are dropped,
        // near or far.
        std::size_t limit = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<float>(ps->maxParticles) * budget));
        g.order.clear();
        for (std::size_t i = 0; i < list.size() && g.order.size() < limit; ++i)
            g.order.emplace_back(Vector3::distance(pass.eye, ps->worldPosition(list[i])), &list[i]);
        // Ordinary blending needs far particles drawn before near ones. Additive sums come out the
        // same in either order, so they skip the sort.
        if (!ps->additive)
            std::sort(g.order.begin(), g.order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        g.particleScratch.clear();
        for (const auto& [dist, p] : g.order) {
            Vector3 c = ps->worldPosition(*p);
            float h = ps->sizeAt(*p) * 0.5f;
            Color col = ps->colorAt(*p);
            // Bottom left, top left, top right, bottom right, in step with `uvs` and the index
            // pattern. The camera's own right and up make the quad face it; size 2 reaches 1 to
            // each side.
            const Vector3 corners[4] = {c - pass.right * h - pass.up * h, c - pass.right * h + pass.up * h,
                                        c + pass.right * h + pass.up * h, c + pass.right * h - pass.up * h};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                g.particleScratch.push_back({{corners[k].x, corners[k].y, corners[k].z}, {0, 0, 0},
                                             {col.r, col.g, col.b, col.a}, {uvs[k][0], uvs[k][1]}});
        }
        const std::size_t quads = g.order.size();
        if (quads == 0) continue;
        // Also binds the particle array object, which the draw below needs.
        g.ensureParticleBuffers(quads);
        glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
        // New storage under the same buffer name, so the attribute pointers set at creation stay
        // valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.particleScratch.size() * sizeof(ParticleVertex)),
                     g.particleScratch.data(), GL_STREAM_DRAW);
        if (ps->additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The index buffer may have room for more quads; only the first six indices per quad of
        // this system are used.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++m_calls.cameras;
    }
}

}  // namespace stin
