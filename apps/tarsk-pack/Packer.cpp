#include "apps/tarsk-pack/Packer.h"

#include "apps/tarsk-pack/AssetChecker.h"
#include "apps/tarsk-pack/ServerFiles.h"
#include "apps/tarsk-pack/SystemFonts.h"
#include "client/bindings/Bindings.h"
#include "client/content/BundleUtils.h"
#include "client/content/EncipheredBundle.h"
#include "client/content/ResManager.h"
#include "client/content/TextTable.h"
#include "client/content/update/ContentCheck.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Resources.h"
#include "engine/base/Text.h"
#include "engine/render/ShaderText.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tarsk::pack {

using namespace engine;

namespace {

constexpr std::string_view kConfigFile = "config.cfg";
constexpr std::string_view kDownloadList = "downloadlist.txt";
constexpr std::string_view kRecord = "updatedfiles.txt";
constexpr std::string_view kPackName = "android.zip";
/// The version mark of a file: enough of its digest that a change shows.
constexpr std::size_t kMarkLength = 16;

/// Not `ReplaceFile`: a build can be repeated, and flushing thousands of files would be most of its time.
void WriteOutput(const Path& path, ByteView content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!(file << AsText(content) << std::flush)) throw Error("cannot write {}", path.string());
}

/// The player reads a movie from its file.
bool IsMovie(std::string_view path) {
    return path.ends_with(".mp4") || path.ends_with(".webm") || path.ends_with(".mov") || path.ends_with(".ogv");
}

std::string BundleName(const std::string& lowerCasePath) {
    return lowerCasePath.ends_with(".lua") ? lowerCasePath + ".bytes" : lowerCasePath;
}

/// Enciphers the bundles of the two families with the very calls that the client deciphers them with.
class Encipherer {
public:
    explicit Encipherer(const Settings& settings) : keys_(EncipheredBundle::Keys::FromSettings(settings)) {}

    Bytes Seal(const Game::File& file, const std::string& bundleName, Bytes bundle) {
        const EncipheredBundle::Family family = EncipheredBundle::FamilyOf(bundleName);
        if (family == EncipheredBundle::Family::None) return bundle;
        const std::string& keyText = keys_.Of(family);
        const char* setting = family == EncipheredBundle::Family::Script ? "keys.script" : "keys.card";
        if (keyText.empty()) {
            throw Error("{}: its bundle is enciphered, and {} has no setting \"{}\"", file.source.string(),
                        Package::kSettingsFile, setting);
        }
        Bytes& key = material_[family];
        if (key.empty()) {
            PlatformPlugin::Init();
            key = PlatformPlugin::GetDllVersion(AsBytes(keyText));
        }
        const Bytes enciphered = PlatformPlugin::BlowfishEncrypt(key, bundle, PlatformPlugin::BlowfishMode::CBC);
        return EncipheredBundle::Join(enciphered, LastComponent(bundleName), keys_.nameMask);
    }

private:
    EncipheredBundle::Keys keys_;
    std::map<EncipheredBundle::Family, Bytes> material_;
};

/// The text table is read line by line at boot, so a bad line is refused here, where it can be mended.
void CheckTextTable(const Game::File& file) {
    TextTable::Texts texts;
    try {
        TextTable::Read(ReadTextFile(file.source), texts);
    } catch (const Error& failure) {
        throw Error("{}: {}", file.source.string(), failure.what());
    }
}

/// The virtual path by which the client finds a shader file's bundle: the bundle name, or what is left of it
/// without the device folder.
std::string ShaderBundlePath(const Game::File& file, const std::string& bundleName) {
    const std::size_t slash = file.path.find('/');
    for (const std::string& candidate :
         {file.path, slash == std::string::npos ? file.path : file.path.substr(slash + 1)}) {
        if (Lower(BundleUtils::ResPath(candidate)) == bundleName) return candidate;
    }
    throw Error("{}: a shader file lies under common/ or the device folder, where the shader list can name it",
                file.source.string());
}

/// Each shader's name and where it lies, as the client's `ResManager` reads it.
void ListShaders(const Game::File& file, const std::string& bundleName, std::map<std::string, std::string>& list) {
    const std::string where = ShaderBundlePath(file, bundleName);
    ShaderText text;
    try {
        text = ShaderText::Parse(ReadTextFile(file.source));
    } catch (const Error& failure) {
        throw Error("{}: {}", file.source.string(), failure.what());
    }
    for (const ShaderText::Variant& variant : text.variants) {
        const auto [entry, added] = list.emplace(variant.name, variant.name + "," + where);
        if (!added)
            throw Error("{}: the shader \"{}\" is also in {}", file.source.string(), variant.name, entry->second);
    }
}

/// The fonts that the settings name ("fonts": {"common/Fonts/ui.ttc": "Noto Sans CJK SC"}) join the content under
/// their paths, from the files that the system has of those families. A path under "resources/" joins the built-in
/// resources instead, for screens that show text before any content is there.
void AddSystemFonts(const Json& settings, Game::Files& files, bool resources) {
    constexpr std::string_view kResources = "resources/";
    const auto fonts = settings.find("fonts");
    if (fonts == settings.end()) return;
    if (!fonts->is_object()) throw Error("{}: \"fonts\" is no object", Package::kSettingsFile);
    for (const auto& [listed, family] : fonts->items()) {
        if (Lower(listed).starts_with(kResources) != resources) continue;
        const std::string path = resources ? listed.substr(kResources.size()) : listed;
        if (!family.is_string()) throw Error("{}: the font {} names no family", Package::kSettingsFile, listed);
        const std::string key = Lower(path);
        if (files.contains(key))
            throw Error("{}: the font {} is also a file of the game", Package::kSettingsFile, listed);
        try {
            files[key] = {path, SystemFonts::Find(family.get<std::string>())};
        } catch (const Error& failure) {
            throw Error("{}: the font {}: {}", Package::kSettingsFile, listed, failure.what());
        }
    }
}

} // namespace

