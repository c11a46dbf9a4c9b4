/*
 * Draws scenes, particles and sprites with OpenGL and reads the result back. BeginFrame resets the
 * counters and marks the screen as not yet cleared; RenderScene then draws the cameras in depth
 * order, each to the screen or to its target texture, DrawSprites lays quads on top, and EndFrame
 * closes the statistics, paces the GPU and releases unused resources. Impl owns the programs,
 * buffers and per-frame lists that these steps share. Viewports and read-backs take their size
 * from Screen, which an offscreen capture overrides for its duration.
 */
#include "engine/render/Renderer.hpp"

#include "engine/assets/Png.hpp"
#include "engine/core/CurrentOf.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleQuads.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/gl/GlBackdrop.hpp"
#include "engine/render/gl/GlMeshes.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlTargets.hpp"
#include "engine/render/gl/GlTextures.hpp"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>

namespace engine {
namespace {

// Colour and alpha have separate factors. In Alpha mode the colour is weighted by the source's
// alpha, while the stored alpha builds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
// That matters for target textures, whose alpha is used later.
void SetBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light but keeps the destination's alpha, so a glow does not make a target texture
        // more opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

// A vertex buffer refilled every draw, with a shared quad index buffer.
struct StreamBuffer {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    // How many quads the index buffer covers now; it never shrinks.
    std::size_t quadCapacity = 0;

    // Must run before each indexed draw from the stream. Growth at least doubles, so a slowly
    // rising count rarely rebuilds the list: with room for 100, asking for 101 makes 200, and
    // asking for 500 makes 500. When it grows, it leaves this stream's vertex array bound.
    void EnsureQuads(std::size_t quads) {
        if (quads <= quadCapacity) {
            return;
        }
        quadCapacity = std::max<std::size_t>(quads, quadCapacity * 2);
        std::vector<std::uint32_t> list;
        list.reserve(quadCapacity * 6);
        for (std::uint32_t q = 0; q < quadCapacity; ++q) {
            const std::uint32_t b = q * 4;
            // Two triangles sharing the diagonal, for corners ordered bottom-left, bottom-right,
            // top-left, top-right. Quad 1 has b = 4 and gives 4, 5, 6, 6, 5, 7.
            for (const std::uint32_t i : {b, b + 1, b + 2, b + 2, b + 1, b + 3}) {
                list.push_back(i);
            }
        }
        // The element buffer binding is part of the vertex array's state, so the array is bound
        // first; otherwise the index buffer would be attached to whichever array was bound before.
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(std::uint32_t)),
                     list.data(), GL_STATIC_DRAW);
    }
};

// Vertex needs the members position, uv and color, all floats, which become attributes 0, 1 and 2.
// Each attribute remembers the buffer bound when it is set, so later refills of the same buffer
// need no new set-up. The index buffer starts empty until EnsureQuads fills it.
template <typename Vertex>
StreamBuffer MakeStream(int positionComponents) {
    StreamBuffer s;
    glGenVertexArrays(1, &s.vertexArray);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionComponents, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return s;
}

// StreamBuffer has no destructor, so it can be copied as plain handles; its owner must call this
// exactly once, with the GL context current.
void FreeStream(StreamBuffer& s) {
    glDeleteVertexArrays(1, &s.vertexArray);
    glDeleteBuffers(1, &s.vertices);
    glDeleteBuffers(1, &s.indices);
}

// As the shaders receive it: the direction has length 1, and the colour is already multiplied by
// the intensity, so it may exceed 1.
struct Lighting {
    Vec3 direction;
    Vec3 color;
    Vec3 ambient;
};

// What shiny surfaces reflect and glass lets through: the backdrop's
// gradient (also behind a picture, whose colours are not known here), or the
// camera's clear colour when there is no backdrop.
struct Sky {
    Vec3 top;
    Vec3 bottom;
};

