/*
 * Holds the GLSL for lit meshes with shadow and fog, the depth pass seen from the light, soft
 * round particles, and a full-screen pass that fades an image to grey. Attribute locations are
 * fixed in the text, so vertex setup must use the same numbers, and each vertex shader's outputs
 * must match its fragment shader's inputs by name and type.
 */
#include "platform/render/Shaders.h"

namespace stin::shaders {

// A matrix takes one location per column: aModel fills 4 to 7 and aNormalMatrix 8 to 10, which is
// why the material starts at 11. Material values are flat because they are the same across an
// instance.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
// Per instance: the pose, its normal matrix, and the material.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aMaterialColor;
layout(location = 12) in vec4 aEmission;
layout(location = 13) in vec3 aShading;  // gloss; 1 unlit; 1 receives shadows
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vLight;
flat out vec4 vMaterialColor;
flat out vec4 vEmission;
flat out vec3 vShading;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vUV = aUV;
    vMaterialColor = aMaterialColor;
    vEmission = aEmission;
    vShading = aShading;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit; inside, four samples half a texel off centre are
// averaged, with a larger bias where light grazes the surface. Unlit surfaces skip all that but
// still take fog. There f is the share of surface colour kept: linear fog from 0 to 300 leaves
// 0.75 at distance 75.
const char* const kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vLight;
flat in vec4 vMaterialColor;
flat in vec4 vEmission;
flat in vec3 vShading;
layout(location = 0) out vec4 fragColor;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFog;
float shadowAt(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.004, 0.0008, ndl);
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * uShadowTexel;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
    }
    return mix(1.0, lit * 0.25, uShadowStrength);
}
void main() {
    vec4 base = vMaterialColor * vColor;
    float gloss = vShading.x;
    vec3 rgb;
    if (vShading.y > 0.5) {
        rgb = base.rgb + vEmission.rgb;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toLight = -uLightDir;
        float ndl = max(dot(n, toLight), 0.0);
        float shadow = (vShading.z > 0.5 && ndl > 0.0) ? shadowAt(ndl) : 1.0;
        vec3 h = normalize(toLight + normalize(uEye - vWorld));
        float highlight = gloss > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 128.0, gloss)) * gloss : 0.0;
        rgb = base.rgb * (uAmbient + uLightColor * ndl * shadow) + uLightColor * highlight * shadow + vEmission.rgb;
    }
    if (uFogMode > 0) {
        float d = length(uEye - vWorld);
        float f = uFogMode == 1 ? clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0)
                : uFogMode == 2 ? exp(-uFog.x * d) : exp(-(uFog.x * d) * (uFog.x * d));
        rgb = mix(uFogColor.rgb, rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Location 4 holds a different matrix than in the lit shader, so the two passes need their own
// instance data.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
// Per instance: the light's view and projection times the pose.
layout(location = 4) in mat4 aLightMVP;
void main() { gl_Position = aLightMVP * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth GL stores by itself is the whole result.
const char* const kDepthFragment = R"(
precision highp float;
void main() {}
)";

// Positions are already in world space, so there is no model matrix.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Draws a disc inside the quad: full alpha up to 0.55 of the radius, fading to nothing at 1. The
// corners, at r = 1.41, are discarded.
const char* const kParticleFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vUV * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the screen, with vUV running 0 to 1 over the visible part.
const char* const kFullscreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The weights add up to 1, so greys and white keep their brightness.
const char* const kDesaturateFragment = R"(
precision highp float;
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uImage;
uniform float uAmount;
void main() {
    vec4 c = texture(uImage, vUV);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(grey), uAmount), 1.0);
}
)";

}  // namespace stin::shaders
