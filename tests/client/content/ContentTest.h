#pragma once

#include "client/bindings/Bindings.h"
#include "client/content/BundleManager.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {

/// The key texts of the enciphered families, as a game's settings hold them.
inline constexpr std::string_view kKeySettings = R"({"keys": {
    "card": "c4rdk3yc4rdk3yc4rdk3yc4rdk3yc4rd", "script": "scr1ptk3yscr1ptk3yscr1ptk3yscr1p",
    "nameMask": 90, "derivation": "a key-derivation text of forty-three bytes."}})";

/// A package whose content a test writes bundle by bundle, and the managers on the object "GameManager".
class ContentTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterBindings();
        folder.Write("package/settings.json", kKeySettings);
        Start();
    }

    engine::Path ContentFolder() const { return engine::Application::Current().StreamingAssetsPath(); }

    /// A bundle of that path whose main asset holds `content`, or a text that names the bundle.
    void WriteBundle(const std::string& path, std::optional<std::string> content = std::nullopt) {
        const std::string text = content ? *content : "text of " + path;
        engine::ReplaceFile(ContentFolder() / path, engine::BundleFile::Write(path, engine::AsBytes(text)));
    }

    void WriteManifest(const engine::Manifest::Dependencies& dependencies) {
        const std::string json = engine::Manifest::ToJson(dependencies);
        const engine::BundleFile::Entry entry{std::string(engine::Manifest::kAssetName), engine::AsBytes(json)};
        engine::ReplaceFile(ContentFolder() / engine::Package::kManifestBundle,
                            engine::BundleFile::Write(engine::Package::kManifestBundle, std::span(&entry, 1)));
    }

    /// Writes a text bundle for each name that has none yet, then the manifest, and sets up the bundle manager.
    void Content(const engine::Manifest::Dependencies& dependencies) {
        for (const auto& [name, direct] : dependencies) {
            if (!std::filesystem::exists(ContentFolder() / name)) WriteBundle(name);
        }
        WriteManifest(dependencies);
        manager = &Boot().AddComponent<BundleManager>();
        manager->Init();
    }

    engine::SceneObject& Boot() {
        if (!boot) boot = &engine::SceneObject::Create("GameManager");
        return *boot;
    }

    static std::string TextOf(engine::Asset* asset) {
        auto* text = dynamic_cast<engine::TextAsset*>(asset);
        return text ? text->Text() : "(none)";
    }

    std::vector<std::string> TakeWarnings() {
        std::vector<std::string> warnings;
        for (std::size_t& i = warningsSeen_; i < Logged().size(); ++i) {
            if (engine::Contains(Logged()[i], " warning ")) warnings.push_back(Logged()[i]);
        }
        return warnings;
    }

    engine::Handle<engine::SceneObject> boot;
    BundleManager* manager = nullptr;

private:
    std::size_t warningsSeen_ = 0;
};

} // namespace tarsk::test
