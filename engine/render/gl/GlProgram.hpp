#pragma once

#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A linked GL program with its active uniforms listed by name and type, so
// material properties can be bound to the uniforms of the same name.
class GlProgram {
  public:
    struct Uniform {
        std::string name;
        GLenum type;
        GLint location;
        GLint textureUnit; // samplers only; -1 otherwise
    };

    // Compiles GLSL ES 3.00 sources (the version line is added here: ES 3.00
    // or, on a desktop GL context, 3.30 core). Null, with the compiler's log,
    // on failure.
    static std::unique_ptr<GlProgram> Build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    GLuint handle() const { return m_program; }
    const std::string& name() const { return m_name; }
    const std::vector<Uniform>& uniforms() const { return m_uniforms; }
    // -1 when the program has no such active uniform.
    GLint Location(std::string_view uniform) const;

  private:
    GlProgram(std::string name, GLuint program);

    std::string m_name;
    GLuint m_program;
    std::vector<Uniform> m_uniforms;
};

} // namespace engine
