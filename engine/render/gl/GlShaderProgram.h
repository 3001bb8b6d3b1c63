#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine::gl {

// A linked GL program with its uniform locations looked up once each.
class GlShaderProgram {
public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    // Compiles and links; false (after logging the GL info log with the name) on failure.
    bool Build(const std::string& name, const std::string& vertex, const std::string& fragment);
    void Use() const { glUseProgram(m_Program); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, const Vector2& value) { glUniform2f(Location(uniform), value.x, value.y); }
    void Set(const char* uniform, const Vector3& value) {
        glUniform3f(Location(uniform), value.x, value.y, value.z);
    }
    void Set(const char* uniform, const Color& value) {
        glUniform4f(Location(uniform), value.r, value.g, value.b, value.a);
    }
    void Set(const char* uniform, const Matrix4& value);
    void Set(const char* uniform, const glm::mat3& value);

private:
    GLuint m_Program = 0;
    // Keyed by the literal's address: callers pass string literals, so lookups never allocate.
    std::unordered_map<const char*, GLint> m_Locations;
};

} // namespace engine::gl