// The backdrop counts here even when this camera does not draw it, so reflections in a target
// texture still show the scene's sky.
Sky SkyOf(const BackgroundRenderer* bg, const Camera& camera) {
    if (bg != nullptr) {
        return {Vec3(bg->topColor.ToVec4()), Vec3(bg->bottomColor.ToVec4())};
    }
    const Vec3 clear(camera.backgroundColor().ToVec4());
    return {clear, clear};
}

// Screen::width/height answer for the offscreen target while it is drawn.
class ScreenSizeOverride {
  public:
    // Remembers the old size before replacing it, and the destructor puts it back on every way out
    // of the scope. Copying is ruled out because each copy would restore the size again.
    ScreenSizeOverride(int width, int height) : m_width(Screen::width()), m_height(Screen::height()) {
        Screen::SetSize(width, height);
    }
    ScreenSizeOverride(const ScreenSizeOverride&) = delete;
    ScreenSizeOverride& operator=(const ScreenSizeOverride&) = delete;
    ~ScreenSizeOverride() { Screen::SetSize(m_width, m_height); }

  private:
    int m_width;
    int m_height;
};

// One mesh renderer to draw, with what sorts it.
struct MeshDraw {
    // The pointers are borrowed for one DrawCamera call; the list is rebuilt for each camera. The
    // distance runs from the camera to the object's origin, not to its nearest surface.
    MeshRenderer* renderer;
    const Material* material;
    const GlMeshes::Resident* mesh;
    float distance;
};

} // namespace

struct Renderer::Impl {
    // Built shaders by name, each with the defaults its definition declares;
    // the program has every switch on. Shaders with switches keep their
    // sources, to build the other sets at their first use.
    struct BuiltShader {
        // Also the fallback when a smaller set of switches fails to build, so it is never null in
        // a stored entry.
        std::unique_ptr<GlProgram> program;
        ShaderDefaults defaults;
        std::vector<ShaderSwitch> switches;
        std::string vertex;
        std::string fragment;
        // By the switches turned on (bit i: switches[i]).
        std::map<unsigned, std::unique_ptr<GlProgram>> bySwitches;
    };
    // A map keeps references to its entries valid while others are added, which the references
    // returned by Shader rely on. The transparent comparison allows lookups by string_view.
    std::map<std::string, BuiltShader, std::less<>> shaders;
    GlTextures textures;
    GlTargets targets;
    GlMeshes meshes;
    StreamBuffer particles = MakeStream<ParticleVertex>(3);
    StreamBuffer sprites = MakeStream<SpriteVertex>(2);
    GlBackdrop backdrop;
    // Lists refilled every frame, kept so a frame allocates nothing.
    std::vector<ParticleVertex> particleScratch;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<MeshDraw> draws;
    std::vector<ParticleSystem*> particleSystems;
    // Carries the texture of the current DrawSprites call, so that sprites go through BindMaterial
    // like everything else.
    Material spriteLook{"Sprite"};
    // Done when the GPU has finished the last frame (see EndFrame).
    GLsync lastFrameDone = nullptr;
    // BeginFrame leaves the screen to the first camera that covers it and
    // clears it; until then nothing has been drawn and the screen is not clear.
    bool screenUncleared = false;
    // Names that were not found or did not build. They are not tried again, which would otherwise
    // mean a failed compile and a warning at every draw.
    std::vector<std::string> missingShaders;
    bool reportedGlError = false;

    Impl() = default;
    ~Impl() {
        if (lastFrameDone != nullptr) {
            glDeleteSync(lastFrameDone);
        }
        FreeStream(particles);
        FreeStream(sprites);
    }

    // One bit per switch: three switches give 8 - 1 = 7, none gives 0.
    static unsigned AllSwitches(const std::vector<ShaderSwitch>& switches) {
        return (1u << switches.size()) - 1u;
    }

