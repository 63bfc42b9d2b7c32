// bench/raster's scene and render modes drawn through OpenGL without a display: an EGL
// context on Mesa's surfaceless platform drawing into a 565 frame with a 16-bit depth
// buffer, as the board draws. Run with LIBGL_ALWAYS_SOFTWARE=1 (and LP_NUM_THREADS for
// the rasteriser's threads) to measure a general software rasteriser on the same
// quads, textures and states: the fill rate in pixels per second, per mode.
#define GL_GLEXT_PROTOTYPES 1
#define EGL_EGLEXT_PROTOTYPES 1

#include "SceneContent.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace raster_bench
{
namespace
{

enum class GlMode
{
    Gouraud,
    Textured,
    TexturedLightmapped,
    AlphaBlended,
    Fogged,
    LightmapPass,
};

// One vertex as the driver hands it over: clip coordinates that divide to the
// screen position and depth, so that the rasteriser interpolates in perspective.
struct GlVertex
{
    float m_Position[4];
    float m_Color[4];
    float m_Texture[2];  // The texture's coordinates, in whole textures.
    float m_Lightmap[2]; // The lightmap's.
    float m_Fog;         // w, which the board's fog table is indexed by.
};

// An EGL display, context and frame buffer object of the screen's size.
class GlContext
{
public:
    GlContext(int a_Width, int a_Height)
    {
        const auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        m_Display = getDisplay == nullptr
                        ? EGL_NO_DISPLAY
                        : getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (m_Display == EGL_NO_DISPLAY || !eglInitialize(m_Display, &major, &minor) ||
            !eglBindAPI(EGL_OPENGL_API))
        {
            Fail("no EGL display on the surfaceless platform");
        }
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        if (!eglChooseConfig(m_Display, attributes, &config, 1, &configs) || configs == 0)
        {
            Fail("no EGL configuration for OpenGL");
        }
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, nullptr);
        if (m_Context == EGL_NO_CONTEXT ||
            !eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
        {
            Fail("no OpenGL context");
        }
        glGenFramebuffers(1, &m_Frame);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Frame);
        glGenRenderbuffers(2, m_Buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, a_Width, a_Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, a_Width, a_Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Buffers[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            Fail("the 565 frame with 16-bit depth is not complete");
        }
        glViewport(0, 0, a_Width, a_Height);
    }

    ~GlContext()
    {
        glDeleteRenderbuffers(2, m_Buffers);
        glDeleteFramebuffers(1, &m_Frame);
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_Display, m_Context);
        eglTerminate(m_Display);
    }

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

private:
    [[noreturn]] static void Fail(const char* a_What)
    {
        std::fprintf(stderr, "bench_raster_gl: %s\n", a_What);
        std::exit(1);
    }

    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    GLuint m_Frame = 0;
    GLuint m_Buffers[2] = {};
};

GLuint MakeTexture(const uint16_t* a_Texels, int a_Side, bool a_MipMapped)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    int level = 0;
    for (int side = a_Side; side >= 1 && (a_MipMapped || level == 0); side /= 2, ++level)
    {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGB565, side, side, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     a_Texels);
        a_Texels += side * side;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, a_MipMapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = a_MipMapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

// The scene's quads, textures and lightmaps in the context's objects.
class GlScene
{
public:
    GlScene(int a_Width, int a_Height) : m_Context(a_Width, a_Height)
    {
        const SceneContent content = MakeSceneContent(a_Width, a_Height);
        m_Pixels = content.m_Pixels;
        for (const SceneTexture& texture : content.m_Textures)
        {
            m_Textures.push_back(MakeTexture(texture.m_Texels.data(), 256 >> texture.m_LargeLod, true));
        }
        for (const std::vector<uint16_t>& lightmap : content.m_Lightmaps)
        {
            m_Lightmaps.push_back(MakeTexture(lightmap.data(), kLightmapSide, false));
        }
        for (const Quad& quad : content.m_Quads)
        {
            m_Quads.push_back({quad.m_Texture, quad.m_Lightmap});
            for (const GrVertex& vertex : quad.m_Vertices)
            {
                m_Vertices.push_back(ToGl(vertex, a_Width, a_Height));
            }
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GEQUAL);
        glClearDepth(0.0);
        glShadeModel(GL_SMOOTH);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 5.0f);
        glFogf(GL_FOG_END, 60.0f);
        glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
        const float fogColor[4] = {0x80 / 255.0f, 0x60 / 255.0f, 0x40 / 255.0f, 0.0f};
        glFogfv(GL_FOG_COLOR, fogColor);
        // The vertices stay in a buffer object, as a driver keeps them.
        glGenBuffers(1, &m_VertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(GlVertex)),
                     m_Vertices.data(), GL_STATIC_DRAW);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_FOG_COORD_ARRAY);
        glVertexPointer(4, GL_FLOAT, sizeof(GlVertex), Field(offsetof(GlVertex, m_Position)));
        glColorPointer(4, GL_FLOAT, sizeof(GlVertex), Field(offsetof(GlVertex, m_Color)));
        glFogCoordPointer(GL_FLOAT, sizeof(GlVertex), Field(offsetof(GlVertex, m_Fog)));
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1})
        {
            glClientActiveTexture(unit);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glActiveTexture(unit);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        glActiveTexture(GL_TEXTURE0);
        glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, -1.0f);
    }

    // The states bench/raster's scene sets for a_Mode.
    void SetMode(GlMode a_Mode)
    {
        m_Mode = a_Mode;
        const bool textured = a_Mode != GlMode::Gouraud;
        const bool lightmapped = a_Mode == GlMode::TexturedLightmapped || a_Mode == GlMode::Fogged;
        // Units 0 and 1 read the texture and the lightmap; the blended modes read the
        // lightmap's coordinates on unit 0.
        const bool lightmapCoordinates = a_Mode == GlMode::AlphaBlended || a_Mode == GlMode::LightmapPass;
        glActiveTexture(GL_TEXTURE0);
        textured ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glClientActiveTexture(GL_TEXTURE0);
        glTexCoordPointer(
            2, GL_FLOAT, sizeof(GlVertex),
            Field(lightmapCoordinates ? offsetof(GlVertex, m_Lightmap) : offsetof(GlVertex, m_Texture)));
        glActiveTexture(GL_TEXTURE1);
        lightmapped ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glClientActiveTexture(GL_TEXTURE1);
        glTexCoordPointer(2, GL_FLOAT, sizeof(GlVertex), Field(offsetof(GlVertex, m_Lightmap)));
        a_Mode == GlMode::Fogged ? glEnable(GL_FOG) : glDisable(GL_FOG);
        const float alpha = lightmapCoordinates ? 128.0f / 255.0f : 1.0f;
        for (GlVertex& vertex : m_Vertices)
        {
            vertex.m_Color[3] = alpha;
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(GlVertex)),
                        m_Vertices.data());
        switch (a_Mode)
        {
        case GlMode::AlphaBlended:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case GlMode::LightmapPass:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        default:
            glDisable(GL_BLEND);
            break;
        }
    }

    void DrawQuads()
    {
        for (size_t i = 0; i < m_Quads.size(); ++i)
        {
            BindTextures(m_Quads[i]);
            glDrawArrays(GL_TRIANGLE_FAN, static_cast<GLint>(4 * i), 4);
        }
    }

    static void ClearDepth()
    {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    static void Finish() { glFinish(); }

    double PixelsPerDraw() const { return m_Pixels; }

private:
    struct GlQuad
    {
        int m_Texture;
        int m_Lightmap;
    };

    // A field's place in the vertex buffer.
    static const void* Field(size_t a_Offset) { return reinterpret_cast<const void*>(a_Offset); }

    static GlVertex ToGl(const GrVertex& a_Vertex, int a_Width, int a_Height)
    {
        const float w = 1.0f / a_Vertex.oow;
        const float depth = a_Vertex.ooz / 65536.0f;
        GlVertex vertex{};
        vertex.m_Position[0] = (2.0f * a_Vertex.x / static_cast<float>(a_Width) - 1.0f) * w;
        vertex.m_Position[1] = (1.0f - 2.0f * a_Vertex.y / static_cast<float>(a_Height)) * w;
        vertex.m_Position[2] = (2.0f * depth - 1.0f) * w;
        vertex.m_Position[3] = w;
        vertex.m_Color[0] = a_Vertex.r / 255.0f;
        vertex.m_Color[1] = a_Vertex.g / 255.0f;
        vertex.m_Color[2] = a_Vertex.b / 255.0f;
        vertex.m_Color[3] = a_Vertex.a / 255.0f;
        // s and t run over 256 per texture.
        for (int unit = 0; unit < 2; ++unit)
        {
            float* coordinates = unit == 0 ? vertex.m_Texture : vertex.m_Lightmap;
            coordinates[0] = a_Vertex.tmuvtx[unit].sow * w / 256.0f;
            coordinates[1] = a_Vertex.tmuvtx[unit].tow * w / 256.0f;
        }
        vertex.m_Fog = w;
        return vertex;
    }

    void BindTextures(const GlQuad& a_Quad)
    {
        switch (m_Mode)
        {
        case GlMode::Gouraud:
            break;
        case GlMode::LightmapPass:
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_Lightmaps[a_Quad.m_Lightmap]);
            break;
        case GlMode::TexturedLightmapped:
        case GlMode::Fogged:
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m_Lightmaps[a_Quad.m_Lightmap]);
            [[fallthrough]];
        default:
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_Textures[a_Quad.m_Texture]);
            break;
        }
    }

    GlContext m_Context;
    GLuint m_VertexBuffer = 0;
    GlMode m_Mode = GlMode::Gouraud;
    std::vector<GLuint> m_Textures;
    std::vector<GLuint> m_Lightmaps;
    std::vector<GlQuad> m_Quads;
    std::vector<GlVertex> m_Vertices; // Four per quad.
    double m_Pixels = 0.0;
};

