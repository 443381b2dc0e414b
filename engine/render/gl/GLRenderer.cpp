// OpenGL drawing of the render list: meshes, blob shadows, ambient occlusion,
// transparent meshes and particles, the interface, then the overlay queue.
// The engine's matrices are left-handed with +Z forward in view space, which
// is what GL's clip space is too, so they go in as they are; mesh triangles
// run clockwise seen from outside, hence glFrontFace(GL_CW).
#include "engine/render/gl/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLShaders.h"
#include "engine/resources/Material.h"

namespace engine {
namespace {

GLuint Compile(GLenum type, const char* src, bool desktop, const char* name, const char* defines = "") {
    std::string s(src);
    const std::string es = "#version 300 es";
    if (s.rfind(es, 0) == 0) s.replace(0, es.size(), (desktop ? "#version 330 core\n" : "#version 300 es\n") + std::string(defines));
    GLuint sh = glCreateShader(type);
    const char* p = s.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        Debug::LogError(std::string("GL: the ") + name + " shader does not compile: " + log);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

GLuint Link(const char* vs, const char* fs, bool desktop, const char* name, const char* defines = "") {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, desktop, name, defines);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, desktop, name, defines);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError(std::string("GL: the ") + name + " shaders do not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A soft dark disc: full at the centre, fading smoothly to nothing at the rim.
std::shared_ptr<Texture> MakeBlobTexture() {
    const int n = 64;
    auto t = Texture::Create(n, n);
    t->path = "<blob shadow>";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d2 = dx * dx + dy * dy;
            float a = d2 >= 1.f ? 0.f : std::pow(1.f - d2, 1.6f);
            uint8_t* px = &t->pixels[(size_t)(y * n + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = (uint8_t)std::lround(a * 255);
        }
    return t;
}

constexpr int kCollectEvery = 300;  // frames between sweeps of dead GPU copies

// Bits of one of the screen's buffers (GL_DEPTH, GL_STENCIL); 0 when it has none.
GLint ScreenBits(GLenum attachment, GLenum pname) {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE) return 0;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, pname, &bits);
    return bits;
}

}  // namespace

struct GLRenderer::Impl {
    bool desktop = true;
    GLint screenSamples = 0;  // of the default framebuffer

    struct MeshProgram {
        GLuint id = 0;
        GLint model, viewProj, normalMatrix, texture, color, lightDir, lightColor, ambient, lit, cutoff;
    };
    MeshProgram mesh, meshInstanced;
    struct {
        GLuint id = 0;
        GLint viewProj, texture, color;
    } sprite;
    struct {
        GLuint id = 0;
        GLint screen, texture, alphaTexture;
    } ui;
    struct {
        GLuint id = 0;
        GLint colorTex, depthTex, texel, radiusPx, radius, intensity, nearPlane, farPlane, ortho, smooth, dirs, steps;
    } ao;

    GLuint emptyVao = 0;
    GLuint quadIbo = 0;
    size_t quadCapacity = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;

    struct MeshGpu {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint instancedVao = 0;  // the same buffers plus the per-instance attributes, made on first need
        bool colored = false;
        uint32_t version = 0;
        GLsizei count = 0;
    };
    std::unordered_map<const Mesh*, MeshGpu> meshes;
    struct TexGpu {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
        uint32_t version = 0;
        bool mipmapped = false;
    };
    std::unordered_map<const Texture*, TexGpu> textures;
    std::set<const void*> warned;

    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int fboW = 0, fboH = 0;
    bool fboBroken = false;

    // ---- the still layer --------------------------------------------------------
    // The merged still parts a camera draws first, right after its clear, change
    // only when the camera turns or zooms, the light changes or a part joins or
    // leaves; under a software rasteriser they are most of a frame (floors cover
    // the screen). So they are drawn into a picture of their own, colour and
    // depth, a margin wider than the screen on each side, and copied under the
    // rest of the scene every frame until then. A camera sliding sideways (a
    // finger dragging the view) reads the picture further along: the frame is
    // drawn from the nearest whole-pixel step of the camera within the plane
    // of the picture, which an orthographic view shows exactly as it is.
    static constexpr int kStillMargin = RenderFrame::kStillMarginPixels;
    struct StillPart {
        const void* mesh;
        uint32_t meshVersion;
        const void* texture;
        uint32_t textureVersion;
        int queue;
        bool lit;
        bool operator==(const StillPart&) const = default;
    };
    // What the picture depends on besides where the camera stands.
    struct StillKey {
        Matrix4x4 projection{1.f};
        glm::mat3 turn{1.f};  // the view's rotation
        Color clear;
        LightInfo light;
        std::vector<StillPart> parts;
        int w = 0, h = 0;
        GLuint target = 0;
        // the same view of the scene, whatever the parts
        bool SameView(const StillKey& o) const {
            return projection == o.projection && turn == o.turn && clear == o.clear &&
                   light.direction == o.light.direction && light.color == o.light.color &&
                   light.intensity == o.light.intensity && light.ambient == o.light.ambient && w == o.w &&
                   h == o.h && target == o.target;
        }
        bool operator==(const StillKey& o) const { return SameView(o) && parts == o.parts; }
    };
    struct StillLayer {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;   // the screen plus the margins
        GLuint target = 0;  // the framebuffer it is copied into: its depth format must match
        GLenum depthFormat = 0;
        bool valid = false;
        bool broken = false;  // this context cannot copy depth between them: drawn every frame
        bool checked = false;
        StillKey key;                  // of the picture
        Vector3 anchor{0.f};           // the view's translation it was drawn from
        bool orthographic = true;
        float depthRange = 0.f;        // far - near
    } still;
    StillKey stillKey, lastStillKey;   // this frame's and the last one's
    std::vector<GLenum> screenDepthFormats{GL_DEPTH_COMPONENT24};
    size_t screenDepthTry = 0;  // which of them the still layer uses now
    bool keepStill = true;

