#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Asset.h"

#include <span>

namespace tarsk::engine {

class Source;

struct Vertex {
    Vector3 position;
    Vector2 uv;
    /// `Color::Packed`.
    std::uint32_t color = 0xFFFFFFFF;
};

/// Adds the four corners of a rectangle, counter-clockwise from the lower left.
void AppendQuad(std::vector<Vertex>& vertices, const Rect& area, const Rect& uv, std::uint32_t color);

/// Triangles to draw. They go to the graphics device when they are next drawn, and keep their storage, so a mesh
/// can be rewritten every frame without allocating.
class Mesh final : public Asset {
public:
    ~Mesh() override;

    /// A ".mesh" file.
    static Handle<Asset> Load(const Source& source);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    std::vector<Vertex>& EditVertices() {
        verticesChanged_ = true;
        return vertices_;
    }
    /// Three indices for each triangle. A mesh that is given none takes every four vertices as a quad. One with an
    /// index past its vertices draws nothing.
    void SetTriangles(std::span<const std::uint32_t> indices);

    /// With whatever program is in use.
    void Draw();

    static void Describe(auto& type) {
        type.Class("Engine.Mesh", Extends<Asset>);
        type.Property("vertexCount", [](Mesh& self) { return self.vertices_.size(); });
    }

private:
    void CreateBuffers();
    void IndexQuads(std::size_t count);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::size_t verticesNeeded_ = 0;
    bool quads_ = true;
    bool verticesChanged_ = false;
    bool indicesChanged_ = false;
    unsigned layout_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

} // namespace tarsk::engine
