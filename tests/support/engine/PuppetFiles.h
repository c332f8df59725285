/*
 * Turns plain structs, which a test fills in, into the bytes of a model or motion file. Each
 * `Write` puts down a four-letter mark, a 1 and the single fields, then the lists with their
 * counts in front. The order and width of the writes are the layout itself, so changing the type
 * of a field changes the file. Values go out unchecked, which lets a test write numbers that do
 * not fit together.
 */
#pragma once

#include "engine/base/Binary.h"
#include "engine/base/Math.h"

#include <string>
#include <vector>

/// Writes model and motion files as docs/puppet.md lays them out, byte by byte, for tests to read back.
namespace tarsk::test::puppet {

struct Parameter {
    std::string name;
    float minimum = 0;
    float maximum = 1;
    float value = 0;
};

struct Key {
    float value = 0;
    float opacity = 1;
    /// One for each vertex; none moves nothing.
    std::vector<engine::Vector2> offsets;
};

// Refers to its parameter by number, whereas a `Curve` gives the parameter's name.
struct Binding {
    std::uint32_t parameter = 0;
    std::vector<Key> keys;
};

/// A rectangle of two triangles, corners from the top left clockwise, with the whole texture on it.
struct Mesh {
    std::string id;
    engine::Rect area;
    int drawOrder = 0;
    float opacity = 1;
    std::uint32_t texture = 0;
    std::vector<Binding> bindings;
};

struct ModelFile {
    float width = 100;
    float height = 100;
    std::uint32_t textures = 1;
    std::vector<Parameter> parameters;
    std::vector<Mesh> meshes;

    engine::Bytes Write() const {
        engine::BinaryWriter out;
        out.Append(engine::AsBytes(std::string_view("TPUP")));
        out.Write<std::uint32_t>(1);
        out.Write(width);
        out.Write(height);
        out.Write(textures);
        // Counts are cast because `size()` is usually 64 bits wide, and the type of the argument
        // decides how many bytes are written.
        out.Write(static_cast<std::uint32_t>(parameters.size()));
        for (const Parameter& parameter : parameters) {
            out.WriteText(parameter.name);
            out.Write(parameter.minimum);
            out.Write(parameter.maximum);
            out.Write(parameter.value);
        }
        out.Write(static_cast<std::uint32_t>(meshes.size()));
        for (const Mesh& mesh : meshes) {
            out.WriteText(mesh.id);
            out.Write(mesh.texture);
            out.Write<std::int32_t>(mesh.drawOrder);
            out.Write(mesh.opacity);
            const engine::Rect& r = mesh.area;
            // Each row is a position and a texture coordinate. An area at (10, 20), 30 wide and 40
            // high, gives (10, 20), (40, 20), (40, 60) and (10, 60); the second texture coordinate
            // runs against y, from 1 at 20 to 0 at 60.
            const float corners[4][4] = {{r.x, r.y, 0, 1},
                                         {r.x + r.width, r.y, 1, 1},
                                         {r.x + r.width, r.y + r.height, 1, 0},
                                         {r.x, r.y + r.height, 0, 0}};
            out.Write<std::uint32_t>(4);
            for (const auto& corner : corners) {
                for (const float number : corner) out.Write(number);
            }
            out.Write<std::uint32_t>(6);
            // The two triangles share the diagonal from corner 0 to corner 2. The loop variable's
            // type makes each index 16 bits wide.
            for (const std::uint16_t index : {0, 1, 2, 0, 2, 3}) out.Write(index);
            out.Write(static_cast<std::uint32_t>(mesh.bindings.size()));
            for (const Binding& binding : mesh.bindings) {
                out.Write(binding.parameter);
                out.Write(static_cast<std::uint32_t>(binding.keys.size()));
                for (const Key& key : binding.keys) {
                    out.Write(key.value);
                    out.Write(key.opacity);
                    // No count precedes the offsets, so there must be exactly one for each of the
                    // four corners: a short list is filled up with zeros and a long one cut. A
                    // single offset of (5, 0) is written as itself and three zero pairs.
                    for (std::size_t i = 0; i < 4; ++i) {
                        const engine::Vector2 offset = i < key.offsets.size() ? key.offsets[i] : engine::Vector2(0);
                        out.Write(offset.x);
                        out.Write(offset.y);
                    }
                }
            }
        }
        return out.Finish();
    }
};

struct Curve {
    std::string parameter;
    /// Time and value.
    std::vector<std::pair<float, float>> points;
};

struct MotionFile {
    float duration = 1;
    float fadeIn = 0;
    float fadeOut = 0;
    bool loop = false;
    std::vector<Curve> curves;

    engine::Bytes Write() const {
        engine::BinaryWriter out;
        out.Append(engine::AsBytes(std::string_view("TMTN")));
        out.Write<std::uint32_t>(1);
        out.Write(duration);
        out.Write(fadeIn);
        out.Write(fadeOut);
        // A single byte, 1 or 0, between fields of four bytes.
        out.Write<std::uint8_t>(loop ? 1 : 0);
        out.Write(static_cast<std::uint32_t>(curves.size()));
        for (const Curve& curve : curves) {
            out.WriteText(curve.parameter);
            out.Write(static_cast<std::uint32_t>(curve.points.size()));
            // Points are written in the order given, without sorting by time.
            for (const auto& [time, value] : curve.points) {
                out.Write(time);
                out.Write(value);
            }
        }
        return out.Finish();
    }
};

} // namespace tarsk::test::puppet
