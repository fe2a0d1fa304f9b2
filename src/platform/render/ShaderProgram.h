#pragma once
// Internal: a linked GL program with its uniform locations looked up once.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Status.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GlCommon.h"

namespace stin {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // `name` appears in error lines. Sources have no #version line: it is added here.
    Status build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(m_program); }
    GLuint id() const { return m_program; }

    GLint location(const char* uniform);
    void set(const char* u, int v) { glUniform1i(location(u), v); }
    void set(const char* u, float v) { glUniform1f(location(u), v); }
    void set(const char* u, const Vector2& v) { glUniform2f(location(u), v.x, v.y); }
    void set(const char* u, const Vector3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
    void set(const char* u, const Color& c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
    void set(const char* u, const Matrix4x4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, m.m); }

private:
    GLuint m_program = 0;
    std::unordered_map<const char*, GLint> m_locations;  // keyed by the literal's address
};

}  // namespace stin
