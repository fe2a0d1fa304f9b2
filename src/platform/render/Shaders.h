#pragma once
// Internal: shader sources, GLSL ES 3.0 compatible; ShaderProgram adds the #version line.
namespace stin::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFullscreenVertex;
extern const char* const kDesaturateFragment;

}  // namespace stin::shaders
