#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarsk::puppet {

/// A deformable 2D character part, read from a model file (docs/puppet.md): textured meshes laid out on a square
/// canvas, drawn in their draw order with their opacity, and moved by named parameters through key forms. Whoever
/// loads it owns it; it holds handles on its textures and owns its meshes. Main thread only.
class Model {
public:
    /// Throws `Error` with the reason when the bytes are no model or a damaged one.
    static std::unique_ptr<Model> Load(engine::ByteView bytes);
    ~Model();

    /// Canvas units; vertices lie from (0, 0) at the top left to (width, height), y growing downward.
    float CanvasWidth() const { return canvasWidth_; }
    float CanvasHeight() const { return canvasHeight_; }

    /// How many textures the meshes use; a slot left empty draws white.
    std::size_t TextureCount() const { return textures_.size(); }
    /// A slot past the count is ignored.
    void SetTexture(std::size_t slot, engine::Texture* texture);

    /// The parameter's index, or -1.
    int FindParameter(std::string_view name) const;
    /// By name: an unknown name does nothing, and a value is kept within the parameter's range.
    void SetParameter(std::string_view name, float value);
    /// By name: zero for an unknown one.
    float GetParameter(std::string_view name) const;
    void SetParameter(int index, float value);
    float GetParameter(int index) const;
    std::size_t ParameterCount() const { return parameters_.size(); }
    /// Keeps the values of all parameters, and brings them back.
    void SaveParameters();
    void LoadParameters();

    /// Maps canvas units to the world when drawn.
    void SetMatrix(const engine::Matrix4& canvasToWorld) { matrix_ = canvasToWorld; }
    /// Moves the vertices and sets the opacity of every mesh from the parameters' current values.
    void Update();
    /// Draws the meshes, lowest draw order first, in the current view. After the first draw it allocates nothing.
    void Draw();

    /// After the last `Update`: the opacity of a mesh by its id, or -1 for none of that id.
    float MeshOpacity(std::string_view id) const;

private:
    struct Parameter {
        std::string name;
        float minimum = 0;
        float maximum = 1;
        float value = 0;
        float saved = 0;
    };
    /// The shape of a mesh at one value of one parameter.
    struct KeyForm {
        float value = 0;
        float opacity = 1;
        std::vector<engine::Vector2> offsets;
    };
    /// The key forms of one parameter on one mesh, in rising order of value.
    struct Binding {
        std::uint32_t parameter = 0;
        std::vector<KeyForm> keys;
    };
    struct Part {
        std::string id;
        std::uint32_t texture = 0;
        int drawOrder = 0;
        float opacity = 1;
        float currentOpacity = 1;
        std::vector<engine::Vector2> positions;
        std::vector<engine::Vector2> uvs;
        std::vector<Binding> bindings;
        std::vector<std::uint32_t> indices;
        /// The shape after the last `Update`, drawn through `mesh`, which is made at the first draw.
        std::vector<engine::Vertex> vertices;
        engine::Handle<engine::Mesh> mesh;
    };

    Model() = default;
    void Read(engine::ByteView bytes);

    float canvasWidth_ = 0;
    float canvasHeight_ = 0;
    std::vector<Parameter> parameters_;
    std::vector<Part> parts_;
    /// Indices of `parts_` in draw order.
    std::vector<std::size_t> order_;
    std::vector<engine::Handle<engine::Texture>> textures_;
    engine::Matrix4 matrix_{1};
};

} // namespace tarsk::puppet