std::unique_ptr<GlScene> MODULE_Scene;
int MODULE_SceneWidth = 0;

GlScene& Scene(int a_Width, int a_Height)
{
    if (MODULE_Scene == nullptr || MODULE_SceneWidth != a_Width)
    {
        MODULE_Scene.reset();
        MODULE_Scene = std::make_unique<GlScene>(a_Width, a_Height);
        MODULE_SceneWidth = a_Width;
    }
    return *MODULE_Scene;
}

// Pixels per second drawn in one mode, as bench_raster's BM_FillRate measures them.
void BM_FillRate(benchmark::State& a_State, int a_Width, int a_Height, GlMode a_Mode)
{
    GlScene& scene = Scene(a_Width, a_Height);
    scene.SetMode(a_Mode);
    for (auto _ : a_State)
    {
        a_State.PauseTiming();
        GlScene::ClearDepth();
        GlScene::Finish();
        a_State.ResumeTiming();
        scene.DrawQuads();
        GlScene::Finish();
    }
    a_State.SetItemsProcessed(
        static_cast<int64_t>(static_cast<double>(a_State.iterations()) * scene.PixelsPerDraw()));
    a_State.counters["pixels/draw"] = scene.PixelsPerDraw();
}

struct NamedMode
{
    const char* m_Name;
    GlMode m_Mode;
};

