/*
 * Turns textures, cube maps, meshes and render textures into OpenGL objects when they are asked
 * for, and hands back the stored copy on later calls. A copy hangs on its asset and carries the
 * version it was filled from; a request compares that with the asset's version and uploads when
 * they differ, while render targets go by size instead. The one-pixel white texture and the screen
 * target belong to the cache itself. The context behind the token must be current during these
 * calls, and they can change texture, buffer and framebuffer bindings, so a caller binds what it
 * needs after asking.
 */
#include "platform/rendering/gl_device_cache.h"

#include <array>
#include <vector>

#include "platform/mesh.h"
#include "platform/rendering/color_bytes.h"
#include "platform/rendering/gl_programs.h"
#include "platform/render_texture.h"
#include "platform/texture.h"

namespace gl {

namespace {

// Finds the copy hung on the asset, or hangs a new one there when the slot is empty, holds another
// type or was made by another context. A new copy has the version ~0 and no GL names, which is how
// callers tell that it still has to be filled.
template <class Copy>
Copy* OwnCopy(const Asset& asset, const ContextToken& token)
{
    auto* copy = dynamic_cast<Copy*>(asset.device());
    if (copy && copy->MadeBy(token)) return copy;
    auto fresh = std::make_unique<Copy>(token);
    // The raw pointer is taken before the move: SetDevice receives ownership, while the object
    // itself stays at the same address.
    copy = fresh.get();
    asset.SetDevice(std::move(fresh));
    return copy;
}

GLint WrapOf(TextureWrapMode mode)
{
    switch (mode) {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

// Fills the copy from the texture's applied pixels, reusing its GL name if it has one, so an id
// handed out earlier stays the same across uploads.
void Upload(TextureCopy& copy, const Texture2D& texture)
{
    if (!copy.id) glGenTextures(1, &copy.id);
    glBindTexture(GL_TEXTURE_2D, copy.id);
    const auto pixels = texture.appliedPixels();
    const bool mips = texture.mipmapCount() > 1;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The pixel count must match the size exactly, because glTexImage2D reads width * height * 4
    // bytes from the pointer without knowing how long the array is.
    if (pixels.size() == static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height())) {
        // Color32 is four bytes in RGBA order, rows upwards: what OpenGL expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    } else {
        // Never applied: the device copy is clear, as the null backend's would be.
        const std::vector<std::uint8_t> none(static_cast<std::size_t>(texture.width()) * texture.height() * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     none.data());
    }
    // Builds the smaller levels from level 0, so it has to follow the upload above.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const bool point = texture.filterMode() == FilterMode::Point;
    // A mipmap filter is chosen only when there are mip levels; without them the texture would be
    // incomplete and could not be sampled properly. Trilinear blends two levels, other smooth
    // modes take the nearest level and filter within it.
    const GLint minify = point ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                               : (mips ? (texture.filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                                         : GL_LINEAR_MIPMAP_NEAREST)
                                       : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    // Magnification reads level 0 alone, so it has no mipmap variants.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode()));
}

// One vertex as it lies in the vertex buffer, 44 bytes: 12 + 12 + 8 + 4 + 8. UploadMesh describes
// these fields to OpenGL by offsetof, so a field whose type or length changes needs its attribute
// call changed too.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    float uv2[2];
};

// The vertices [first, end) in the device's layout; a mesh without normals or colours gets zero normals and white.
std::vector<PackedVertex> PackVertices(const Mesh& mesh, std::size_t first, std::size_t end)
{
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& uvs2 = mesh.uv2();
    const auto& colors = mesh.colors();
    // The result is indexed from zero: for the run [10, 13) it has three entries and vertex 10
    // lands in packed[0]. Positions are read without a bounds check, so end must not exceed the
    // mesh's vertex count.
    std::vector<PackedVertex> packed(end - first);
    for (std::size_t i = first; i < end; ++i) {
        PackedVertex& v = packed[i - first];
        v = {{positions[i].x, positions[i].y, positions[i].z}, {0, 0, 0}, {0, 0}, {255, 255, 255, 255}, {0, 0}};
        // Each optional list is checked per vertex, so one shorter than the positions leaves the
        // remaining vertices at the defaults set above.
        if (i < normals.size()) {
            v.normal[0] = normals[i].x;
            v.normal[1] = normals[i].y;
            v.normal[2] = normals[i].z;
        }
        if (i < uvs.size()) {
            v.uv[0] = uvs[i].x;
            v.uv[1] = uvs[i].y;
        }
        if (i < uvs2.size()) {
            v.uv2[0] = uvs2[i].x;
            v.uv2[1] = uvs2[i].y;
        }
        if (i < colors.size()) {
            // Channels are clamped to 0..1 before scaling, so 1.5 becomes 255; 0.5 gives 127.5,
            // which rounds to the even 128.
            const Color32 color = rendering::ToColor32(colors[i]);
            v.color[0] = color.r;
            v.color[1] = color.g;
            v.color[2] = color.b;
            v.color[3] = color.a;
        }
    }
    return packed;
}

// Only the runs of vertices the mesh rewrote go to the device; the buffer keeps its size and the indices.
void UploadVertexRuns(const MeshCopy& copy, const Mesh& mesh, const std::vector<MeshVertexRange>& runs)
{
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    for (const MeshVertexRange& run : runs) {
        const auto first = static_cast<std::size_t>(run.first);
        const std::vector<PackedVertex> packed = PackVertices(mesh, first, static_cast<std::size_t>(run.end));
        // Offsets are in bytes: a run starting at vertex 10 is written from byte 440. The write
        // must stay inside the storage UploadMesh allocated, as glBufferSubData cannot grow a
        // buffer.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(PackedVertex)),
                        static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data());
    }
}

// Rebuilds the whole copy: vertices, one index buffer shared by all submeshes, and the vertex
// array that ties them together. The GL names are made once and kept, while the storage is
// replaced on each call.
void UploadMesh(MeshCopy& copy, const Mesh& mesh)
{
    if (!copy.vao) {
        glGenVertexArrays(1, &copy.vao);
        glGenBuffers(1, &copy.vertices);
        glGenBuffers(1, &copy.indices);
    }
    const auto& positions = mesh.vertices();
    copy.hasNormals = !mesh.normals().empty();
    copy.hasColors = !mesh.colors().empty();
    const std::vector<PackedVertex> packed = PackVertices(mesh, 0, positions.size());
    std::vector<std::uint32_t> indices;
    copy.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        // The size of the index list before appending is where this submesh starts: submeshes of 6
        // and 3 indices give the ranges {6, 0} and {3, 6}.
        copy.submeshes.push_back({static_cast<GLsizei>(triangles.size()), indices.size()});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    // A mesh that fails this is still uploaded and versioned, but MeshFor returns null for it, so
    // it is not examined again until its version changes.
    copy.drawable = !positions.empty() && !indices.empty() && mesh.isValid();
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The vertex array must be bound first, since it records the element buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(copy.vao);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE normalises the bytes, so the shader sees 255 as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(kUv2);
    glVertexAttribPointer(kUv2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv2)));
    // Unbinding keeps later element buffer binds from altering this mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace

DeviceCache::DeviceCache(ContextToken contextToken) : token(std::move(contextToken))
{
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minification filter expects mip levels, which this texture lacks, so it must be
    // replaced for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

DeviceCache::~DeviceCache()
{
    // Once the context is gone the name is no longer ours to delete; the token's flag tells.
    if (*token && white) glDeleteTextures(1, &white);
}

// Gives the texture name to sample from, uploading a Texture2D first if its version moved on.
// White stands in for null, for other texture kinds and for a render texture without a device copy
// here; multiplying by it leaves a colour unchanged.
GLuint DeviceCache::Sampled(const Texture* texture)
{
    if (!texture) return white;
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        const TargetCopy* copy = ExistingTarget(*target);
        if (!copy) return white;
        const GLint filter = target->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // The copy remembers the filter last set, so the GL calls are made only when the asset's
        // filter mode has changed.
        if (copy->filter != filter) {
            glBindTexture(GL_TEXTURE_2D, copy->color);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            const_cast<TargetCopy*>(copy)->filter = filter;
        }
        return copy->color;
    }
    const auto* flat = dynamic_cast<const Texture2D*>(texture);
    if (!flat) return white;
    TextureCopy* copy = OwnCopy<TextureCopy>(*flat, token);
    if (copy->version != flat->version()) {
        Upload(*copy, *flat);
        copy->version = flat->version();
    }
    ApplySampling(*copy, *flat);
    return copy->id;
}

GLuint DeviceCache::Cube(const Cubemap& cube)
{
    TextureCopy* copy = OwnCopy<TextureCopy>(cube, token);
    // An unchanged cube map returns before anything is bound, so the caller cannot count on it
    // being bound afterwards.
    if (copy->version == cube.version()) return copy->id;
    if (!copy->id) glGenTextures(1, &copy->id);
    copy->target = GL_TEXTURE_CUBE_MAP;
    glBindTexture(GL_TEXTURE_CUBE_MAP, copy->id);
    const int size = cube.width();
    std::vector<Color32> face(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int f = 0; f < 6; ++f) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Rows are stored one after another: with size 4, the pixel x = 1, y = 2 goes to
                // index 9.
                face[static_cast<std::size_t>(y * size + x)] = cube.GetPixel(static_cast<CubemapFace>(f), x, y);
            }
        }
        // CubemapFace follows OpenGL's face order: +x, -x, +y, -y, +z, -z.
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, size, size, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, face.data());
    }
    // Only level 0 of each face is filled, so the filter must not ask for mip levels.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, axis, GL_CLAMP_TO_EDGE);
    }
    copy->version = cube.version();
    return copy->id;
}

