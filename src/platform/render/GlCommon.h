/*
 * Sends the plain gl calls of a file that includes it through a table of function pointers. One
 * macro list names the functions; it is expanded here into the table's fields and in GlApi.cpp
 * into their lookups, and the defines at the end turn each gl name into a read of its field. The
 * order is fixed: the GL headers first, as they declare the prototypes the field types are taken
 * from, then the table, and the defines last, because they would rewrite those same names.
 */
#pragma once
// Internal to platform/render and platform/ui: the OpenGL 3.3 core entry points. They are looked up in
// the system's GL library when the first one is called (a window's context is open by then), so that a
// run without a window never loads it. From here on each gl call below goes through the table.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

// Each name here becomes a field and a required lookup: glApi() ends the process if the library
// lacks even one of them. A new function needs an entry here and a define below. With the define
// alone its calls do not compile; with the entry alone they bypass the table and refer to the
// library's symbol directly.
#define STIN_GL_FUNCTIONS(X)                                                                                           \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer) X(glBindTexture)   \
    X(glBindVertexArray) X(glBlendFunc) X(glBufferData) X(glClear) X(glClearColor) X(glCompileShader)                  \
    X(glCreateProgram) X(glCreateShader) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram)                 \
    X(glDeleteRenderbuffers) X(glDeleteShader) X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc)              \
    X(glDepthMask) X(glDisable) X(glDrawArrays) X(glDrawBuffers) X(glDrawElements) X(glDrawElementsInstanced)          \
    X(glEnable) X(glEnableVertexAttribArray) X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace)     \
    X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) X(glGetError)     \
    X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString)                     \
    X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glPolygonOffset) X(glReadBuffer) X(glReadPixels)       \
    X(glRenderbufferStorage) X(glScissor) X(glShaderSource) X(glTexImage2D) X(glTexParameteri) X(glUniform1f)          \
    X(glUniform1i) X(glUniform2f) X(glUniform3f) X(glUniform4f) X(glUniformMatrix4fv) X(glUseProgram)                  \
    X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)

namespace stin {

// One pointer per listed function, named with a trailing underscore so that the defines below,
// which match whole names, leave the fields alone.
struct GlApi {
// decltype takes the exact pointer type from the header's prototype without using the function, so
// the table itself needs no linking against GL. A field still null after its lookup is how glApi()
// tells that the lookup failed.
#define STIN_GL_ENTRY(name) decltype(&::name) name##_ = nullptr;
    STIN_GL_FUNCTIONS(STIN_GL_ENTRY)
#undef STIN_GL_ENTRY
};

// The table, loaded on first use; a system without the GL library stops here with one line.
const GlApi& glApi();

namespace gl {

// The first line of every shader: desktop GL 3.3 core here; the sources themselves stay GLSL ES 3.0.
inline const char* kShaderHeader = "#version 330 core\n";

// Logs GL errors raised since the last call, naming where they were found.
void checkErrors(const char* where);

}  // namespace gl
}  // namespace stin

