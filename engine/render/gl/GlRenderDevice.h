#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/IRenderDevice.h"
#include "engine/render/gl/GlShaderProgram.h"

namespace engine {
class Texture;
class Mesh;
class DrawList2D;
} // namespace engine

namespace engine::gl {

// The OpenGL 3.3 core (or GL ES 3.0) device. Needs a current GL context (the window makes one) for its
// whole life. Draws per frame: the directional light's shadow map, each camera's sky and items, then the
// 2D layer over everything.
class GlRenderDevice : public IRenderDevice {
public:
    // es: the context is GL ES 3.0, so shaders get the ES version line.
    explicit GlRenderDevice(bool es = false);
    ~GlRenderDevice() override;

    // False when the shaders failed to build (logged); such a device draws nothing.
    bool IsReady() const { return m_Ready; }
    std::string_view Name() const override { return "gl"; }
    void Render(const RenderFrame& frame) override;
    bool ReadPixels(Bitmap& image) override;
    const RenderStats& Stats() const override { return m_Stats; }

private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        std::uint64_t version = 0;
        GLsizei indexCount = 0;
        Vector3 boundsMin{0};
        Vector3 boundsMax{0};
        std::int64_t lastUsed = 0;
    };

    GLuint TextureFor(const Texture& texture);
    GpuMesh* MeshFor(const Mesh& mesh);
    void RenderShadowMap(const RenderFrame& frame);
    void RenderView(const RenderFrame& frame, const CameraView& view);
    void DrawDepth(const CameraView& view);
    void DrawItems(const RenderFrame& frame, const CameraView& view, const std::vector<DrawItem>& items,
                   bool transparent);
    void RenderOverlay(const DrawList2D& list, int width, int height);
    void EvictUnused();

    bool m_Ready = false;
    GlShaderProgram m_Lit;
    GlShaderProgram m_Shadow;
    GlShaderProgram m_Depth;
    GlShaderProgram m_Sky;
    GlShaderProgram m_Ui;
    GLuint m_EmptyVao = 0;
    GLuint m_UiVao = 0;
    GLuint m_UiVbo = 0;
    GLuint m_UiIbo = 0;
    GLuint m_ShadowFbo = 0;
    GLuint m_ShadowTexture = 0;
    bool m_HasShadow = false;
    Matrix4 m_LightViewProjection{1.0f};
    std::unordered_map<std::uint64_t, GpuTexture> m_Textures;
    std::unordered_map<std::uint64_t, GpuMesh> m_Meshes;
    RenderStats m_Stats;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine::gl
