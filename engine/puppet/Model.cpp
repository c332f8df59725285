/*
 * Reads a puppet from bytes, bends its meshes by parameter values and draws them. `Load` checks
 * every index and count as it reads, so that `Update` and `Draw` can index without checks of their
 * own. Setting a parameter only stores a number; the vertices and opacities follow at the next
 * `Update`, and `Draw` shows what that left. Reading ends with an `Update`, so a fresh model can
 * be drawn at once.
 */
#include "engine/puppet/Model.h"

#include "engine/base/Binary.h"
#include "engine/puppet/FileReading.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <numeric>

namespace tarsk::puppet {

using namespace engine;

namespace {

constexpr std::string_view kMagic = "TPUP";
constexpr std::uint32_t kVersion = 1;
// The texture count has no data behind it in the file to measure it against, as `ReadCount` does
// for the others, so it has a fixed limit.
constexpr std::uint32_t kMostTextures = 64;

} // namespace

std::unique_ptr<Model> Model::Load(ByteView bytes) {
    // The constructor is private, which `std::make_unique` could not reach.
    std::unique_ptr<Model> model(new Model());
    try {
        model->Read(bytes);
    } catch (const Error& failure) {
        throw Error("the model is damaged: {}", failure.what());
    }
    return model;
}

Model::~Model() = default;

void Model::Read(ByteView bytes) {
    BinaryReader reader(bytes);
    ReadHeader(reader, kMagic, kVersion);
    canvasWidth_ = ReadFinite(reader);
    canvasHeight_ = ReadFinite(reader);
    // `ReadFinite` has already refused NaN, which would pass this comparison.
    if (canvasWidth_ <= 0 || canvasHeight_ <= 0) throw Error("its canvas is {} by {}", canvasWidth_, canvasHeight_);
    const std::uint32_t textures = reader.Read<std::uint32_t>();
    if (textures > kMostTextures) throw Error("it asks for {} textures", textures);
    textures_.resize(textures);

    parameters_.resize(ReadCount(reader, 16));
    for (Parameter& parameter : parameters_) {
        parameter.name = reader.ReadText();
        parameter.minimum = ReadFinite(reader);
        parameter.maximum = ReadFinite(reader);
        if (parameter.maximum < parameter.minimum) throw Error("the parameter {} has no range", parameter.name);
        // `std::clamp` needs a minimum no greater than the maximum, hence the check before it. A
        // start value of 2 in a range of 0 to 1 becomes 1. It is stored as saved too, so
        // `LoadParameters` before any save brings back the start values.
        parameter.value = parameter.saved = std::clamp(ReadFinite(reader), parameter.minimum, parameter.maximum);
    }

    parts_.resize(ReadCount(reader, 24));
    for (Part& part : parts_) {
        part.id = reader.ReadText();
        part.texture = reader.Read<std::uint32_t>();
        // A model without textures may still name slot 0, which `Draw` then finds missing and
        // fills with white.
        if (part.texture >= std::max<std::size_t>(1, textures)) throw Error("the mesh {} has no texture", part.id);
        part.drawOrder = reader.Read<std::int32_t>();
        part.opacity = std::clamp(ReadFinite(reader), 0.0f, 1.0f);

        // Each vertex takes 16 bytes: two floats of position and two of texture coordinates.
        const std::size_t vertices = ReadCount(reader, 16);
        for (std::size_t i = 0; i < vertices; ++i) {
            // Braces read in order, where a call's arguments would not.
            part.positions.push_back(Vector2{ReadFinite(reader), ReadFinite(reader)});
            part.uvs.push_back(Vector2{ReadFinite(reader), ReadFinite(reader)});
        }
        const std::size_t indexCount = ReadCount(reader, 2);
        if (indexCount == 0 || indexCount % 3 != 0)
            throw Error("the mesh {} has {} indices, not whole triangles", part.id, indexCount);
        part.indices.resize(indexCount);
        for (std::uint32_t& index : part.indices) {
            // Stored in 16 bits and widened for the mesh. The check against the vertex count keeps
            // each triangle within this part's own vertices.
            index = reader.Read<std::uint16_t>();
            if (index >= vertices) throw Error("the mesh {} names vertex {} of {}", part.id, index, vertices);
        }

        part.bindings.resize(ReadCount(reader, 8));
        for (Binding& binding : part.bindings) {
            binding.parameter = reader.Read<std::uint32_t>();
            // Parameters are read before the parts, so their number is already known here.
            if (binding.parameter >= parameters_.size()) throw Error("the mesh {} names an unknown parameter", part.id);
            // A key form is a value and an opacity, 8 bytes, and then 8 bytes of offset for each
            // vertex: with 4 vertices, 40 bytes. A mesh with many vertices thus cannot ask for
            // more offsets than the file holds.
            binding.keys.resize(ReadCount(reader, 8 + 8 * vertices));
            if (binding.keys.empty()) throw Error("the mesh {} has a parameter without key forms", part.id);
            for (KeyForm& key : binding.keys) {
                key.value = ReadFinite(reader);
                key.opacity = std::clamp(ReadFinite(reader), 0.0f, 1.0f);
                key.offsets.resize(vertices);
                for (Vector2& offset : key.offsets) offset = {ReadFinite(reader), ReadFinite(reader)};
            }
            // `Update` searches the keys by halves, which needs them in rising order. Equal values
            // are let through and make a sudden step.
            if (!std::ranges::is_sorted(binding.keys, {}, &KeyForm::value)) {
                throw Error("the key forms of the mesh {} are out of order", part.id);
            }
        }

        part.vertices.resize(vertices);
        // Texture coordinates never change after this; `Update` writes just the positions and
        // colors.
        for (std::size_t i = 0; i < vertices; ++i) part.vertices[i].uv = part.uvs[i];
    }
    if (!reader.Rest().empty()) throw Error("{} bytes follow its end", reader.Rest().size());

    order_.resize(parts_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Stable, so parts of equal draw order keep the order of the file: draw orders 5, 0, 5 give
    // the indices 1, 0, 2.
    std::ranges::stable_sort(order_, {}, [&](std::size_t index) { return parts_[index].drawOrder; });
    Update();
}

void Model::SetTexture(std::size_t slot, Texture* texture) {
    if (slot < textures_.size()) textures_[slot] = texture;
}

int Model::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Model::SetParameter(std::string_view name, float value) {
    // An unknown name becomes -1, which the overload by index ignores.
    SetParameter(FindParameter(name), value);
}

float Model::GetParameter(std::string_view name) const {
    return GetParameter(FindParameter(name));
}

void Model::SetParameter(int index, float value) {
    // NaN has to be turned away here, since `std::clamp` would let it through and it would spread
    // to every vertex that the parameter moves.
    if (index < 0 || static_cast<std::size_t>(index) >= parameters_.size() || !std::isfinite(value)) return;
    Parameter& parameter = parameters_[static_cast<std::size_t>(index)];
    parameter.value = std::clamp(value, parameter.minimum, parameter.maximum);
}

float Model::GetParameter(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= parameters_.size()) return 0;
    return parameters_[static_cast<std::size_t>(index)].value;
}

void Model::SaveParameters() {
    for (Parameter& parameter : parameters_) parameter.saved = parameter.value;
}

void Model::LoadParameters() {
    for (Parameter& parameter : parameters_) parameter.value = parameter.saved;
}

// Starts from the rest positions each time, so calls do not add up. The offsets of a part's
// bindings are summed and their opacities multiplied: two bindings at 0.5 leave a quarter of the
// part's own opacity.
void Model::Update() {
    for (Part& part : parts_) {
        std::vector<Vertex>& vertices = part.vertices;
        for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i].position = Vector3(part.positions[i], 0);
        float opacity = part.opacity;
        for (const Binding& binding : part.bindings) {
            // Between the two key forms that the value falls between; held at the first or last beyond them.
            const float value = parameters_[binding.parameter].value;
            // The first key above the value. With keys at 0, 10 and 30, a value of 15 gives low
            // 10, high 30 and `t` 0.25. At 30 or beyond, both are the last key; below 0, both are
            // the first.
            const auto above = std::ranges::upper_bound(binding.keys, value, {}, &KeyForm::value);
            const KeyForm& high = above == binding.keys.end() ? binding.keys.back() : *above;
            const KeyForm& low = above == binding.keys.begin() ? binding.keys.front() : *(above - 1);
            const float span = high.value - low.value;
            // The span is 0 when both are the same key, and dividing by it would give NaN.
            const float t = span > 0 ? std::clamp((value - low.value) / span, 0.0f, 1.0f) : 0.0f;
            for (std::size_t i = 0; i < vertices.size(); ++i) {
                const Vector2 offset = low.offsets[i] + (high.offsets[i] - low.offsets[i]) * t;
                vertices[i].position += Vector3(offset, 0);
            }
            opacity *= low.opacity + (high.opacity - low.opacity) * t;
        }
        part.currentOpacity = opacity;
        // Opacity reaches the renderer as the alpha of a white vertex color.
        const std::uint32_t color = kWhite.WithAlpha(opacity).Packed();
        for (Vertex& vertex : vertices) vertex.color = color;
    }
}

void Model::Draw() {
    Graphics& graphics = Graphics::Current();
    for (const std::size_t index : order_) {
        Part& part = parts_[index];
        if (part.currentOpacity <= 0) continue;
        // Made once, since the triangles stay the same; the vertices are copied in at each draw.
        if (!part.mesh) {
            part.mesh = MakeAsset<Mesh>();
            part.mesh->SetName(part.id);
            part.mesh->SetTriangles(part.indices);
        }
        part.mesh->EditVertices() = part.vertices;
        // An empty slot and a slot past the count both come out as null and are drawn with the
        // white texture.
        Texture* texture = part.texture < textures_.size() ? textures_[part.texture].Get() : nullptr;
        graphics.Draw(*part.mesh, graphics.DefaultMaterial(), matrix_, texture ? texture : &graphics.WhiteTexture());
    }
}

float Model::MeshOpacity(std::string_view id) const {
    for (const Part& part : parts_) {
        if (part.id == id) return part.currentOpacity;
    }
    return -1;
}

} // namespace tarsk::puppet