// glClear(mask) becomes ::stin::glApi().glClear_(mask). The leading :: makes it work from any
// namespace, and going through glApi() each time means that whichever call comes first loads the
// table.
#define STIN_GL_CALL(name) ::stin::glApi().name##_
// These match the bare name, not only a call, so after this header a variable or method with one
// of these names is rewritten too, and ::glClear no longer compiles.
#define glActiveTexture STIN_GL_CALL(glActiveTexture)
#define glAttachShader STIN_GL_CALL(glAttachShader)
#define glBindBuffer STIN_GL_CALL(glBindBuffer)
#define glBindFramebuffer STIN_GL_CALL(glBindFramebuffer)
#define glBindRenderbuffer STIN_GL_CALL(glBindRenderbuffer)
#define glBindTexture STIN_GL_CALL(glBindTexture)
#define glBindVertexArray STIN_GL_CALL(glBindVertexArray)
#define glBlendFunc STIN_GL_CALL(glBlendFunc)
#define glBufferData STIN_GL_CALL(glBufferData)
#define glClear STIN_GL_CALL(glClear)
#define glClearColor STIN_GL_CALL(glClearColor)
#define glCompileShader STIN_GL_CALL(glCompileShader)
#define glCreateProgram STIN_GL_CALL(glCreateProgram)
#define glCreateShader STIN_GL_CALL(glCreateShader)
#define glDeleteBuffers STIN_GL_CALL(glDeleteBuffers)
#define glDeleteFramebuffers STIN_GL_CALL(glDeleteFramebuffers)
#define glDeleteProgram STIN_GL_CALL(glDeleteProgram)
#define glDeleteRenderbuffers STIN_GL_CALL(glDeleteRenderbuffers)
#define glDeleteShader STIN_GL_CALL(glDeleteShader)
#define glDeleteTextures STIN_GL_CALL(glDeleteTextures)
#define glDeleteVertexArrays STIN_GL_CALL(glDeleteVertexArrays)
#define glDepthFunc STIN_GL_CALL(glDepthFunc)
#define glDepthMask STIN_GL_CALL(glDepthMask)
#define glDisable STIN_GL_CALL(glDisable)
#define glDrawArrays STIN_GL_CALL(glDrawArrays)
#define glDrawBuffers STIN_GL_CALL(glDrawBuffers)
#define glDrawElements STIN_GL_CALL(glDrawElements)
#define glDrawElementsInstanced STIN_GL_CALL(glDrawElementsInstanced)
#define glEnable STIN_GL_CALL(glEnable)
#define glEnableVertexAttribArray STIN_GL_CALL(glEnableVertexAttribArray)
#define glFramebufferRenderbuffer STIN_GL_CALL(glFramebufferRenderbuffer)
#define glFramebufferTexture2D STIN_GL_CALL(glFramebufferTexture2D)
#define glFrontFace STIN_GL_CALL(glFrontFace)
#define glGenBuffers STIN_GL_CALL(glGenBuffers)
#define glGenFramebuffers STIN_GL_CALL(glGenFramebuffers)
#define glGenRenderbuffers STIN_GL_CALL(glGenRenderbuffers)
#define glGenTextures STIN_GL_CALL(glGenTextures)
#define glGenVertexArrays STIN_GL_CALL(glGenVertexArrays)
#define glGetError STIN_GL_CALL(glGetError)
#define glGetProgramInfoLog STIN_GL_CALL(glGetProgramInfoLog)
#define glGetProgramiv STIN_GL_CALL(glGetProgramiv)
#define glGetShaderInfoLog STIN_GL_CALL(glGetShaderInfoLog)
#define glGetShaderiv STIN_GL_CALL(glGetShaderiv)
#define glGetString STIN_GL_CALL(glGetString)
#define glGetUniformLocation STIN_GL_CALL(glGetUniformLocation)
#define glLinkProgram STIN_GL_CALL(glLinkProgram)
#define glPixelStorei STIN_GL_CALL(glPixelStorei)
#define glPolygonOffset STIN_GL_CALL(glPolygonOffset)
#define glReadBuffer STIN_GL_CALL(glReadBuffer)
#define glReadPixels STIN_GL_CALL(glReadPixels)
#define glRenderbufferStorage STIN_GL_CALL(glRenderbufferStorage)
#define glScissor STIN_GL_CALL(glScissor)
#define glShaderSource STIN_GL_CALL(glShaderSource)
#define glTexImage2D STIN_GL_CALL(glTexImage2D)
#define glTexParameteri STIN_GL_CALL(glTexParameteri)
#define glUniform1f STIN_GL_CALL(glUniform1f)
#define glUniform1i STIN_GL_CALL(glUniform1i)
#define glUniform2f STIN_GL_CALL(glUniform2f)
#define glUniform3f STIN_GL_CALL(glUniform3f)
#define glUniform4f STIN_GL_CALL(glUniform4f)
#define glUniformMatrix4fv STIN_GL_CALL(glUniformMatrix4fv)
#define glUseProgram STIN_GL_CALL(glUseProgram)
// The newest function in the list, in core GL since 3.3; the others were there by 3.1.
#define glVertexAttribDivisor STIN_GL_CALL(glVertexAttribDivisor)
#define glVertexAttribPointer STIN_GL_CALL(glVertexAttribPointer)
#define glViewport STIN_GL_CALL(glViewport)