    std::shared_ptr<Texture> blobTexture;
    int frames = 0;

    // state last set, to skip redundant calls
    int blend = -1;
    GLuint program = 0, vao = 0, tex = 0;

    std::vector<float> scratch;
    std::vector<uint8_t> pixelScratch;
    std::vector<uint32_t> order;
    RenderStats setUpStats;  // what set-up and uploads outside a frame count into
    RenderStats* stats = &setUpStats;

    // ---- state ------------------------------------------------------------
    void Use(GLuint p) {
        if (program == p) return;
        glUseProgram(program = p);
        ++stats->stateChanges;
    }
    void BindVao(GLuint v) {
        if (vao == v) return;
        glBindVertexArray(vao = v);
        ++stats->stateChanges;
    }
    void BindTex(GLuint t) {
        if (tex == t) return;
        glBindTexture(GL_TEXTURE_2D, tex = t);
        ++stats->stateChanges;
    }
    void SetBlend(BlendMode b) {
        if (blend == (int)b) return;
        blend = (int)b;
        ++stats->stateChanges;
        switch (b) {
            case BlendMode::Opaque:
            case BlendMode::Cutout:
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
        }
    }
    void Clear(CameraClearFlags flags, Color c) {
        if (flags == CameraClearFlags::Nothing) return;
        SetBlend(BlendMode::Opaque);  // depth writes on: glClear honours the depth mask
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (flags == CameraClearFlags::SolidColor) {
            glClearColor(c.r, c.g, c.b, 1.f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }

    // ---- set-up -----------------------------------------------------------
    bool Init(bool isDesktop) {
        desktop = isDesktop;
        mesh.id = Link(glshaders::kMeshVertex, glshaders::kMeshFragment, desktop, "mesh");
        meshInstanced.id =
            Link(glshaders::kMeshVertex, glshaders::kMeshFragment, desktop, "instanced mesh", "#define INSTANCED\n");
        sprite.id = Link(glshaders::kSpriteVertex, glshaders::kSpriteFragment, desktop, "sprite");
        ui.id = Link(glshaders::kUIVertex, glshaders::kUIFragment, desktop, "interface");
        ao.id = Link(glshaders::kFullscreenVertex, glshaders::kAOFragment, desktop, "ambient occlusion");
        if (!mesh.id || !meshInstanced.id || !sprite.id || !ui.id) return false;
        auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        for (MeshProgram* mp : {&mesh, &meshInstanced}) {
            MeshProgram& m = *mp;
            m.model = loc(m.id, "u_model");
            m.viewProj = loc(m.id, "u_viewProj");
            m.normalMatrix = loc(m.id, "u_normalMatrix");
            m.texture = loc(m.id, "u_texture");
            m.color = loc(m.id, "u_color");
            m.lightDir = loc(m.id, "u_lightDir");
            m.lightColor = loc(m.id, "u_lightColor");
            m.ambient = loc(m.id, "u_ambient");
            m.lit = loc(m.id, "u_lit");
            m.cutoff = loc(m.id, "u_cutoff");
        }
        sprite.viewProj = loc(sprite.id, "u_viewProj");
        sprite.texture = loc(sprite.id, "u_texture");
        sprite.color = loc(sprite.id, "u_color");
        ui.screen = loc(ui.id, "u_screen");
        ui.texture = loc(ui.id, "u_texture");
        ui.alphaTexture = loc(ui.id, "u_alphaTexture");
        if (ao.id) {
            ao.colorTex = loc(ao.id, "u_colorTex");
            ao.depthTex = loc(ao.id, "u_depthTex");
            ao.texel = loc(ao.id, "u_texel");
            ao.radiusPx = loc(ao.id, "u_radiusPx");
            ao.radius = loc(ao.id, "u_radius");
            ao.intensity = loc(ao.id, "u_intensity");
            ao.nearPlane = loc(ao.id, "u_near");
            ao.farPlane = loc(ao.id, "u_far");
            ao.ortho = loc(ao.id, "u_ortho");
            ao.smooth = loc(ao.id, "u_smooth");
            ao.dirs = loc(ao.id, "u_dirs");
            ao.steps = loc(ao.id, "u_steps");
            glUseProgram(ao.id);
            glUniform1i(ao.colorTex, 0);
            glUniform1i(ao.depthTex, 1);
        } else {
            Debug::LogWarning("GL: ambient occlusion is off (its shader did not build)");
        }
        for (GLuint p : {mesh.id, meshInstanced.id, sprite.id, ui.id}) {
            glUseProgram(p);
            glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
        }
        glUseProgram(0);

        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &quadIbo);
        // sprites: vec3 position, vec2 uv, vec4 colour
        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float), (void*)(5 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        // interface: vec2 position, vec2 uv, vec4 colour
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void*)(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void*)(4 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBindVertexArray(0);
        vao = 0;
        EnsureQuads(1024);
        blobTexture = MakeBlobTexture();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_SAMPLES, &screenSamples);
        // the still layer's depth is copied to the screen as it is: the formats
        // that may match the screen's, likeliest first (tried in turn)
        const GLint depthBits = ScreenBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
        const GLint stencilBits = ScreenBits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
        screenDepthFormats.clear();
        if (depthBits == 16) screenDepthFormats = {GL_DEPTH_COMPONENT16};
        else if (depthBits == 32 && desktop) screenDepthFormats = {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT32F};
        else if (depthBits == 32) screenDepthFormats = {GL_DEPTH_COMPONENT32F};
        else if (stencilBits == 8) screenDepthFormats = {GL_DEPTH24_STENCIL8, GL_DEPTH_COMPONENT24};
        else screenDepthFormats = {GL_DEPTH_COMPONENT24, GL_DEPTH24_STENCIL8};
        glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);  // the vertex colour of meshes without colours
        GLenum err = glGetError();
        if (err != GL_NO_ERROR) Debug::LogWarning("GL: error " + std::to_string(err) + " while setting up the renderer");
        return true;
    }