    // The fragment source with the switches of `on` defined.
    static std::string Switched(const std::vector<ShaderSwitch>& switches, unsigned on,
                                std::string_view fragment) {
        // The defines stand before the fragment's own text. GLSL wants a #version line ahead of
        // them, so a fragment with switches cannot carry one itself.
        std::string source;
        for (std::size_t i = 0; i < switches.size(); ++i) {
            if ((on & (1u << i)) != 0) {
                source += "#define " + switches[i].define + "\n";
            }
        }
        return source.append(fragment);
    }

    // False, with the compiler's log, when the shader does not build.
    bool Build(const ShaderDefinition& definition) {
        // Each switch doubles the possible sets, so 8 switches already allow 256 programs for one
        // shader.
        if (definition.switches.size() > 8) {
            Log::Error("Shader '{}' has {} switches; at most 8 are built", definition.name,
                       definition.switches.size());
            return false;
        }
        const unsigned all = AllSwitches(definition.switches);
        auto program = GlProgram::Build(definition.name, definition.vertex,
                                        Switched(definition.switches, all, definition.fragment));
        if (!program) {
            return false;
        }
        BuiltShader built{std::move(program), definition.defaults, definition.switches, {}, {}, {}};
        if (!built.switches.empty()) {
            built.vertex = definition.vertex;
            built.fragment = definition.fragment;
        }
        // Building a name again replaces the whole entry, including the sets cached in bySwitches.
        shaders[definition.name] = std::move(built);
        return true;
    }

    // The program of the material's shader with the switches it turns on;
    // the full program when that set does not build.
    const GlProgram* ProgramFor(const Material& material) {
        // A switch is on when its property has a float above 0, from the material or else from the
        // shader's defaults, or when the material sets a texture under that name. With two
        // switches and only the second on, the mask is 2, and the program is built and cached
        // under that key.
        BuiltShader& shader = Shader(material.shaderName());
        if (shader.switches.empty()) {
            return shader.program.get();
        }
        unsigned on = 0;
        for (std::size_t i = 0; i < shader.switches.size(); ++i) {
            const std::string& property = shader.switches[i].property;
            const auto value = material.floats().find(property);
            const float amount =
                value != material.floats().end() ? value->second : shader.defaults.Float(property);
            if (amount > 0.0f || material.GetTexture(property) != nullptr) {
                on |= 1u << i;
            }
        }
        if (on == AllSwitches(shader.switches)) {
            return shader.program.get();
        }
        // A new entry starts as null and stays null when the build fails. The failed set is thus
        // compiled only once, and later draws go straight to the full program.
        auto [it, inserted] = shader.bySwitches.try_emplace(on);
        if (inserted) {
            // Every set keeps the shader's name, because BindMaterial finds the defaults through
            // the program's name.
            it->second = GlProgram::Build(shader.program->name(), shader.vertex,
                                          Switched(shader.switches, on, shader.fragment));
        }
        return it->second ? it->second.get() : shader.program.get();
    }

    // A shader registered after the renderer was made is built at its first use.
    BuiltShader& Shader(std::string_view name) {
        // The returned reference is to the requested shader or, failing that, to Unlit, so callers
        // need no null check.
        if (const auto it = shaders.find(name); it != shaders.end()) {
            return it->second;
        }
        if (std::find(missingShaders.begin(), missingShaders.end(), name) == missingShaders.end()) {
            if (const ShaderDefinition* definition = ShaderLibrary::Find(name);
                definition != nullptr && Build(*definition)) {
                return shaders.find(name)->second;
            }
            missingShaders.emplace_back(name);
            Log::Warning("No shader named '{}' can be drawn with; objects using it are drawn unlit", name);
        }
        // Needs Unlit to have been built: at() throws when the entry is absent.
        return shaders.at("Unlit");
    }

    // Gives the program with every switch on, without looking at a material.
    const GlProgram* Program(std::string_view name) { return Shader(name).program.get(); }

