#pragma once
// Internal to platform/render and platform/ui: the OpenGL 3.3 core entry points, linked from libGL.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace stin::gl {

// The first line of every shader: desktop GL 3.3 core here; the sources themselves stay GLSL ES 3.0.
inline const char* kShaderHeader = "#version 330 core\n";

// Logs GL errors raised since the last call, naming where they were found.
void checkErrors(const char* where);

}  // namespace stin::gl