    void Shutdown() {
        for (auto& [k, m] : meshes) FreeMesh(m);
        meshes.clear();
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        textures.clear();
        FreeFbo();
        FreeStill();
        GLuint vaos[] = {emptyVao, spriteVao, uiVao};
        glDeleteVertexArrays(3, vaos);
        GLuint bufs[] = {quadIbo, spriteVbo, uiVbo};
        glDeleteBuffers(3, bufs);
        for (GLuint p : {mesh.id, meshInstanced.id, sprite.id, ui.id, ao.id})
            if (p) glDeleteProgram(p);
        mesh.id = meshInstanced.id = sprite.id = ui.id = ao.id = 0;
        if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
        instanceVbo = 0;
        emptyVao = spriteVao = uiVao = quadIbo = spriteVbo = uiVbo = 0;
    }

    // Index pattern 0,1,2 / 2,3,0 for every 4 vertices, shared by sprites and the interface.
    void EnsureQuads(size_t quads) {
        if (quads <= quadCapacity) return;
        size_t cap = std::max<size_t>(quadCapacity * 2, quads);
        std::vector<uint32_t> idx(cap * 6);
        for (size_t q = 0; q < cap; ++q) {
            uint32_t b = (uint32_t)(q * 4);
            uint32_t* o = &idx[q * 6];
            o[0] = b;
            o[1] = b + 1;
            o[2] = b + 2;
            o[3] = b + 2;
            o[4] = b + 3;
            o[5] = b;
        }
        BindVao(spriteVao);  // the element binding is VAO state; the buffer is shared
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        quadCapacity = cap;
    }

    // ---- GPU copies ---------------------------------------------------------
    void FreeMesh(MeshGpu& m) {
        if (vao == m.vao || vao == m.instancedVao) vao = 0;
        glDeleteVertexArrays(1, &m.vao);
        if (m.instancedVao) glDeleteVertexArrays(1, &m.instancedVao);
        m.instancedVao = 0;
        GLuint b[] = {m.vbo, m.ibo};
        glDeleteBuffers(2, b);
        m.vao = m.vbo = m.ibo = 0;
    }

    // Attributes of the bound vertex array from a mesh's buffers: position,
    // normal, uv, and a colour when the mesh has colours (the others read the
    // constant white set on attribute 3).
    void VertexLayout(GLuint vbo, GLuint ibo, bool colored) {
        const GLsizei stride = (colored ? 12 : 8) * sizeof(float);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
        if (colored) {
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
        } else {
            glDisableVertexAttribArray(3);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    }

    const MeshGpu& EnsureMesh(const std::shared_ptr<const Mesh>& m) {
        MeshGpu& e = meshes[m.get()];
        // an expired owner means this address now holds a different mesh
        if (e.vao && !e.owner.expired() && e.version == m->version) return e;
        e.owner = m;
        e.version = m->version;
        e.count = 0;
        std::string problem = m->Validate();
        if (!problem.empty()) {
            if (warned.insert(m.get()).second)
                Debug::LogError("mesh '" + m->name + "' is broken (" + problem + "); not drawn");
            return e;
        }
        const bool colored = !m->colors.empty();
        if (!e.vao) {
            glGenVertexArrays(1, &e.vao);
            glGenBuffers(1, &e.vbo);
            glGenBuffers(1, &e.ibo);
        }
        BindVao(e.vao);
        VertexLayout(e.vbo, e.ibo, colored);
        size_t n = m->vertices.size();
        const size_t width = colored ? 12 : 8;
        scratch.resize(n * width);
        for (size_t i = 0; i < n; ++i) {
            float* o = &scratch[i * width];
            const Vector3& p = m->vertices[i];
            Vector3 nn = i < m->normals.size() ? m->normals[i] : Vector3(0, 1, 0);
            Vector2 t = i < m->uv.size() ? m->uv[i] : Vector2(0.f);
            o[0] = p.x, o[1] = p.y, o[2] = p.z, o[3] = nn.x, o[4] = nn.y, o[5] = nn.z, o[6] = t.x, o[7] = t.y;
            if (colored) {
                const Color& c = m->colors[i];
                o[8] = c.r, o[9] = c.g, o[10] = c.b, o[11] = c.a;
            }
        }
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(scratch.size() * sizeof(float)), scratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(m->indices.size() * 4), m->indices.data(), GL_STATIC_DRAW);
        if (e.instancedVao) {  // its vertex layout may have changed: made again when next needed
            if (vao == e.instancedVao) vao = 0;
            glDeleteVertexArrays(1, &e.instancedVao);
            e.instancedVao = 0;
        }
        e.colored = colored;
        e.count = (GLsizei)m->indices.size();
        return e;
    }

