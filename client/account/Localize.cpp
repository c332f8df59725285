/*
 * Finds the text of a key in tables read from one JSON resource. Texts holds both the tables and
 * the chosen culture, and the methods of Localize reach it through Texts::Current, so they all
 * share one state. Text settles the language anew at each call, then tries it from the most exact
 * table to the default.
 */
#include "client/account/Localize.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/device/Activity.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

/// The resource read once, on the first lookup, for as long as the application runs.
struct Texts : Shared<Texts> {
    Texts() {
        const auto* asset = engine::Resources::Current().LoadAs<engine::TextAsset>("Localize");
        // Without the resource the tables stay empty, and each lookup gives none instead of
        // failing.
        if (!asset) {
            engine::Log::Error("the text table \"Localize\" is missing");
            return;
        }
        const engine::Json document = engine::ParseJson(asset->Text());
        for (const auto& [language, table] : document.items()) {
            for (const auto& [key, text] : table.items()) {
                // A value that is not a string is left out, so its key falls through to the next
                // table like a missing one.
                if (text.is_string()) tables[language][key] = text.get<std::string>();
            }
        }
    }

    std::optional<std::string> culture;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;
};

std::optional<std::string> Find(const Texts& texts, std::string_view language, std::string_view key) {
    const auto table = texts.tables.find(language);
    if (table == texts.tables.end()) return std::nullopt;
    const auto text = table->second.find(key);
    return text == table->second.end() ? std::nullopt : std::optional(text->second);
}

} // namespace

const std::optional<std::string>& Localize::Culture() {
    return Texts::Current().culture;
}

void Localize::SetCulture(std::optional<std::string> culture) {
    Texts::Current().culture = std::move(culture);
}

std::optional<std::string> Localize::Text(std::string_view key) {
    const Texts& texts = Texts::Current();
    std::string language = texts.culture.value_or("");
    // A culture that is set but empty does not ask the device: it leads straight to the default
    // table.
    if (!texts.culture) {
        if (engine::Activity* device = engine::Activity::TryCurrent()) language = device->InterfaceLanguage();
    }
    if (!language.empty()) {
        if (auto text = Find(texts, language, key)) return text;
        // Cuts at the first separator: "zh-CN" and "zh_CN" both give "zh". With no separator the
        // whole name stays and the same table is searched again, to no effect.
        const std::string plain = language.substr(0, language.find_first_of("-_"));
        if (auto text = Find(texts, plain, key)) return text;
    }
    return Find(texts, "default", key);
}

} // namespace tarsk