Packer::Packer(const Options& options)
    : game_(options.games), out_(options.out), signingKey_(options.signingKey),
      settings_(game_.MergedSettings(), out_ / "package"), package_(out_ / "package", settings_) {
    RegisterBindings();
}

void Packer::Pack() {
    const Bytes resources = PackResources();
    Output content = PackContent();
    const Output downloads = PackDownloads();
    const ServerFiles server(signingKey_);

    // Every file of the content is listed by its digest; the list is signed, and both travel as bundles.
    Json sizes = Json::object();
    for (const auto& [path, bytes] : downloads) sizes[path] = bytes.size();
    content[std::string(kDownloadList)] = BundleFile::Write(kDownloadList, AsBytes(sizes.dump(1, '\t') + "\n"));
    Json list = Json::object();
    for (const auto& [path, bytes] : content) {
        const std::string digest = ContentCheck::Digest(bytes);
        list[path] = Json::array({digest.substr(0, kMarkLength), bytes.size(), "sha256:" + digest});
    }
    const std::string listText = list.dump(1, '\t') + "\n";
    content["filelist"] = BundleFile::Write("filelist", AsBytes(listText));
    content["filesign"] = BundleFile::Write("filesign", AsBytes(server.Sign(listText)));

    Json settings = game_.MergedSettings();
    if (server.Signs()) settings["content"]["publicKey"] = server.PublicKey();

    const Path& package = package_.Folder();
    std::filesystem::remove_all(package);
    WriteOutput(package / Package::kSettingsFile, AsBytes(settings.dump(2) + "\n"));
    if (const auto config = game_.Find(kConfigFile)) WriteOutput(package / kConfigFile, ReadFile(*config));
    WriteOutput(package / Resources::kFileName, resources);
    for (const auto& [path, bytes] : content) WriteOutput(Path(package_.ContentPath()) / path, bytes);

    Json record = Json::object();
    record["filesign"] = "1";
    record["filelist"] = "1";
    for (const auto& [path, entry] : list.items()) record[path] = entry;
    Output pack = content;
    pack[std::string(kRecord)] = ToBytes(record.dump() + "\n");
    WriteServer(content, downloads);
    WriteOutput(out_ / "server" / "pack" / kPackName, ServerFiles::Zip(pack));
}

void Packer::WriteServer(const Output& content, const Output& downloads) const {
    const Path server = out_ / "server";
    std::filesystem::remove_all(server);
    for (const auto& [path, bytes] : content) WriteOutput(server / "update" / path, bytes);
    for (const auto& [path, bytes] : downloads) WriteOutput(server / "download" / path, bytes);
}

Packer::Output Packer::PackDownloads() const {
    Output output;
    for (const auto& [key, file] : game_.FilesIn("download")) {
        // A downloaded file is checked by its size alone, which is no defence for code.
        if (key.ends_with(".lua")) {
            throw Error("{}: a script cannot be an on-demand download, whose files have no digests",
                        file.source.string());
        }
        output[key] = IsMovie(key) ? ReadFile(file.source) : BundleFile::Write(key, ReadFile(file.source));
    }
    return output;
}

Bytes Packer::PackResources() const {
    Game::Files files = game_.FilesIn("resources");
    AddSystemFonts(game_.MergedSettings(), files, true);
    AssetChecker checker(files);
    std::vector<Bytes> contents;
    std::vector<BundleFile::Entry> entries;
    for (const auto& [key, file] : files) {
        checker.Check(key);
        entries.push_back({file.path, contents.emplace_back(ReadFile(file.source))});
    }
    return BundleFile::Write(Resources::kFileName, entries);
}

Packer::Output Packer::PackContent() const {
    Game::Files files = game_.FilesIn("content");
    AddSystemFonts(game_.MergedSettings(), files, false);
    AssetChecker checker(files);
    Output output;
    Manifest::Dependencies dependencies;
    std::map<std::string, std::string> shaders;
    Encipherer encipherer(settings_);
    const std::string shaderList = Lower(ResManager::kShaderList);
    for (const auto& [key, file] : files) {
        if (IsMovie(key)) {
            output[key] = ReadFile(file.source);
            continue;
        }
        const std::string name = BundleName(key);
        if (name == shaderList) throw Error("{}: the shader list is made from the shader files", file.source.string());
        if (name == TextTable::kFileName) CheckTextTable(file);
        if (name.ends_with(".shader")) ListShaders(file, name, shaders);
        const std::set<std::string>& references = checker.Check(key);
        dependencies[name] = {references.begin(), references.end()};
        output[name] = encipherer.Seal(file, name, BundleFile::Write(name, ReadFile(file.source)));
    }
    dependencies[shaderList] = {};
    output[shaderList] = BundleFile::Write(shaderList, AsBytes(Json(shaders).dump(2) + "\n"));
    const std::string manifest = Manifest::ToJson(dependencies);
    const BundleFile::Entry entry{std::string(Manifest::kAssetName), AsBytes(manifest)};
    output[std::string(Package::kManifestBundle)] = BundleFile::Write(Package::kManifestBundle, std::span(&entry, 1));
    return output;
}

} // namespace tarsk::pack
