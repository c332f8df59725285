#include "client/content/LocalizationManager.h"

#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/TextAsset.h"

namespace tarsk {
namespace {

struct Table : Shared<Table> {
    TextTable::Texts texts;
    Handle<LocalizationManager> instance;
};

/// The text of a bundle that holds one text asset named like its file.
std::optional<std::string> ReadAssetText(std::string_view bundlePath) {
    const std::string file = BundleUtils::RealPath(bundlePath);
    engine::Bundle* bundle = nullptr;
    try {
        bundle = &engine::Bundle::Open(file);
    } catch (const Error&) {
        Debugger::LogError("ReadAssetText Error: {}", file);
        return std::nullopt;
    }
    std::optional<std::string> text;
    try {
        if (auto* asset = bundle->LoadAs<engine::TextAsset>(engine::LastComponent(file))) text = asset->Text();
    } catch (const Error& failure) {
        Debugger::LogError("{}", failure.what());
    }
    bundle->Unload(true);
    return text;
}

} // namespace

LocalizationManager& LocalizationManager::Instance() {
    Handle<LocalizationManager>& instance = Table::Current().instance;
    if (!instance) {
        SceneObject& object = SceneObject::Create("LocalizationManager");
        object.KeepAcrossScenes();
        instance = &object.AddComponent<LocalizationManager>();
    }
    return *instance;
}

void LocalizationManager::Awake() {
    Table::Current().instance = this;
}

void LocalizationManager::praseLocalizeFile() {
    TextTable::Texts& texts = Table::Current().texts;
    texts.clear();
    const std::optional<std::string> text = ReadAssetText(TextTable::kFileName);
    if (!text) return;
    try {
        TextTable::Read(*text, texts);
    } catch (const Error& failure) {
        throw Error("{}, {}", TextTable::kFileName, failure.what());
    }
}

std::string LocalizationManager::getValueByKey(std::string_view key) const {
    const TextTable::Texts& texts = Table::Current().texts;
    const auto found = texts.find(key);
    return found == texts.end() ? std::string(key) : found->second;
}

} // namespace tarsk
