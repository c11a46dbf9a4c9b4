/*
 * Builds GL programs from vertex and fragment sources and records their active uniforms. Build
 * compiles both stages, links them and passes the finished program to the private constructor,
 * which lists the uniforms and gives samplers their texture units. The object then owns the
 * program and deletes it in its destructor. A failure on the way is logged, frees what was made
 * and yields null.
 */
#include "engine/render/gl/GlProgram.hpp"

#include "engine/core/Log.hpp"

#include <array>

namespace engine {
namespace {

// GLSL wants the version directive before any other code, so sources must not bring their own. ES
// fragment shaders have no default precision for floats, hence the extra lines there.
std::string Prefix() {
    if (epoxy_is_desktop_gl()) {
        return "#version 330 core\n";
    }
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
}

GLuint Compile(std::string_view program, GLenum stage, std::string_view source) {
    const std::string prefix = Prefix();
    // The source is a string_view and need not end in a zero byte, so GL gets explicit lengths for
    // both parts.
    const std::array<const GLchar*, 2> parts{prefix.c_str(), source.data()};
    const std::array<GLint, 2> lengths{static_cast<GLint>(prefix.size()), static_cast<GLint>(source.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<GLchar, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Shader '{}' ({}) does not compile: {}", program,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        Log::Error("Shader '{}' has no source", name);
        return nullptr;
    }
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // GL ignores the name 0, so this frees whichever stage did compile.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<GLchar, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Shader '{}' does not link: {}", name, log.data());
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(std::string(name), program));
}

GlProgram::GlProgram(std::string name, GLuint program) : m_name(std::move(name)), m_program(program) {
    GLint count = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so this must come before the loop. The program
    // stays in use afterwards.
    glUseProgram(m_program);
    GLint textureUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        std::array<GLchar, 256> buffer{};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length,
                           &size, &type, buffer.data());
        Uniform u{std::string(buffer.data(), static_cast<std::size_t>(length)), type, 0, -1};
        u.location = glGetUniformLocation(m_program, u.name.c_str());
        if (type == GL_SAMPLER_2D) {
            // Each sampler keeps its own texture unit for the program's life.
            u.textureUnit = textureUnit++;
            // Units count up from 0 over the samplers alone: a float between two samplers leaves
            // them at units 0 and 1. The program stores the value, so it need not be set again per
            // draw.
            glUniform1i(u.location, u.textureUnit);
        }
        m_uniforms.push_back(std::move(u));
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_program);
}

GLint GlProgram::Location(std::string_view uniform) const {
    for (const Uniform& u : m_uniforms) {
        if (u.name == uniform) {
            return u.location;
        }
    }
    // GL silently ignores uniform writes to location -1, so callers may pass it on.
    return -1;
}

} // namespace engine
