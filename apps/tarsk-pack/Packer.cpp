#include "apps/tarsk-pack/Packer.h"

#include "apps/tarsk-pack/AssetChecker.h"
#include "client/bindings/Bindings.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tarsk::pack {

using namespace engine;

namespace {

constexpr std::string_view kConfigFile = "config.cfg";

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

} // namespace

Packer::Packer(const Options& options)
    : game_(options.games), out_(options.out), settings_(game_.MergedSettings(), out_ / "package"),
      package_(out_ / "package", settings_) {
    RegisterBindings();
}

void Packer::Pack() {
    const Bytes resources = PackResources();
    const Output content = PackContent();

    const Path& package = package_.Folder();
    std::filesystem::remove_all(package);
    WriteOutput(package / Package::kSettingsFile, AsBytes(game_.MergedSettings().dump(2) + "\n"));
    if (const auto config = game_.Find(kConfigFile)) WriteOutput(package / kConfigFile, ReadFile(*config));
    WriteOutput(package / Resources::kFileName, resources);
    for (const auto& [path, bytes] : content) WriteOutput(Path(package_.ContentPath()) / path, bytes);
}

Bytes Packer::PackResources() const {
    const Game::Files files = game_.FilesIn("resources");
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
    const Game::Files files = game_.FilesIn("content");
    AssetChecker checker(files);
    Output output;
    Manifest::Dependencies dependencies;
    for (const auto& [key, file] : files) {
        if (IsMovie(key)) {
            output[key] = ReadFile(file.source);
            continue;
        }
        const std::string name = BundleName(key);
        const std::set<std::string>& references = checker.Check(key);
        dependencies[name] = {references.begin(), references.end()};
        output[name] = BundleFile::Write(name, ReadFile(file.source));
    }
    const std::string manifest = Manifest::ToJson(dependencies);
    const BundleFile::Entry entry{std::string(Manifest::kAssetName), AsBytes(manifest)};
    output[std::string(Package::kManifestBundle)] = BundleFile::Write(Package::kManifestBundle, std::span(&entry, 1));
    return output;
}

} // namespace tarsk::pack
