/*
 * Draws a RenderFrame with OpenGL or OpenGL ES. Render first fills the shadow map from the leading
 * directional light, then draws each camera view (clear, optional sky, depth pass, lit opaque
 * items, transparent items) and last the 2D overlay. Textures and meshes are uploaded on first use
 * by TextureFor and MeshFor, which compare versions to skip unchanged ones and stamp the frame so
 * EvictUnused can free idle copies. The passes share GL state such as the depth mask, scissor and
 * active texture unit, so each relies on what the one before it left set.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
namespace {
// 1024 texels over at most 50 units keeps shadows crisp enough for furniture and cheap on phones.
constexpr int SHADOW_MAP_SIZE = 1024;
// Uploads unused this many frames are freed (their meshes or textures were most likely destroyed).
constexpr std::int64_t EVICT_AFTER_FRAMES = 300;
// The shadow map covers at most this radius around what the camera looks at.
constexpr float MAX_SHADOW_RADIUS = 25.0f;

// Drops alpha. An intensity above 1 may give components above 1.
Vector3 Rgb(Color c, float intensity = 1.0f) {
    return {c.r * intensity, c.g * intensity, c.b * intensity};
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha gets its own factors so that drawing over an opaque target leaves it opaque: 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}
} // namespace

// Needs a current GL context. The chain stops at the first program that fails to build, and Render
// then draws nothing.
GlRenderDevice::GlRenderDevice(bool es) {
    m_Ready =
        m_Lit.Build("lit", ShaderSource(LIT_VERTEX, es), ShaderSource(LIT_FRAGMENT, es)) &&
        m_Shadow.Build("shadow", ShaderSource(SHADOW_VERTEX, es), ShaderSource(DEPTH_ONLY_FRAGMENT, es)) &&
        m_Depth.Build("depth", ShaderSource(DEPTH_VERTEX, es), ShaderSource(DEPTH_ONLY_FRAGMENT, es)) &&
        m_Sky.Build("sky", ShaderSource(SKY_VERTEX, es), ShaderSource(SKY_FRAGMENT, es)) &&
        m_Ui.Build("ui", ShaderSource(UI_VERTEX, es), ShaderSource(UI_FRAGMENT, es));
    // The sky triangle uses no vertex buffers, but a core profile still requires some vertex array
    // to be bound when drawing.
    glGenVertexArrays(1, &m_EmptyVao);

    glGenVertexArrays(1, &m_UiVao);
    glGenBuffers(1, &m_UiVbo);
    glGenBuffers(1, &m_UiIbo);
    glBindVertexArray(m_UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    // The index buffer binding is stored in the vertex array, so it has to be made while m_UiVao
    // is bound. RenderOverlay relies on this and never binds m_UiIbo itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_UiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &m_ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    // Null data only reserves the storage; RenderShadowMap fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a shadow lookup returns the result of the depth comparison instead of
    // the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so colour output is turned off. GL ES has
    // glDrawBuffers but not glDrawBuffer, hence the array form.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlRenderDevice: shadow framebuffer incomplete; shadows are off");
        glDeleteFramebuffers(1, &m_ShadowFbo);
        // A zero framebuffer makes RenderShadowMap return early each frame, so views are drawn
        // unshadowed.
        m_ShadowFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!m_Ready) {
        Log::Error("GlRenderDevice: shaders failed to build; nothing will be drawn");
    }
}

// The context must still be current here. GL ignores the name 0, so an entry that never got its
// buffers needs no special case.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, texture] : m_Textures) {
        glDeleteTextures(1, &texture.id);
    }
    for (auto& [id, mesh] : m_Meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    glDeleteVertexArrays(1, &m_EmptyVao);
    glDeleteVertexArrays(1, &m_UiVao);
    glDeleteBuffers(1, &m_UiVbo);
    glDeleteBuffers(1, &m_UiIbo);
    glDeleteTextures(1, &m_ShadowTexture);
    if (m_ShadowFbo) {
        glDeleteFramebuffers(1, &m_ShadowFbo);
    }
}

// Returns the GL name for a texture, uploading it first if the copy is missing or out of date. An
// upload binds to the active unit, so callers keep unit 0 active; with unit 1 active it would
// displace the shadow map.
GLuint GlRenderDevice::TextureFor(const Texture& texture) {
    GpuTexture& gpu = m_Textures[texture.Id()];
    // Stamped before the early return, otherwise an unchanged texture in constant use would be
    // evicted.
    gpu.lastUsed = m_Stats.framesRendered;
    if (gpu.id && gpu.version == texture.Version()) {
        return gpu.id;
    }
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::uint64_t base = 0;
    int x = 0, y = 0, w = 0, h = 0;
    // The rectangle covers only changes since its base. If our copy is version 5 and the base is
    // 7, the changes from 5 to 7 may lie outside it, so everything is sent. Filter and wrap
    // changes also force a whole upload, which is why this path sets no sampling parameters.
    if (gpu.version != 0 && texture.DirtyRegion(base, x, y, w, h) && base == gpu.version) {
        // Only pixels changed since our copy (new glyphs in a font atlas): send just that region.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
        // The row length tells GL that rows lie a full texture width apart. For a region at (8,2)
        // in a 256-wide atlas, reading starts at byte (2 * 256 + 8) * 4 = 2080.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.Pixels().data() + (static_cast<std::size_t>(y) * texture.Width() + x) * 4);
        // Unpack state is global, so a leftover row length would skew uploads of textures with
        // other widths.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        if (texture.Mipmaps() && texture.Width() > 1 && texture.Height() > 1) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        gpu.version = texture.Version();
        texture.ClearDirtyRegion();
        ++m_Stats.partialTextureUploads;
        return gpu.id;
    }
    // Storage of the right size is reused; a new size needs glTexImage2D to allocate it again.
    if (gpu.width == texture.Width() && gpu.height == texture.Height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.Pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.Pixels().data());
    }
    const bool point = texture.Filter() == TextureFilter::Point;
    const GLint filter = point ? GL_NEAREST : GL_LINEAR;
    GLint minFilter = filter;
    // A mipmap filter on a texture without its mip levels makes it incomplete, and it would not
    // sample properly. One-pixel-thin textures, such as White(), therefore keep the plain filter.
    if (texture.Mipmaps() && texture.Width() > 1 && texture.Height() > 1) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.width = texture.Width();
    gpu.height = texture.Height();
    gpu.version = texture.Version();
    texture.ClearDirtyRegion();
    ++m_Stats.textureUploads;
    return gpu.id;
}

// Returns the uploaded buffers, or null when there is nothing to draw, which callers treat as
// "skip this item". It also measures the mesh's local bounds, which RenderShadowMap uses to fit
// and cull.
GlRenderDevice::GpuMesh* GlRenderDevice::MeshFor(const Mesh& mesh) {
    if (mesh.Indices().empty() || mesh.Vertices().empty()) {
        return nullptr;
    }
    GpuMesh& gpu = m_Meshes[mesh.Id()];
    gpu.lastUsed = m_Stats.framesRendered;
    // A mesh rejected below has its version stored with an index count of 0, so it gives null here
    // without being checked or logged again until it changes.
    if (gpu.version == mesh.Version()) {
        return gpu.indexCount > 0 ? &gpu : nullptr;
    }
    // An index past the vertices would have the GPU read outside the buffer: such a mesh is not drawn.
    const std::size_t vertexCount = mesh.Vertices().size();
    if (std::any_of(mesh.Indices().begin(), mesh.Indices().end(),
                    [vertexCount](std::uint32_t index) { return index >= vertexCount; })) {
        Log::Error("GlRenderDevice: mesh \"" + mesh.Path() + "\" has indices past its " +
                   std::to_string(vertexCount) + " vertices; not drawn");
        gpu.version = mesh.Version();
        gpu.indexCount = 0;
        return nullptr;
    }
    // Names and attribute layout are set up once. Later uploads refill the same buffers, so the
    // layout stays valid.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offset));
        };
        attribute(0, 3, offsetof(MeshVertex, position));
        attribute(1, 3, offsetof(MeshVertex, normal));
        attribute(2, 2, offsetof(MeshVertex, uv));
        attribute(3, 4, offsetof(MeshVertex, color));
    } else {
        // Binding the vertex array brings its index buffer back, but the GL_ARRAY_BUFFER binding
        // is not part of it and must be set separately.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    const GLenum usage = mesh.IsDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    // Starting from a real vertex avoids sentinel values; the check at the top guarantees there is
    // one.
    gpu.boundsMin = gpu.boundsMax = vertices.front().position;
    for (const MeshVertex& vertex : vertices) {
        gpu.boundsMin = glm::min(gpu.boundsMin, vertex.position);
        gpu.boundsMax = glm::max(gpu.boundsMax, vertex.position);
    }
    gpu.version = mesh.Version();
    return &gpu;
}

void GlRenderDevice::Render(const RenderFrame& frame) {
    m_Stats.drawCalls = 0;
    m_Stats.triangles = 0;
    // Kept for ReadPixels, which reads back an image of the last frame's size.
    m_Width = frame.width;
    m_Height = frame.height;
    if (m_Ready) {
        // Runs before the views because they sample its result, and because it switches
        // framebuffer and viewport, which are restored right after.
        RenderShadowMap(frame);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frame.width, frame.height);
        // glClear obeys both the scissor and the depth mask, so they are reset first to clear the
        // whole window.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const CameraView& view : frame.views) {
            RenderView(frame, view);
        }
        if (frame.overlay) {
            RenderOverlay(*frame.overlay, frame.width, frame.height);
        }
    }
    // Counted even when nothing was drawn. This number is the clock for the lastUsed stamps.
    ++m_Stats.framesRendered;
    if (m_Stats.framesRendered % 60 == 0) {
        EvictUnused();
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("GlRenderDevice: GL error " + std::to_string(error) + " in frame " +
                   std::to_string(m_Stats.framesRendered));
    }
}

void GlRenderDevice::RenderShadowMap(const RenderFrame& frame) {
    // Cleared first, so every early return below leaves DrawItems with shadows switched off.
    m_HasShadow = false;
    // Only the first light in the list can cast shadows, and it must be directional.
    if (!m_ShadowFbo || frame.lights.empty() || frame.lights.front().type != LightType::Directional ||
        !frame.lights.front().shadows || frame.shadowCasters.empty()) {
        return;
    }
    // Fit the light's box around the casters, but keep it near the camera's focus so a long level does not
    // spread the map thin.
    Vector3 min(1e30f), max(-1e30f);
    for (const DrawItem& item : frame.shadowCasters) {
        GpuMesh* gpu = item.mesh ? MeshFor(*item.mesh) : nullptr;
        if (!gpu) {
            continue;
        }
        // The three bits of the corner number pick minimum or maximum per axis: corner 5 (binary
        // 101) is max x, min y, max z. All eight are needed because a rotated box can have any of
        // them as its extreme.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local((corner & 1) ? gpu->boundsMax.x : gpu->boundsMin.x,
                                (corner & 2) ? gpu->boundsMax.y : gpu->boundsMin.y,
                                (corner & 4) ? gpu->boundsMax.z : gpu->boundsMin.z);
            const Vector3 world(item.model * Vector4(local, 1.0f));
            min = glm::min(min, world);
            max = glm::max(max, world);
        }
    }
    // The starting values are still in place, so no caster had a drawable mesh.
    if (min.x > max.x) {
        return;
    }
    Vector3 center = (min + max) * 0.5f;
    // Half the diagonal gives a sphere around the box, which fits whatever the light's direction:
    // a 6x2x3 box has diagonal 7 and radius 3.5.
    float radius = glm::length(max - min) * 0.5f;
    if (radius > MAX_SHADOW_RADIUS && !frame.views.empty()) {
        // Centred one radius ahead of the first camera, so the map reaches from about the camera
        // to 50 units in front of it, at 50 / 1024 or roughly 0.05 units per texel.
        center = frame.views.front().position + frame.views.front().forward * MAX_SHADOW_RADIUS;
        radius = MAX_SHADOW_RADIUS;
    }
    // Keeps the projection from collapsing when the casters span almost no space.
    radius = std::max(radius, 0.5f);
    const Vector3 direction = glm::normalize(frame.lights.front().direction);
    // A light pointing nearly straight up or down is parallel to the usual up vector, and the view
    // matrix could not be built from it.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 view = glm::lookAtLH(center - direction * radius * 2.0f, center, up);
    // The eye sits two radii back and the depth range is four. With radius 10 the sphere spans
    // depths 10 to 30 out of 0.01 to 40, leaving a margin for casters in front of and behind it.
    const Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.01f, radius * 4.0f);
    m_LightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    m_Shadow.Use();
    for (const DrawItem& item : frame.shadowCasters) {
        GpuMesh* gpu = item.mesh ? MeshFor(*item.mesh) : nullptr;
        if (!gpu) {
            continue;
        }
        // A caster wholly beside the light's box leaves no mark on the map; a long level has many.
        const Vector3 centre(view * item.model * Vector4((gpu->boundsMin + gpu->boundsMax) * 0.5f, 1.0f));
        const float scale =
            std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                      glm::length(Vector3(item.model[2]))});
        // Treats the caster as a sphere, enlarged by the longest axis of its model matrix: a half
        // diagonal of 1 scaled by 3 with radius 25 gives a reach of 28. Only x and y are tested,
        // so nothing is dropped for its distance along the light.
        const float reach = radius + glm::length(gpu->boundsMax - gpu->boundsMin) * 0.5f * scale;
        if (std::abs(centre.x) > reach || std::abs(centre.y) > reach) {
            continue;
        }
        m_Shadow.Set("u_LightModelViewProjection", m_LightViewProjection * item.model);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_Stats.drawCalls;
        m_Stats.triangles += gpu->indexCount / 3;
    }
    // The offset is context state and would otherwise carry over into the views' passes.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    m_HasShadow = true;
}

void GlRenderDevice::RenderView(const RenderFrame& frame, const CameraView& view) {
    const auto x = static_cast<GLint>(view.viewport.x), y = static_cast<GLint>(view.viewport.y);
    const auto w = static_cast<GLsizei>(view.viewport.width), h = static_cast<GLsizei>(view.viewport.height);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, so the scissor confines this camera's clear to its own
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (view.clear == CameraClear::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colour is kept here, so a camera that clears only depth draws over the earlier ones.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (view.clear == CameraClear::SkyGradient) {
        // With the depth test off, no depth is written either, so everything drawn later covers
        // the sky.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        m_Sky.Use();
        m_Sky.Set("u_Top", view.skyTop);
        m_Sky.Set("u_Bottom", view.skyBottom);
        glBindVertexArray(m_EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_Stats.drawCalls;
        ++m_Stats.triangles;
    }
    glDisable(GL_SCISSOR_TEST);

    // Depth first: the lit shader is most of a frame's cost (under a software GL nearly all of it), and
    // with the nearest surface known each pixel pays for it once.
    glEnable(GL_DEPTH_TEST);
    // The lit pass draws the same surfaces again at equal depth, which GL_LESS would reject. Both
    // programs must therefore get the same view-projection product and model matrix.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawDepth(view);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    m_Lit.Use();
    m_Lit.Set("u_ViewProjection", view.projection * view.view);
    // May be left over from an earlier frame when no map was drawn; DrawItems then sends
    // u_ReceiveShadows as 0.
    m_Lit.Set("u_LightViewProjection", m_LightViewProjection);
    m_Lit.Set("u_CameraPosition", view.position);
    m_Lit.Set("u_Ambient", Rgb(frame.ambient));
    m_Lit.Set("u_Texture", 0);
    m_Lit.Set("u_ShadowMap", 1);
    m_Lit.Set("u_ShadowTexel", 1.0f / SHADOW_MAP_SIZE);
    // The sun is the same first light that RenderShadowMap uses, so shadows and sunlight agree.
    const bool hasSun = !frame.lights.empty() && frame.lights.front().type == LightType::Directional;
    m_Lit.Set("u_HasSun", hasSun ? 1 : 0);
    if (hasSun) {
        const LightItem& sun = frame.lights.front();
        m_Lit.Set("u_SunDirection", glm::normalize(sun.direction));
        m_Lit.Set("u_SunColor", Rgb(sun.color, sun.intensity));
    }
    Vector3 positions[MAX_POINT_LIGHTS];
    Vector3 colors[MAX_POINT_LIGHTS];
    float ranges[MAX_POINT_LIGHTS];
    int count = 0;
    for (const LightItem& light : frame.lights) {
        // The arrays have a fixed size, so point lights beyond MAX_POINT_LIGHTS are left out in
        // list order.
        if (light.type == LightType::Point && count < MAX_POINT_LIGHTS) {
            positions[count] = light.position;
            colors[count] = Rgb(light.color, light.intensity);
            ranges[count] = std::max(light.range, 0.001f);
            ++count;
        }
    }
    m_Lit.Set("u_PointCount", count);
    if (count > 0) {
        // Sends the whole array in one call starting at element 0, which relies on Vector3 being
        // three tightly packed floats.
        glUniform3fv(m_Lit.Location("u_PointPosition[0]"), count, &positions[0].x);
        glUniform3fv(m_Lit.Location("u_PointColor[0]"), count, &colors[0].x);
        glUniform1fv(m_Lit.Location("u_PointRange[0]"), count, ranges);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    // Back to unit 0, where TextureFor and DrawItems bind the material textures.
    glActiveTexture(GL_TEXTURE0);

    // Opaque depths are already in place, and transparent items must not hide one another, so
    // neither pass writes depth.
    glDepthMask(GL_FALSE);
    DrawItems(frame, view, view.opaque, false);
    glEnable(GL_BLEND);
    DrawItems(frame, view, view.transparent, true);
    // Left off, the next view's depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderDevice::DrawDepth(const CameraView& view) {
    m_Depth.Use();
    m_Depth.Set("u_ViewProjection", view.projection * view.view);
    for (const DrawItem& item : view.opaque) {
        // Skips the same items as DrawItems. One without a material that still wrote depth would
        // hide what is behind it while drawing nothing itself.
        GpuMesh* gpu = item.mesh && item.material ? MeshFor(*item.mesh) : nullptr;
        if (!gpu) {
            continue;
        }
        m_Depth.Set("u_Model", item.model);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_Stats.drawCalls;
        m_Stats.triangles += gpu->indexCount / 3;
    }
}

// Expects the state RenderView set up: m_Lit in use with its per-view uniforms, and texture unit 0
// active.
void GlRenderDevice::DrawItems(const RenderFrame&, const CameraView&, const std::vector<DrawItem>& items,
                               bool transparent) {
    for (const DrawItem& item : items) {
        GpuMesh* gpu = item.mesh ? MeshFor(*item.mesh) : nullptr;
        if (!gpu || !item.material) {
            continue;
        }
        const Material& material = *item.material;
        if (transparent) {
            SetBlend(material.blend);
        }
        m_Lit.Set("u_Model", item.model);
        // The inverse transpose keeps normals perpendicular under uneven scaling: with scale
        // (2,1,1), a normal's x is halved, not doubled.
        m_Lit.Set("u_NormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
        m_Lit.Set("u_Color", material.color);
        m_Lit.Set("u_Emissive", Rgb(material.emissive));
        m_Lit.Set("u_Lit", material.lit ? 1 : 0);
        m_Lit.Set("u_ReceiveShadows", m_HasShadow && item.receiveShadows ? 1 : 0);
        m_Lit.Set("u_Tiling", material.tiling);
        // White stands in for a missing texture, so multiplying by it leaves the material's colour
        // unchanged.
        glBindTexture(GL_TEXTURE_2D, TextureFor(material.texture ? *material.texture : *Texture::White()));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_Stats.drawCalls;
        m_Stats.triangles += gpu->indexCount / 3;
    }
}

void GlRenderDevice::RenderOverlay(const DrawList2D& list, int width, int height) {
    if (list.Empty()) {
        return;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    SetBlend(BlendMode::Transparent);
    m_Ui.Use();
    m_Ui.Set("u_ScreenSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
    m_Ui.Set("u_Texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    // All commands share one upload, and each then draws its own range of the index buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UIVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    // There is no depth test, so list order decides what lies on top.
    for (const DrawCommand2D& command : list.Commands()) {
        if (command.indexCount == 0) {
            continue;
        }
        if (command.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error, so it becomes 0, which clips everything away.
            glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                      static_cast<GLsizei>(std::max(command.clip.width, 0.0f)),
                      static_cast<GLsizei>(std::max(command.clip.height, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(*command.texture));
        // With an index buffer bound, the pointer argument is a byte offset: first index 6 becomes
        // 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
        ++m_Stats.drawCalls;
        m_Stats.triangles += command.indexCount / 3;
    }
    // Restores the state that the next frame's passes start from.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Must run after Render and before the buffers are swapped, since the back buffer's contents are
// undefined after a swap. Returns false if no frame has given a size yet or GL reports an error,
// leaving the image untouched.
bool GlRenderDevice::ReadPixels(Bitmap& image) {
    if (m_Width <= 0 || m_Height <= 0) {
        return false;
    }
    // RGBA is the one read format GL ES guarantees; the alpha is dropped below.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(m_Width) * m_Height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    image.width = m_Width;
    image.height = m_Height;
    image.channels = 3;
    image.pixels.resize(static_cast<std::size_t>(m_Width) * m_Height * 3);
    // GL reads the bottom row first; images keep the top row first.
    for (int row = 0; row < m_Height; ++row) {
        const std::uint8_t* source = &rows[static_cast<std::size_t>(m_Height - 1 - row) * m_Width * 4];
        std::uint8_t* target = &image.pixels[static_cast<std::size_t>(row) * m_Width * 3];
        for (int x = 0; x < m_Width; ++x) {
            target[x * 3] = source[x * 4];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    return true;
}

// Erasing an entry does not free its GL objects, so the predicates delete them first. A copy last
// used at frame 100 goes at the check on frame 420, the first multiple of 60 past 400. If its
// texture or mesh is drawn again, it is simply uploaded anew.
void GlRenderDevice::EvictUnused() {
    const std::int64_t before = m_Stats.framesRendered - EVICT_AFTER_FRAMES;
    std::erase_if(m_Textures, [before](auto& entry) {
        if (entry.second.lastUsed < before) {
            glDeleteTextures(1, &entry.second.id);
            return true;
        }
        return false;
    });
    std::erase_if(m_Meshes, [before](auto& entry) {
        if (entry.second.lastUsed < before) {
            glDeleteVertexArrays(1, &entry.second.vao);
            glDeleteBuffers(1, &entry.second.vbo);
            glDeleteBuffers(1, &entry.second.ibo);
            return true;
        }
        return false;
    });
}

} // namespace engine::gl
