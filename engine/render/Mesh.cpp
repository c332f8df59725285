/*
 * Keeps vertices and triangle indices in ordinary vectors and copies them to OpenGL ES buffers
 * when a draw finds them changed. Editing only sets a flag; Draw fills in quad indices if no
 * triangles were set, creates the GL objects on first use, uploads what is flagged and issues one
 * indexed call. A mesh can therefore be loaded and filled without a GL context, but Draw needs a
 * current one, as does destroying a mesh that has been drawn.
 */
#include "engine/render/Mesh.h"

#include "engine/scene/Codec.h"

#include <GLES3/gl3.h>

namespace tarsk::engine {
namespace {

template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& items) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_DYNAMIC_DRAW);
}

// Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.0.
void DescribeAttribute(GLuint location, GLint size, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface takes an offset in the guise of a pointer.
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

} // namespace

void AppendQuad(std::vector<Vertex>& vertices, const Rect& area, const Rect& uv, std::uint32_t color) {
    const Vector2 far = area.Max();
    const Vector2 farUv = uv.Max();
    // IndexQuads relies on this corner order: it joins corners 0, 1, 2 and 2, 3, 0 into the two
    // triangles.
    vertices.insert(vertices.end(), {{{area.x, area.y, 0}, {uv.x, uv.y}, color},
                                     {{far.x, area.y, 0}, {farUv.x, uv.y}, color},
                                     {{far.x, far.y, 0}, farUv, color},
                                     {{area.x, far.y, 0}, {uv.x, farUv.y}, color}});
}

Mesh::~Mesh() {
    // Zero means that CreateBuffers never ran, so there is nothing to delete.
    if (!layout_) return;
    glDeleteVertexArrays(1, &layout_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

Handle<Asset> Mesh::Load(const Source& source) {
    source.Allow({"vertices", "triangles"});
    const Handle<Mesh> mesh = MakeAsset<Mesh>();
    for (const Source& vertex : source["vertices"].AsList()) {
        // Three numbers of position, then two of uv. The colour keeps its default, opaque white.
        const std::vector<float> numbers = vertex.AsNumbers(5, 5);
        mesh->EditVertices().push_back({{numbers[0], numbers[1], numbers[2]}, {numbers[3], numbers[4]}});
    }
    if (const auto triangles = source.Find("triangles")) {
        mesh->SetTriangles(engine::Load<std::vector<std::uint32_t>>(*triangles));
        if (mesh->verticesNeeded_ > mesh->vertices_.size()) triangles->Fail("an index lies past the vertices");
    }
    return mesh;
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices) {
    indices_.assign(indices.begin(), indices.end());
    // One more than the highest index, so 0, 1, 2 needs 3 vertices. The empty case is split off
    // because `max` must not be given an empty range.
    verticesNeeded_ = indices.empty() ? 0 : std::size_t{std::ranges::max(indices)} + 1;
    quads_ = false;
    indicesChanged_ = true;
}

// Only ever grows the list, continuing after the quads already there: 12 indices cover two quads,
// so the next begins at vertex 12 / 6 * 4 = 8. If the vertices shrink, the surplus indices stay
// and Draw leaves them out by its count.
void Mesh::IndexQuads(std::size_t count) {
    for (auto first = static_cast<std::uint32_t>(indices_.size() / 6 * 4); indices_.size() < count * 6; first += 4) {
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
        indicesChanged_ = true;
    }
}

void Mesh::CreateBuffers() {
    glGenVertexArrays(1, &layout_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void Mesh::Draw() {
    if (quads_) IndexQuads(vertices_.size() / 4);
    // Whole quads only: 10 vertices give 2 quads and 12 indices, and the last two vertices are
    // ignored.
    const std::size_t count = quads_ ? vertices_.size() / 4 * 6 : indices_.size();
    // Returning here leaves the change flags set, so the data is still uploaded by a later draw
    // that gets through.
    if (count == 0 || verticesNeeded_ > vertices_.size()) return;

    if (!layout_) CreateBuffers();
    // Must come before the index upload, since the bound vertex array is what remembers the
    // element buffer. CreateBuffers does not attach one; the first upload does.
    glBindVertexArray(layout_);
    if (std::exchange(verticesChanged_, false)) Upload(GL_ARRAY_BUFFER, vertexBuffer_, vertices_);
    if (std::exchange(indicesChanged_, false)) Upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indices_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
}

} // namespace tarsk::engine
