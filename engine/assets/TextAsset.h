#pragma once

#include "engine/base/Bytes.h"
#include "engine/scene/Asset.h"

namespace tarsk::engine {

/// A file's content as it is: a script, a list, a table.
class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes content) : content_(std::move(content)) {}

    const Bytes& Content() const { return content_; }
    /// Without a byte-order mark.
    std::string Text() const {
        const std::string_view text = AsText(content_);
        return std::string(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
    }

    static void Describe(auto& type) {
        type.Class("Engine.TextAsset", Extends<Asset>);
        type.Property("bytes", &TextAsset::Content);
        type.Property("text", &TextAsset::Text);
    }

private:
    Bytes content_;
};

} // namespace tarsk::engine
