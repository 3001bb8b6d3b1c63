/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. Build has to succeed first, because uniform locations exist only in a linked program. The
 * Set calls write to whichever program is current, so Use comes before them. The destructor calls
 * GL, so the context must outlive the object.
 */
#include "engine/render/gl/GlShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {
GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        Log::Error("GlShaderProgram " + name + ": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlShaderProgram::~GlShaderProgram() {
    if (m_Program) {
        glDeleteProgram(m_Program);
    }
}

bool GlShaderProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        // glDeleteShader ignores 0, so the stage that did compile is freed without asking which
        // one failed.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Attached shaders are only marked for deletion here and go with the program, so the paths
    // below need not free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(m_Program, sizeof(info) - 1, nullptr, info);
        Log::Error("GlShaderProgram " + name + ": does not link: " + info);
        glDeleteProgram(m_Program);
        // Back to 0, so the destructor does not delete it again.
        m_Program = 0;
        return false;
    }
    return true;
}

GLint GlShaderProgram::Location(const char* uniform) {
    auto found = m_Locations.find(uniform);
    if (found == m_Locations.end()) {
        // A uniform the linker dropped gives -1, which is cached too; glUniform calls silently
        // ignore that location.
        found = m_Locations.emplace(uniform, glGetUniformLocation(m_Program, uniform)).first;
    }
    return found->second;
}

void GlShaderProgram::Set(const char* uniform, const Matrix4& value) {
    // glm stores matrices by column, as GL expects, hence no transpose.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void GlShaderProgram::Set(const char* uniform, const glm::mat3& value) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine::gl
