/*
 * Compiles a vertex and a fragment shader, links them into a program, and caches where its
 * uniforms are. build must succeed before use or the set calls mean anything; its failures come
 * back as a Status holding the shader's name, the stage and the driver's log.
 */
#include "platform/render/ShaderProgram.h"

#include <cstdio>
#include <vector>

#include "platform/core/Log.h"

namespace stin {

// GL can hold several error flags and each glGetError call takes one, hence the loop. It needs a
// current context.
void gl::checkErrors(const char* where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", e);
        Log::error(std::string("OpenGL error ") + code + " at " + where);
    }
}

namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    // The header goes in as a separate first string because #version must come before any other
    // code.
    const char* parts[2] = {gl::kShaderHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // One byte more than reported keeps the text terminated even when the length is 0.
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (m_program) glDeleteProgram(m_program);
}

Status ShaderProgram::build(std::string_view name, const char* vs, const char* fs) {
    std::string error;
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return Status::fail("shader " + std::string(name) + " (vertex): " + error);
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return Status::fail("shader " + std::string(name) + " (fragment): " + error);
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, v);
    glAttachShader(m_program, f);
    glLinkProgram(m_program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof log - 1, nullptr, log);
        return Status::fail("shader " + std::string(name) + " (link): " + log);
    }
    return Status::success();
}

GLint ShaderProgram::location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    GLint l = glGetUniformLocation(m_program, uniform);
    // A name the program lacks is cached too, as -1, which the glUniform calls ignore.
    m_locations.emplace(uniform, l);
    return l;
}

}  // namespace stin