    // An opaque pass over the whole viewport with no depth: the backdrop's.
    void BeginFullScreen(std::string_view shader) {
        glUseProgram(Program(shader)->handle());
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Opaque);
    }

    // Binds every material property to the uniform of the same name; what the
    // material leaves unset takes the shader's default.
    void BindMaterial(const GlProgram& program, const Material& material) {
        // The program must already be in use, since glUniform calls act on the current one. The
        // defaults come from the program's shader rather than the material's: an object that fell
        // back to Unlit gets Unlit's defaults.
        const ShaderDefaults& defaults = Shader(program.name()).defaults;
        for (const GlProgram::Uniform& u : program.uniforms()) {
            // Uniforms with this prefix belong to the renderer and are set by the drawing code.
            if (u.name.starts_with("u_")) {
                continue;
            }
            switch (u.type) {
            case GL_SAMPLER_2D:
                // An unset texture still needs something to sample: clear or white, as the shader
                // declares. Properties listed as alpha-only are requested in a one-channel format.
                textures.Bind(material.GetTexture(u.name), u.textureUnit,
                              defaults.Texture(u.name) == TextureDefault::Clear ? textures.clear()
                                                                                : textures.white(),
                              defaults.alphaOnly.contains(u.name) ? TexelFormat::Alpha8 : TexelFormat::Rgba8);
                break;
            case GL_FLOAT: {
                const auto it = material.floats().find(u.name);
                glUniform1f(u.location, it != material.floats().end() ? it->second : defaults.Float(u.name));
                break;
            }
            case GL_FLOAT_VEC4: {
                const auto it = material.colors().find(u.name);
                const Color c = it != material.colors().end() ? it->second : defaults.ColorOf(u.name);
                glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            default:
                break;
            }
        }
    }
};

// Needs a current GL context. Every shader in the library must build; a single failure gives null,
// which RunGameLoop answers by running headless.
std::unique_ptr<Renderer> Renderer::Create() {
    auto impl = std::make_unique<Impl>();
    for (const std::string& name : ShaderLibrary::Names()) {
        if (!impl->Build(*ShaderLibrary::Find(name))) {
            return nullptr;
        }
    }
    Log::Info("Renderer ready on {}", ContextDescription());
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    CurrentOf<Renderer>::Join(this);
}

Renderer::~Renderer() {
    CurrentOf<Renderer>::Leave(this);
}

Renderer* Renderer::Current() {
    return CurrentOf<Renderer>::Get();
}

// Draws one camera into a temporary framebuffer and returns its pixels, or an empty list when the
// size is outside 1 to 8192 or the GPU refuses the target.
std::vector<Color32> Renderer::RenderCameraToPixels(const Camera& camera, int width, int height) {
    constexpr int kMaxSide = 8192;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Cannot capture at {}x{}", width, height);
        return {};
    }
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    std::vector<Color32> pixels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Put back afterwards, so a capture taken in mid-frame does not add its draw calls to that
        // frame. Texture uploads still count, as EndFrame takes them from the texture store's
        // totals.
        const FrameStats kept = m_stats;
        // The offscreen target is cleared here; the screen keeps its own state.
        const bool screenUncleared = std::exchange(m_impl->screenUncleared, false);
        {
            // Must cover both the drawing and ReadPixels, which take their size from Screen. It
            // ends before the last glViewport below, which needs the real size again.
            const ScreenSizeOverride size(width, height);
            glViewport(0, 0, width, height);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            RenderCamera(camera.scene(), camera);
            pixels = ReadPixels();
        }
        m_stats = kept;
        m_impl->screenUncleared = screenUncleared;
    } else {
        Log::Error("No offscreen target of {}x{} on this GPU", width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(0, 0, Screen::width(), Screen::height());
    return pixels;
}

std::string Renderer::ContextDescription() {
    // glGetString may return null, for example without a current context, and a null pointer must
    // not reach the formatter as text.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return fmt::format("{} ({})", version != nullptr ? version : "?", renderer != nullptr ? renderer : "?");
}

void Renderer::BeginFrame() {
    m_stats = {};
    // The texture store counts over its whole life, so the frame's share is a difference: 120
    // uploads here and 123 in EndFrame make 3.
    m_uploadsBefore = m_impl->textures.uploadCount();
    m_bytesBefore = m_impl->textures.uploadedBytes();
    glViewport(0, 0, Screen::width(), Screen::height());
    m_impl->screenUncleared = true;
}

// Called before anything that might be the first to draw on the screen, and by EndFrame in case
// nothing was. After the first clear it does nothing until the next BeginFrame.
void Renderer::ClearScreenIfUncleared() {
    if (!m_impl->screenUncleared) {
        return;
    }
    m_impl->screenUncleared = false;
    glViewport(0, 0, Screen::width(), Screen::height());
    // glClear obeys the depth mask: if a draw had left it off, the old depths would survive and
    // hide the new frame.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::RenderScene(Scene& scene) {
    std::vector<Camera*>& cameras = m_impl->cameras;
    scene.CollectObjectsOfType(cameras);
    // Lower depth is drawn first, so higher cameras end up on top. The stable sort keeps cameras
    // of equal depth in the order they were collected, so they do not swap between frames.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (const Camera* camera : cameras) {
        RenderCamera(scene, *camera);
    }
}