// A mesh that is no longer readable is drawn from the data it handed over, which is let go once uploaded;
// after that the copy stays as it is, whatever the mesh's emptied lists say.
const MeshCopy* DeviceCache::MeshFor(const Mesh& mesh)
{
    const auto* existing = dynamic_cast<const MeshCopy*>(mesh.device());
    const Mesh* source = mesh.deviceSource();
    // With no source data, only a copy made by this context can still be drawn; otherwise there is
    // nothing to build from.
    if (!source && !(existing && existing->MadeBy(token))) return nullptr;
    MeshCopy* copy = OwnCopy<MeshCopy>(mesh, token);
    if (source && copy->version != mesh.version()) {
        std::vector<MeshVertexRange> runs;
        // Partial uploads need the mesh's own live lists, buffers that already exist and a record
        // of what was rewritten since the copy's version. Handed-over data takes the full upload.
        if (source == &mesh && copy->vao && mesh.RewrittenSince(copy->version, runs)) {
            UploadVertexRuns(*copy, mesh, runs);
        } else {
            UploadMesh(*copy, *source);
        }
        copy->version = mesh.version();
        // Released only after the upload, because source points at the data being let go.
        if (source != &mesh) mesh.ReleaseDeviceSource();
    }
    return copy->drawable ? copy : nullptr;
}