    // Mipmaps only for pictures drawn on scene geometry (`mipmaps`), where
    // they shrink with the distance; the interface and the glyph atlas are
    // drawn at about their own size. The levels are made here by halving
    // (2x2 means): a software rasteriser's glGenerateMipmap draws each level
    // with shaders it first has to compile, tens of milliseconds a texture at start-up.
    void AddMipmaps(TexGpu& e, const Texture& t) {
        BindTex(e.id);
        int w = t.width, h = t.height, level = 0;
        std::vector<uint8_t> cur(pixelScratch.begin(), pixelScratch.begin() + (size_t)w * h * 4), next;
        while (w > 1 || h > 1) {
            const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
            next.resize((size_t)nw * nh * 4);
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x) {
                    const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                    for (int c = 0; c < 4; ++c) {
                        int sum = cur[((size_t)y0 * w + x0) * 4 + c] + cur[((size_t)y0 * w + x1) * 4 + c] +
                                  cur[((size_t)y1 * w + x0) * 4 + c] + cur[((size_t)y1 * w + x1) * 4 + c];
                        next[((size_t)y * nw + x) * 4 + c] = (uint8_t)((sum + 2) / 4);
                    }
                }
            ++level;
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
            cur.swap(next);
            w = nw;
            h = nh;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        e.mipmapped = true;
    }

    GLuint EnsureTexture(const std::shared_ptr<Texture>& t, bool mipmaps = true) {
        TexGpu& e = textures[t.get()];
        // a picture first met in the interface and now on a mesh is uploaded again, with its levels
        if (e.id && !e.owner.expired() && e.version == t->version && (e.mipmapped || !mipmaps || !t->linearFilter))
            return e.id;
        e.owner = t;
        e.version = t->version;
        int w = t->width, h = t->height;
        if (w <= 0 || h <= 0 || t->pixels.size() < (size_t)w * h * 4) {
            if (warned.insert(t.get()).second)
                Debug::LogError("texture " + t->path + " has " + std::to_string(t->pixels.size()) +
                                " bytes for " + std::to_string(w) + "x" + std::to_string(h) + "; drawing the placeholder");
            return t->isPlaceholder ? 0 : EnsureTexture(Texture::Placeholder());
        }
        if (!e.id) glGenTextures(1, &e.id);
        BindTex(e.id);
        // Texture rows are stored top first; GL takes the first row as v = 0,
        // so they go up reversed and uv (0,0) is the picture's bottom left.
        pixelScratch.resize((size_t)w * h * 4);
        for (int y = 0; y < h; ++y)
            std::copy_n(&t->pixels[(size_t)(h - 1 - y) * w * 4], (size_t)w * 4, &pixelScratch[(size_t)y * w * 4]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixelScratch.data());
        e.mipmapped = false;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        if (t->linearFilter) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            if (mipmaps) AddMipmaps(e, *t);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return e.id;
    }