void Renderer::DrawBackdrop(const BackgroundRenderer& background, int width, int height) {
    Impl& gl = *m_impl;
    // With the depth test off GL writes no depth either, so the cleared depth remains and every
    // mesh lands in front. The caller has already set the viewport.
    gl.BeginFullScreen("Background");
    gl.backdrop.Draw(background, width, height);
    ++m_stats.drawCalls;
}

void Renderer::RenderCamera(Scene& scene, const Camera& camera) {
    const std::shared_ptr<Texture2D>& target = camera.targetTexture();
    if (!target) {
        DrawCamera(scene, camera);
        return;
    }
    GLint drawingInto = 0;
    // Asked for rather than assumed to be 0, because during a capture the framebuffer to return to
    // is the offscreen one.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawingInto);
    if (m_impl->targets.Bind(target, m_impl->textures.Name(target))) {
        DrawCamera(scene, camera);
    }
    // Runs even when the target could not be bound; the camera is then skipped, and the next one
    // still draws into the right place.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawingInto));
    glViewport(0, 0, Screen::width(), Screen::height());
}

void Renderer::DrawCamera(Scene& scene, const Camera& camera) {
    Impl& gl = *m_impl;
    // A target texture is laid over the user interface: its clear keeps the
    // background's alpha and the screen's backdrop stays out of it.
    const bool toScreen = camera.targetTexture() == nullptr;
    // Fractions are cut off: 540.75 becomes 540. A rectangle less than one pixel wide or high
    // draws nothing, not even its clear.
    const Vec4 rect = camera.pixelRect();
    const auto x = static_cast<GLint>(rect.x);
    const auto y = static_cast<GLint>(rect.y);
    const auto w = static_cast<GLsizei>(rect.z);
    const auto h = static_cast<GLsizei>(rect.w);
    if (w <= 0 || h <= 0) {
        return;
    }
    // Looked up for every camera because the reflections need its colours; it is drawn only by a
    // screen camera that clears to a solid colour.
    const auto* backdrop = scene.FindObjectOfType<BackgroundRenderer>();
    const auto* background = toScreen && camera.clearFlags() == CameraClear::SolidColor ? backdrop : nullptr;
    if (toScreen) {
        // A camera over the whole screen that clears it makes the frame's own clear unneeded.
        const bool coversScreen = x <= 0 && y <= 0 && x + w >= Screen::width() && y + h >= Screen::height();
        // A camera on the left half, 960 of 1920 pixels, would leave last frame's image in the
        // other half, and one that keeps the colour would draw over it. In both cases the whole
        // screen is cleared first.
        if (!coversScreen || camera.clearFlags() != CameraClear::SolidColor) {
            ClearScreenIfUncleared();
        }
        gl.screenUncleared = false;
    }
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor rectangle, which keeps the clears below
    // inside this camera's part of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags() == CameraClear::SolidColor) {
        // The opaque background covers the colour anyway.
        if (background == nullptr) {
            const Color c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, toScreen ? 1.0f : c.a);
        }
        glClear(background == nullptr ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags() == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // Background: a grid of coloured vertices behind everything.
    if (background != nullptr) {
        DrawBackdrop(*background, w, h);
    }

    // Applied from right to left: world to view, then view to clip space.
    const Mat4 viewProjection = camera.glProjectionMatrix() * camera.glViewMatrix();
    const Vec3 cameraPosition = camera.transform().position();
    // The light when the scene has none of its own: white, turned with the camera so that it
    // shines forward, a little right and down, and surfaces facing the viewer are never left dark.
    Lighting light{glm::normalize(camera.transform().rotation() * Vec3(0.3f, -0.5f, 1.0f)), Vec3(1.0f),
                   Vec3(0.45f)};
    if (const auto* sun = scene.FindObjectOfType<DirectionalLight>()) {
        light = {glm::normalize(sun->direction()), Vec3(sun->color.ToVec4()) * sun->intensity,
                 Vec3(sun->ambient.ToVec4())};
    }
    const Sky sky = SkyOf(backdrop, camera);

    std::vector<MeshDraw>& draws = gl.draws;
    draws.clear();
    scene.CollectObjectsOfType(gl.meshRenderers);
    for (MeshRenderer* r : gl.meshRenderers) {
        const Material* material = r->drawnMaterial();
        // An object without a material or a mesh is skipped, not reported.
        if (material == nullptr || !r->mesh()) {
            continue;
        }
        const GlMeshes::Resident* mesh = gl.meshes.Get(r->mesh());
        if (mesh == nullptr) {
            continue;
        }
        draws.push_back({r, material, mesh, glm::distance(r->transform().position(), cameraPosition)});
    }
    // Opaque first grouped by shader; blended ones after, far to near.
    std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // The queue outranks everything else: a mesh in queue 2000 is drawn before one in 3000,
        // whatever their shaders and distances.
        if (a.material->renderQueue() != b.material->renderQueue()) {
            return a.material->renderQueue() < b.material->renderQueue();
        }
        if (a.material->blendMode() == BlendMode::Opaque) {
            return a.material->shaderName() < b.material->shaderName();
        }
        // Blended meshes write no depth, so only the drawing order decides which of them appears
        // in front.
        return a.distance > b.distance;
    });

    // Set again for each camera, because the backdrop and the sprites turn the depth test off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // the engine's front faces wind clockwise
    for (const MeshDraw& d : draws) {
        const GlProgram* program = gl.ProgramFor(*d.material);
        glUseProgram(program->handle());
        SetBlend(d.material->blendMode());
        // A blended surface is still hidden by opaque ones in front of it, but must not block what
        // is drawn behind it later.
        glDepthMask(d.material->blendMode() == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        // GetFloat also returns 0 for an unset property, so HasProperty is what tells "draw both
        // faces" from "not set".
        const bool twoSided = d.material->HasProperty("_Cull") && d.material->GetFloat("_Cull") == 0.0f;
        if (twoSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        const Mat4& model = d.renderer->transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // with scale (2, 1, 1) a normal's x is multiplied by 0.5, not 2. The shader has to
        // normalise the result if it needs unit length.
        const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(model)));
        glUniformMatrix4fv(program->Location("u_Model"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix4fv(program->Location("u_ViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniformMatrix3fv(program->Location("u_NormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform3fv(program->Location("u_LightDirection"), 1, glm::value_ptr(light.direction));
        glUniform3fv(program->Location("u_LightColor"), 1, glm::value_ptr(light.color));
        glUniform3fv(program->Location("u_Ambient"), 1, glm::value_ptr(light.ambient));
        glUniform3fv(program->Location("u_CameraPosition"), 1, glm::value_ptr(cameraPosition));
        glUniform3fv(program->Location("u_SkyTop"), 1, glm::value_ptr(sky.top));
        glUniform3fv(program->Location("u_SkyBottom"), 1, glm::value_ptr(sky.bottom));
        // A sphere around the mesh in world space: the middle of its bounds, and half their
        // diagonal times the largest axis scale. A unit cube scaled by (1, 2, 1) gets 0.866 * 2 =
        // 1.73. The absolute values keep mirrored objects from giving a negative scale.
        const Vec3 centre = Vec3(model * Vec4((d.mesh->boundsMin + d.mesh->boundsMax) * 0.5f, 1.0f));
        const Vec3 scale = d.renderer->transform().lossyScale();
        const float radius = glm::length(d.mesh->boundsMax - d.mesh->boundsMin) * 0.5f *
                             std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        glUniform3fv(program->Location("u_ObjectCenter"), 1, glm::value_ptr(centre));
        glUniform1f(program->Location("u_ObjectRadius"), radius);
        gl.BindMaterial(*program, *d.material);
        glBindVertexArray(d.mesh->vertexArray);
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
    }

    // Particles: depth-tested against the meshes, never writing depth.
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    // The quads are built along the camera's own axes and always face it, so culling has nothing
    // to remove. The depth test is still on from the meshes.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    scene.CollectObjectsOfType(gl.particleSystems);
    for (const ParticleSystem* system : gl.particleSystems) {
        if (system->particleCount() == 0 || !system->material()) {
            continue;
        }
        gl.particleScratch.clear();
        BuildParticleQuads(*system, right, up, gl.particleScratch);
        const std::size_t quads = gl.particleScratch.size() / 4;
        const Material& material = *system->material();
        // Particles use the program with every switch on; ProgramFor is not consulted for them.
        const GlProgram* program = gl.Program(material.shaderName());
        glUseProgram(program->handle());
        // Opaque is drawn as Alpha, since without blending the fade over a particle's life would
        // not show.
        SetBlend(material.blendMode() == BlendMode::Opaque ? BlendMode::Alpha : material.blendMode());
        gl.BindMaterial(*program, material);
        // Comes after BindMaterial on purpose: the name lacks the u_ prefix, so binding may have
        // written the property's default to it.
        glUniform1f(program->Location("_UseTexture"), material.mainTexture() ? 1.0f : 0.0f);
        glUniformMatrix4fv(program->Location("u_ViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        // 100 particles are 400 vertices and 600 indices; the index list has to reach that far
        // before the draw.
        gl.particles.EnsureQuads(quads);
        glBindVertexArray(gl.particles.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gl.particles.vertices);
        // Giving the buffer new storage at each refill lets the driver avoid waiting for an
        // earlier draw that still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(gl.particleScratch.size() * sizeof(ParticleVertex)),
                     gl.particleScratch.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        m_stats.particles += static_cast<int>(quads);
    }
    // Left on for whoever draws next, since a depth clear with the mask off has no effect.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Takes four vertices per quad and draws them all with one texture in one call. Vertices beyond
// the last full quad are ignored: 10 vertices draw 2 quads. Nothing is depth-tested, so later
// calls cover earlier ones.
void Renderer::DrawSprites(const std::shared_ptr<Texture2D>& texture, std::span<const SpriteVertex> quads) {
    Impl& gl = *m_impl;
    const std::size_t count = quads.size() / 4;
    if (count == 0) {
        return;
    }
    ClearScreenIfUncleared();
    const GlProgram* program = gl.Program("Sprite");
    glUseProgram(program->handle());
    // The last camera may have left a viewport smaller than the screen.
    glViewport(0, 0, Screen::width(), Screen::height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    gl.spriteLook.SetMainTexture(texture);
    gl.BindMaterial(*program, gl.spriteLook);
    glUniform2f(program->Location("u_ScreenSize"), static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()));
    gl.sprites.EnsureQuads(count);
    glBindVertexArray(gl.sprites.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.sprites.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 4 * sizeof(SpriteVertex)), quads.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++m_stats.drawCalls;
}

// Ends what BeginFrame started; the upload figures in the statistics are complete only after this
// call, so the frame log reads them later.
void Renderer::EndFrame() {
    ClearScreenIfUncleared();
    // The sprite look must not keep the last texture alive.
    m_impl->spriteLook.SetMainTexture(nullptr);
    // A GL error means a bug in this renderer; say so once rather than every frame.
    for (int i = 0; i < 8; ++i) {
        // Each call returns and clears one pending error, so the loop drains them. The limit of 8
        // keeps a context that goes on reporting errors from trapping the frame here.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        if (!m_impl->reportedGlError) {
            Log::Error("OpenGL reported error 0x{:04x} during a frame", static_cast<unsigned>(error));
            m_impl->reportedGlError = true;
        }
    }
    KeepOneFrameInFlight();
    m_stats.textureUploads = m_impl->textures.uploadCount() - m_uploadsBefore;
    m_stats.uploadedBytes = m_impl->textures.uploadedBytes() - m_bytesBefore;
    m_impl->targets.CollectUnused();
    m_impl->textures.CollectUnused();
    m_impl->meshes.CollectUnused();
}

void Renderer::KeepOneFrameInFlight() {
    // The GPU may go on drawing this frame while the next one is built, but
    // not the one before: the wait is for the previous frame. A frame's wait
    // is then the GPU's real cost of the frame, and a texture copy the frame
    // before last drew (see AlternatingCopies) is free to write.
#if defined(__EMSCRIPTEN__)
    // WebGL allows no timeout but 0 (MAX_CLIENT_WAIT_TIMEOUT_WEBGL): the wait
    // only asks, and the browser itself keeps the frames in step.
    constexpr GLuint64 kPatienceNs = 0;
#else
    // One second. The result of the wait is not looked at, so a GPU that takes longer delays the
    // frame but does not stop the program.
    constexpr GLuint64 kPatienceNs = 1'000'000'000;
#endif
    // Marks the end of this frame's commands. The flush sends the fence to the GPU; the wait
    // passes no flush flag, so an unsent fence might never be signalled.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    // The first frame has nothing to wait for. From then on, frame 5 waits for the fence of frame
    // 4, deletes it and leaves its own for frame 6.
    if (m_impl->lastFrameDone != nullptr) {
        glClientWaitSync(m_impl->lastFrameDone, 0, kPatienceNs);
        glDeleteSync(m_impl->lastFrameDone);
    }
    m_impl->lastFrameDone = done;
}

std::size_t Renderer::UploadTexture(const std::shared_ptr<Texture2D>& texture) {
    return texture ? m_impl->textures.Upload(texture) : 0;
}

// Reads from the framebuffer bound at the moment, at the size Screen reports, so the two must
// agree; RenderCameraToPixels arranges that with its override.
std::vector<Color32> Renderer::ReadPixels() const {
    const int w = Screen::width();
    const int h = Screen::height();
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL reads rows bottom-up, as the engine lays them out.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& p : pixels) {
        // Drawing may leave any alpha behind; without this, parts of a saved image could appear
        // see-through.
        p.a = 255;
    }
    return pixels;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) const {
    const std::vector<Color32> pixels = ReadPixels();
    // Relies on Color32 being four packed bytes in the order red, green, blue, alpha, so an image
    // takes width * height * 4 bytes. A failed write returns false and leaves the message to the
    // caller.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
    if (!WritePng(file, Screen::width(), Screen::height(), {bytes, pixels.size() * sizeof(Color32)})) {
        return false;
    }
    Log::Info("Screenshot saved to {}", file.string());
    return true;
}

} // namespace engine
