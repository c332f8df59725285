/*
 * Keeps one key-to-text table in shared state, next to the handle of the current instance, and
 * answers lookups from it once `praseLocalizeFile` has filled it.
 */
#include "client/content/LocalizationManager.h"

#include "client/core/FileUtils.h"

namespace tarsk {
namespace {

struct Table : Shared<Table> {
    TextTable::Texts texts;
    Handle<LocalizationManager> instance;
};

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
    // A repeated read needs the empty table: `TextTable::Read` throws for a key that is already
    // there.
    texts.clear();
    const std::optional<std::string> text = FileUtils::ReadAssetText(std::string(TextTable::kFileName));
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
