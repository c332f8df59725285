/*
 * Finds the objects that a reference may stand for, and reads colours from text or numbers.
 */
#include "engine/scene/Codec.h"

#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

#include <charconv>

namespace tarsk::engine {

std::vector<Object*> CandidatesFor(const Source& reference) {
    std::vector<Object*> candidates{&reference.AsObject()};
    // Part may return null, so the list can hold a null, which the dynamic_casts here and in the
    // caller pass over. If the part is a SceneObject, its components follow as well.
    if (auto* asset = dynamic_cast<Asset*>(candidates.back())) candidates.push_back(asset->Part({}));
    if (const auto* object = dynamic_cast<SceneObject*>(candidates.back())) {
        candidates.insert(candidates.end(), object->Components().begin(), object->Components().end());
    }
    return candidates;
}

Color Codec<Color>::Load(const Source& source) {
    if (!source.IsText()) {
        const std::vector<float> channels = source.AsNumbers(3, 4);
        return {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1};
    }
    // "#ff8000" becomes "#ff8000ff", which is opaque: red 1, green 128/255, blue 0. The end
    // pointer must lie behind all eight digits, so "#12g456" fails.
    const std::string text = source.AsText().size() == 7 ? source.AsText() + "ff" : source.AsText();
    std::uint32_t bits = 0;
    if (text.size() != 9 || text[0] != '#' || std::from_chars(&text[1], &text[9], bits, 16).ptr != &text[9]) {
        source.Fail("expected a colour such as \"#ff8000\"");
    }
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

} // namespace tarsk::engine