    void Collect() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                FreeMesh(it->second);
                warned.erase(it->first);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                if (tex == it->second.id) tex = 0;
                glDeleteTextures(1, &it->second.id);
                warned.erase(it->first);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- the scene target for ambient occlusion --------------------------------
    void FreeFbo() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        GLuint t[] = {fboColor, fboDepth};
        glDeleteTextures(2, t);
        fbo = fboColor = fboDepth = 0;
        fboW = fboH = 0;
    }

    bool EnsureFbo(int w, int h) {
        if (fboBroken || !ao.id) return false;
        if (fbo && fboW == w && fboH == h) return true;
        FreeFbo();
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &fboColor);
        glGenTextures(1, &fboDepth);
        tex = 0;
        glBindTexture(GL_TEXTURE_2D, fboColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, p, GL_NEAREST);
        for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, p, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, fboDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, p, GL_NEAREST);
        for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, p, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, fboDepth, 0);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("GL: the ambient occlusion target is incomplete (status " + std::to_string(status) +
                              "); ambient occlusion is off");
            FreeFbo();
            fboBroken = true;
            return false;
        }
        fboW = w;
        fboH = h;
        return true;
    }

    void FreeStill() {
        if (still.fbo) glDeleteFramebuffers(1, &still.fbo);
        GLuint rb[] = {still.color, still.depth};
        glDeleteRenderbuffers(2, rb);
        still.fbo = still.color = still.depth = 0;
        still.w = still.h = 0;
        still.valid = false;
    }

    bool EnsureStill(int w, int h, GLuint target) {
        if (still.broken) return false;
        const GLenum depthFormat = target == 0 ? screenDepthFormats[screenDepthTry] : GL_DEPTH_COMPONENT24;
        if (still.fbo && still.w == w && still.h == h && still.target == target && still.depthFormat == depthFormat)
            return true;
        FreeStill();
        glGenFramebuffers(1, &still.fbo);
        glGenRenderbuffers(1, &still.color);
        glGenRenderbuffers(1, &still.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, still.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, still.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, still.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, still.color);
        const GLenum depthAttachment = depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, still.depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("GL: the still layer's target is incomplete (status " + std::to_string(status) +
                              "); still parts are drawn every frame");
            FreeStill();
            still.broken = true;
            return false;
        }
        still.w = w;
        still.h = h;
        still.target = target;
        still.depthFormat = depthFormat;
        still.checked = false;
        return true;
    }

    // Leading merged items of a camera's opaque list: what the still layer holds.
    static size_t StillPrefix(const CameraView& cv) {
        size_t n = 0;
        while (n < cv.opaque.size() && cv.opaque[n].merged) ++n;
        return n;
    }

    static void StillKeyOf(const CameraView& cv, const RenderFrame& f, size_t n, int w, int h, GLuint target,
                           StillKey& key) {
        key.projection = cv.projection;
        key.turn = glm::mat3(cv.view);
        key.clear = cv.clearColor;
        key.light = f.light;
        key.w = w;
        key.h = h;
        key.target = target;
        key.parts.clear();
        for (size_t i = 0; i < n; ++i) {
            const DrawItem& it = cv.opaque[i];
            key.parts.push_back({it.mesh.get(), it.mesh->version, it.texture.get(),
                                 it.texture ? it.texture->version : 0u, it.queue, it.lit});
        }
    }

    // Puts the camera's clear and still parts on `target` (bound) from the kept
    // picture, drawing the picture first when it must; `viewProj` is then what
    // the rest of the scene is drawn with. False when the caller must clear
    // and draw them itself (the view is changing from frame to frame).
    bool DrawStill(const CameraView& cv, const RenderFrame& f, size_t n, int w, int h, GLuint target,
                   Matrix4x4& viewProj) {
        StillKeyOf(cv, f, n, w, h, target, stillKey);
        // a view that changes from frame to frame (a zoom) is drawn straight to
        // the screen; parts that come into the margin or change are drawn again at once
        const bool steady = stillKey.SameView(lastStillKey);
        std::swap(stillKey, lastStillKey);  // lastStillKey is this frame's from here on
        const StillKey& key = lastStillKey;
        const Vector3 at = Vector3(cv.view[3]);
        int dx = 0, dy = 0;
        bool reuse = still.valid && key == still.key;
        if (reuse) {
            // the scene slides by the camera's step across the view, in pixels
            const Vector3 step = at - still.anchor;
            const float px = step.x * cv.projection[0][0] * 0.5f * (float)w;
            const float py = step.y * cv.projection[1][1] * 0.5f * (float)h;
            dx = (int)std::lround(px);
            dy = (int)std::lround(py);
                if (still.orthographic) {
                // along the view an orthographic picture does not change; far
                // from where it was drawn the near and far planes would, though
                reuse = std::abs(dx) <= kStillMargin && std::abs(dy) <= kStillMargin &&
                        std::abs(step.z) <= 0.1f * still.depthRange;
            } else {
                reuse = step == Vector3(0.f);
            }
        }
        if (!reuse && !steady) {
            still.valid = false;
            return false;
        }
        const int m = kStillMargin;
        if (!EnsureStill(w + 2 * m, h + 2 * m, target)) return false;
        if (!reuse) {
            // drawn from here, a margin wider: the same pixels as the screen's, m further in
            const Matrix4x4 wide = RenderFrame::WidenedProjection(cv.projection, w, h, m);
            glBindFramebuffer(GL_FRAMEBUFFER, still.fbo);
            glViewport(0, 0, w + 2 * m, h + 2 * m);
            Clear(cv.clearFlags, cv.clearColor);
            BeginCamera(wide * cv.view, f.light);
            DrawOpaque(cv, f, 0, n);
            glViewport(0, 0, w, h);
            still.key = key;
            still.anchor = at;
            still.orthographic = cv.orthographic;
            still.depthRange = cv.farPlane - cv.nearPlane;
            still.valid = true;
            dx = dy = 0;
            ++stats->stillLayerDrawn;
        } else {
            ++stats->stillLayerReused;
        }
        // the camera the rest is drawn from: the picture's, moved by whole pixels across the view
        Matrix4x4 view = cv.view;
        view[3] = Vector4(still.anchor.x + (float)dx * 2.f / (cv.projection[0][0] * (float)w),
                          still.anchor.y + (float)dy * 2.f / (cv.projection[1][1] * (float)h), still.anchor.z, 1.f);
        viewProj = cv.projection * view;

        glBindFramebuffer(GL_READ_FRAMEBUFFER, still.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        if (!still.checked) glGetError();  // start the check below from a clean slate
        // what shows at a screen pixel was drawn `m` pixels further in, less the slide
        glBlitFramebuffer(m - dx, m - dy, m - dx + w, m - dy + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        ++stats->drawCalls;
        if (!still.checked) {
            still.checked = true;
            if (GLenum err = glGetError(); err != GL_NO_ERROR) {
                FreeStill();
                if (target == 0 && screenDepthTry + 1 < screenDepthFormats.size()) {
                    ++screenDepthTry;  // the screen's depth is another format: the next frame tries it
                    return false;
                }
                Debug::LogWarning("GL: the still layer cannot be copied to the screen (error " + std::to_string(err) +
                                  "); still parts are drawn every frame");
                still.broken = true;
                return false;
            }
        }
        return true;
    }

    // ---- drawing ----------------------------------------------------------------
    void BeginCamera(const Matrix4x4& viewProjection, const LightInfo& light) {
        for (MeshProgram* mp : {&mesh, &meshInstanced}) {
            Use(mp->id);
            glUniformMatrix4fv(mp->viewProj, 1, GL_FALSE, &viewProjection[0][0]);
            glUniform3f(mp->lightDir, light.direction.x, light.direction.y, light.direction.z);
            glUniform3f(mp->lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                        light.color.b * light.intensity);
            glUniform3f(mp->ambient, light.ambient.r, light.ambient.g, light.ambient.b);
        }
        Use(sprite.id);
        glUniformMatrix4fv(sprite.viewProj, 1, GL_FALSE, &viewProjection[0][0]);
    }

    void DrawMesh(const DrawItem& it) {
        const MeshGpu& g = EnsureMesh(it.mesh);
        if (!g.count) return;
        GLuint t = EnsureTexture(it.texture);
        Use(mesh.id);
        BindVao(g.vao);
        BindTex(t);
        glUniformMatrix4fv(mesh.model, 1, GL_FALSE, &it.model[0][0]);
        glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, &it.normalMatrix[0][0]);
        glUniform4f(mesh.color, it.color.r, it.color.g, it.color.b, it.color.a);
        glUniform1f(mesh.lit, it.lit ? 1.f : 0.f);
        glUniform1f(mesh.cutoff, it.blend == BlendMode::Cutout ? it.cutoff : -1.f);
        SetBlend(it.blend);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
        ++stats->meshDraws;
        ++stats->meshes;
        stats->triangles += g.count / 3;
    }

    // Per instance: model matrix (16 floats), normal matrix (9), colour (4).
    static constexpr int kInstanceFloats = 29;
    GLuint instanceVbo = 0;

    GLuint InstancedVao(MeshGpu& g) {
        if (g.instancedVao) return g.instancedVao;
        if (!instanceVbo) glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &g.instancedVao);
        BindVao(g.instancedVao);
        VertexLayout(g.vbo, g.ibo, g.colored);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei istride = kInstanceFloats * sizeof(float);
        const int widths[] = {4, 4, 4, 4, 3, 3, 3, 4};  // model columns, normal matrix columns, colour
        size_t offset = 0;
        for (int a = 0; a < 8; ++a) {
            glEnableVertexAttribArray(4 + a);
            glVertexAttribPointer(4 + a, widths[a], GL_FLOAT, GL_FALSE, istride, (void*)(offset * sizeof(float)));
            glVertexAttribDivisor(4 + a, 1);
            offset += widths[a];
        }
        return g.instancedVao;
    }

    // Draws items [first, last) of one mesh and look (SameDraw) in one call.
    void DrawInstanced(const std::vector<DrawItem>& items, size_t first, size_t last) {
        const DrawItem& it = items[first];
        EnsureMesh(it.mesh);
        MeshGpu& g = meshes[it.mesh.get()];
        if (!g.count) return;
        GLuint t = EnsureTexture(it.texture);
        scratch.clear();
        for (size_t i = first; i < last; ++i) {
            const DrawItem& d = items[i];
            const float* m = &d.model[0][0];
            const float* n = &d.normalMatrix[0][0];
            scratch.insert(scratch.end(), m, m + 16);
            scratch.insert(scratch.end(), n, n + 9);
            scratch.insert(scratch.end(), {d.color.r, d.color.g, d.color.b, d.color.a});
        }
        Use(meshInstanced.id);
        BindVao(InstancedVao(g));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
        BindTex(t);
        glUniform4f(meshInstanced.color, 1.f, 1.f, 1.f, 1.f);
        glUniform1f(meshInstanced.lit, it.lit ? 1.f : 0.f);
        glUniform1f(meshInstanced.cutoff, it.blend == BlendMode::Cutout ? it.cutoff : -1.f);
        SetBlend(it.blend);
        const GLsizei n = (GLsizei)(last - first);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, n);
        ++stats->drawCalls;
        ++stats->meshDraws;
        stats->meshes += n;
        stats->triangles += g.count / 3 * n;
    }

    // Opaque items: runs of one mesh and look (the list is sorted so) go in one instanced draw.
    // Triangles between flushes: a software rasteriser shades what was flushed
    // on its other threads while this one sets up the next part of the frame;
    // left to itself it starts only when the frame ends.
    static constexpr int kFlushEveryTriangles = 16384;
    int trianglesSinceFlush = 0;

    void NoteTriangles(int n) {
        trianglesSinceFlush += n;
        if (trianglesSinceFlush < kFlushEveryTriangles) return;
        trianglesSinceFlush = 0;
        glFlush();
    }

    void DrawOpaque(const CameraView& cv, const RenderFrame& f, size_t first, size_t last) {
        const auto& items = cv.opaque;
        for (size_t i = first; i < last;) {
            size_t j = std::min(InstanceRunEnd(items, i), last);
            const int before = stats->triangles;
            if (j - i >= 2) DrawInstanced(items, i, j);
            else DrawItemOf(items[i], f, cv);
            NoteTriangles(stats->triangles - before);
            i = j;
        }
    }

    // Appends one quad (corners bottom-left, top-left, top-right, bottom-right) to scratch.
    void PushQuad(Vector3 c, Vector3 r, Vector3 u, const Color& col) {
        const Vector3 p[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i)
            scratch.insert(scratch.end(), {p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], col.r, col.g, col.b, col.a});
    }

    void DrawSprites(size_t quads, GLuint texture, Color color, BlendMode blend) {
        if (!quads) return;
        EnsureQuads(quads);
        Use(sprite.id);
        BindVao(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
        BindTex(texture);
        glUniform4f(sprite.color, color.r, color.g, color.b, color.a);
        SetBlend(blend);
        glDrawElements(GL_TRIANGLES, (GLsizei)(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
        stats->triangles += (int)quads * 2;
    }

    void DrawParticles(const DrawItem& it, const RenderFrame& f, const CameraView& cv) {
        const auto& batch = f.particles[it.particleBatch];
        order.resize(batch.size());
        std::iota(order.begin(), order.end(), 0u);
        if (it.blend == BlendMode::Alpha) {
            // back to front within the system, so soft puffs layer properly
            std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
                return glm::dot(batch[a].position, cv.forward) > glm::dot(batch[b].position, cv.forward);
            });
        }
        scratch.clear();
        for (uint32_t i : order) {
            const ParticleVertex& p = batch[i];
            float h = p.size * 0.5f;
            PushQuad(p.position, cv.right * h, cv.up * h, p.color);
        }
        DrawSprites(batch.size(), EnsureTexture(it.texture), it.color, it.blend);
        ++stats->particleDraws;
        stats->particles += (int)batch.size();
    }

    void DrawItemOf(const DrawItem& it, const RenderFrame& f, const CameraView& cv) {
        if (it.particleBatch >= 0) DrawParticles(it, f, cv);
        else DrawMesh(it);
    }

    void DrawBlobs(const CameraView& cv) {
        if (cv.blobs.empty()) return;
        scratch.clear();
        for (const BlobItem& b : cv.blobs)
            PushQuad(b.centre + Vector3(0, 0.01f, 0), Vector3(b.radius, 0, 0), Vector3(0, 0, b.radius),
                     Color(0, 0, 0, b.alpha));
        // drawn on the floor without writing depth, pulled forward so the floor never wins
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        glDisable(GL_CULL_FACE);
        DrawSprites(cv.blobs.size(), EnsureTexture(blobTexture), Color::white(), BlendMode::Alpha);
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        stats->blobShadows += (int)cv.blobs.size();
    }

    void CompositeAO(const CameraView& cv, int w, int h) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Use(ao.id);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, fboDepth);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex = fboColor);
        float pxPerUnit = cv.orthographic
                              ? h / (2.f * std::max(cv.orthographicSize, 1e-3f))
                              : h / (2.f * std::tan(cv.fieldOfView * 0.5f * math::Deg2Rad) * 10.f);
        glUniform2f(ao.texel, 1.f / w, 1.f / h);
        glUniform1f(ao.radiusPx, std::clamp(cv.aoRadius * pxPerUnit, 2.f, 64.f));
        glUniform1f(ao.radius, std::max(cv.aoRadius, 1e-3f));
        glUniform1f(ao.intensity, cv.aoIntensity);
        glUniform1f(ao.nearPlane, cv.nearPlane);
        glUniform1f(ao.farPlane, std::max(cv.farPlane, cv.nearPlane + 1e-3f));
        glUniform1f(ao.ortho, cv.orthographic ? 1.f : 0.f);
        // a multisampled screen has smooth edges already
        glUniform1f(ao.smooth, RenderQuality::high() && screenSamples == 0 ? 1.f : 0.f);
        // a software rasteriser shades every tap on the CPU: 8 pairs of taps instead of 18
        const bool cheap = RenderQuality::software();
        glUniform1i(ao.dirs, cheap ? 4 : 6);
        glUniform1i(ao.steps, cheap ? 2 : 3);
        SetBlend(BlendMode::Opaque);
        glDepthFunc(GL_ALWAYS);
        glDisable(GL_CULL_FACE);
        BindVao(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
        ++stats->drawCalls;
        ++stats->postPasses;
    }

    void DrawInterface(const RenderFrame& f, int w, int h) {
        size_t quads = 0;
        for (auto& c : f.ui) quads += c.vertices.size() / 4;
        if (!quads) return;
        scratch.clear();
        scratch.reserve(quads * 32);
        for (auto& c : f.ui) {
            size_t n = c.vertices.size() / 4 * 4;
            for (size_t i = 0; i < n; ++i) {
                const UIVertex& v = c.vertices[i];
                scratch.insert(scratch.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g,
                                               v.color.b, v.color.a});
            }
        }
        EnsureQuads(quads);
        Use(ui.id);
        BindVao(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
        glUniform2f(ui.screen, (float)w, (float)h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Alpha);
        size_t first = 0;
        for (auto& c : f.ui) {
            size_t n = c.vertices.size() / 4;
            if (!n) continue;
            if (c.clipped) {
                int x0 = (int)std::floor(c.clip.x), y0 = (int)std::floor(c.clip.y);
                int x1 = (int)std::ceil(c.clip.xMax()), y1 = (int)std::ceil(c.clip.yMax());
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            BindTex(EnsureTexture(c.texture ? c.texture : Texture::White(), false));
            glUniform1f(ui.alphaTexture, c.alphaTexture && c.texture ? 1.f : 0.f);
            glDrawElements(GL_TRIANGLES, (GLsizei)(n * 6), GL_UNSIGNED_INT, (void*)(first * 6 * sizeof(uint32_t)));
            first += n;
            ++stats->drawCalls;
            ++stats->uiDrawCalls;
            stats->uiQuads += (int)n;
            stats->triangles += (int)n * 2;
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }

    void Draw(const RenderFrame& f, int w, int h) {
        if (++frames % kCollectEvery == 0) Collect();
        // other code may have touched GL state between frames: start from a known one
        blend = -1;
        program = vao = tex = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_SCISSOR_TEST);
        glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
        if (f.cameras.empty()) Clear(CameraClearFlags::SolidColor, Color::black());

        bool stillUsed = false;  // one camera keeps a still layer: the first that can
        for (const CameraView& cv : f.cameras) {
            ++stats->cameras;
            bool ao = cv.ambientOcclusion && EnsureFbo(w, h);
            if (ao) {
                if (cv.clearFlags != CameraClearFlags::SolidColor) {
                    // keep what earlier cameras drew under this one
                    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
                    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
                    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                }
                glBindFramebuffer(GL_FRAMEBUFFER, fbo);
                if (cv.clearFlags == CameraClearFlags::Nothing) Clear(CameraClearFlags::Depth, cv.clearColor);
            }
            // the still layer needs a picture it can copy depth into as it is
            // (no multisampling) and a camera that starts from its clear colour
            const size_t stillParts = StillPrefix(cv);
            const GLuint target = ao ? fbo : 0;
            Matrix4x4 viewProj = cv.viewProjection;
            const bool stillLayer = keepStill && stillParts > 0 && !stillUsed &&
                                    cv.clearFlags == CameraClearFlags::SolidColor && (ao || screenSamples == 0) &&
                                    DrawStill(cv, f, stillParts, w, h, target, viewProj);
            stillUsed = stillUsed || stillLayer;
            if (!stillLayer) Clear(cv.clearFlags, cv.clearColor);
            BeginCamera(viewProj, f.light);
            DrawOpaque(cv, f, stillLayer ? stillParts : 0, cv.opaque.size());
            DrawBlobs(cv);
            if (ao) CompositeAO(cv, w, h);
            for (const DrawItem& it : cv.transparent) DrawItemOf(it, f, cv);
        }

        DrawInterface(f, w, h);

        for (const CameraView& cv : f.cameras) {
            if (cv.overlay.empty()) continue;
            Clear(CameraClearFlags::Depth, cv.clearColor);
            BeginCamera(cv.viewProjection, f.light);
            for (const DrawItem& it : cv.overlay) {
                DrawItemOf(it, f, cv);
                ++stats->overlayDraws;
            }
        }
        BindVao(0);
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
GLRenderer::~GLRenderer() = default;

bool GLRenderer::Init(bool desktopGL) { return impl_->Init(desktopGL); }

void GLRenderer::Draw(const RenderFrame& frame, int width, int height) {
    stats_ = RenderStats{};
    stats_.culled = frame.culled();
    impl_->stats = &stats_;
    impl_->Draw(frame, width, height);
}

void GLRenderer::Shutdown() { impl_->Shutdown(); }

void GLRenderer::SetKeepStillLayer(bool keep) { impl_->keepStill = keep; }

}  // namespace engine