// Allocates or resizes the storage behind a target and clears it, so earlier contents are lost. It
// leaves the new framebuffer bound, the scissor test off, the viewport at full size and the colour
// and depth writes on.
void DeviceCache::MakeTarget(TargetCopy& copy, int width, int height, int depthBits, bool hdr)
{
    if (!copy.framebuffer) {
        glGenFramebuffers(1, &copy.framebuffer);
        glGenTextures(1, &copy.color);
    }
    copy.width = width;
    copy.height = height;
    glBindTexture(GL_TEXTURE_2D, copy.color);
    glTexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
                 hdr ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, copy.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, copy.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.color, 0);
    if (depthBits > 0) {
        if (!copy.depth) glGenRenderbuffers(1, &copy.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, copy.depth);
        // 24 bits or more get a 24-bit buffer, and 1 to 23 get a 16-bit one.
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                              height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, copy.depth);
    }
    // A new target reads clear, as the model promises.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    // glClear obeys the scissor test and the write masks, so state left by an earlier draw could
    // otherwise keep part of the target from being cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
}

TargetCopy& DeviceCache::Target(RenderTexture& texture)
{
    if (!texture.IsCreated()) texture.Create();
    TargetCopy* copy = OwnCopy<TargetCopy>(texture, token);
    // A new copy is 0 by 0, so the first request builds it; after that a matching size keeps the
    // picture already drawn.
    if (copy->width != texture.width() || copy->height != texture.height()) {
        const RenderTextureFormat format = texture.format();
        const bool hdr = format == RenderTextureFormat::DefaultHDR || format == RenderTextureFormat::ARGBHalf;
        MakeTarget(*copy, texture.width(), texture.height(), texture.depth(), hdr);
    }
    return *copy;
}

// Looks without creating, so sampling a render texture does not allocate one. A copy with no
// framebuffer has not been built yet and counts as absent.
const TargetCopy* DeviceCache::ExistingTarget(const RenderTexture& texture) const
{
    const auto* copy = dynamic_cast<const TargetCopy*>(texture.device());
    return copy && copy->MadeBy(token) && copy->framebuffer ? copy : nullptr;
}

// The returned reference stays the same object across resizes, but a change of size clears the
// picture.
TargetCopy& DeviceCache::Screen(int width, int height)
{
    if (!screen) screen = std::make_unique<TargetCopy>(token);
    if (screen->width != width || screen->height != height) MakeTarget(*screen, width, height, 24, false);
    return *screen;
}

}  // namespace gl