constexpr NamedMode kModes[] = {
    {"Gouraud", GlMode::Gouraud},
    {"Textured", GlMode::Textured},
    {"TexturedLightmapped", GlMode::TexturedLightmapped},
    {"AlphaBlended", GlMode::AlphaBlended},
    {"Fogged", GlMode::Fogged},
    {"LightmapPass", GlMode::LightmapPass},
};

void RegisterBenchmarks()
{
    constexpr struct
    {
        const char* m_Name;
        int m_Width;
        int m_Height;
    } kResolutions[] = {{"640x480", 640, 480}, {"1024x768", 1024, 768}};
    for (const auto& resolution : kResolutions)
    {
        for (const NamedMode& mode : kModes)
        {
            const std::string name =
                std::string("BM_FillRate/") + mode.m_Name + "/" + resolution.m_Name + "/gl";
            benchmark::RegisterBenchmark(name.c_str(), BM_FillRate, resolution.m_Width, resolution.m_Height,
                                         mode.m_Mode)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

} // namespace
} // namespace raster_bench

int main(int a_Argc, char** a_Argv)
{
    // The rasteriser allocates and frees its bins for every frame: without this, the
    // C library hands the memory back each time and the next frame faults it in again,
    // which would measure the kernel rather than the drawing.
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
    mallopt(M_MMAP_THRESHOLD, INT32_MAX);
    benchmark::Initialize(&a_Argc, a_Argv);
    raster_bench::RegisterBenchmarks();
    {
        // The renderer's name, for the report.
        raster_bench::GlContext probe(16, 16);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        benchmark::AddCustomContext("renderer", renderer != nullptr ? renderer : "unknown");
    }
    benchmark::RunSpecifiedBenchmarks();
    raster_bench::MODULE_Scene.reset();
    benchmark::Shutdown();
    return 0;
}
