/*
 * Packs small bundles in memory, opens them from bytes or from files, and checks what loading
 * gives back or which error it throws. Damage to the container is refused on opening, while a
 * malformed asset fails only when it is loaded. Synchronous, asynchronous and prepared loading
 * must agree on the result and on the wording of a failure. Asynchronous requests need a step of
 * the engine before they are done. Later tests follow references from one open bundle to another
 * and restart the engine to read its built-in resources.
 */
#include "engine/assets/AssetTypes.h"
#include "engine/base/Workers.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/engine/EngineTest.h"

#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

using Entries = std::vector<std::pair<std::string, std::string>>;

// The bundle's name is written into the bytes, so it survives whatever file name or source they
// are later opened under. Entries keep their order.
Bytes Pack(std::string_view bundleName, const Entries& entries) {
    std::vector<BundleFile::Entry> list;
    for (const auto& [name, content] : entries) list.push_back({name, AsBytes(content)});
    return BundleFile::Write(bundleName, list);
}

/// Where the decoding of a ".probe" file ran.
std::atomic<std::thread::id> probeDecodedOn;

class ProbeAsset final : public Asset {
public:
    explicit ProbeAsset(std::string text) : text(std::move(text)) {}
    std::string text;
    static void Describe(auto& type) { type.Class("Tests.ProbeAsset", Extends<Asset>); }
};

class Bundles : public EngineTest {
protected:
    Bundles() {
        // Loading has two parts: the function given here decodes the bytes to a text and notes its
        // thread, then the asset is made from that text.
        AssetKind::Register(".probe", AssetKind::FromDecoded<ProbeAsset>([](ByteView content) {
                                // This runs on a worker during an asynchronous load while the test
                                // thread reads the variable, which is why the variable is atomic.
                                probeDecodedOn = std::this_thread::get_id();
                                return ToText(content);
                            }));
    }

    Bundle& Open(const Entries& entries, std::string_view name = "things") {
        // The second argument names the source for error messages, as there is no path for bytes
        // in memory.
        return Bundle::Open(Pack(name, entries), "memory");
    }

    /// The message of the `Error` that `work` throws.
    static std::string FailureOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& failure) {
            return failure.what();
        }
        return "no failure";
    }
};

TEST_F(Bundles, OpenFromAFileAndFromMemoryAlikeAndFindAssetsWithoutRegardToCase) {
    const Bytes bytes = Pack("Texts/Greeting", {{"Hello.txt", "hello"}, {"lines.csv", "a,b"}});
    const Path file = folder.Write("greeting.bundle", AsText(bytes));
    // The list is built before the first round, so both bundles are open at once under the same
    // name. Each must answer from its own content.
    for (Bundle* bundle : {&Bundle::Open(file), &Bundle::Open(bytes, "memory")}) {
        // The name is given back in lower case, while the names of the assets keep their spelling.
        EXPECT_EQ(bundle->Name(), "texts/greeting");
        EXPECT_THAT(bundle->AssetNames(), ElementsAre("Hello.txt", "lines.csv"));
        ASSERT_NE(bundle->LoadAs<TextAsset>("hello.TXT"), nullptr);
        EXPECT_EQ(bundle->LoadAs<TextAsset>("HELLO")->Text(), "hello");
        EXPECT_EQ(bundle->Load("hello"), bundle->Load("Hello.txt")) << "made once";
        EXPECT_EQ(bundle->Load("missing.txt"), nullptr);
        bundle->Unload(true);
    }
}

TEST_F(Bundles, ATruncatedAlteredOrForeignFileIsRefusedWithItsNameAndTheReason) {
    const Bytes good = Pack("things", {{"a.txt", "some text"}});
    const auto failure = [&](Bytes bytes) {
        return FailureOf([&] { Bundle::Open(folder.Write("damaged.bundle", AsText(bytes))); });
    };
    Bytes altered = good;
    altered[altered.size() - 2] ^= 0x20;
    Bytes foreign = good;
    // This breaks the signature at the very start, so the file is not taken for a bundle at all,
    // whatever its checksum.
    foreign[1] = 'X';
    const std::string name = (folder / "damaged.bundle").string();
    EXPECT_THAT(failure(Bytes(good.begin(), good.end() - 3)), AllOf(HasSubstr(name), HasSubstr("cut short")));
    EXPECT_THAT(failure(altered), AllOf(HasSubstr(name), HasSubstr("checksum does not match")));
    EXPECT_THAT(failure(foreign), AllOf(HasSubstr(name), HasSubstr("not a bundle")));
    EXPECT_THAT(failure({}), AllOf(HasSubstr(name), HasSubstr("not a bundle")));
    // Without a file, the message names the source that the caller passed in.
    EXPECT_THAT(FailureOf([] { Bundle::Open(Bytes(3, 'T'), "download of things"); }),
                AllOf(HasSubstr("download of things"), HasSubstr("not a bundle")));

    // Every shorter file and every single altered byte is caught.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_THROW(Bundle::Open(Bytes(good.begin(), good.begin() + size), "memory"), Error) << size;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // These are the lowest and the highest bit, each flipped in a fresh copy so that there is
        // one wrong bit at a time.
        for (const std::uint8_t flip : {0x01, 0x80}) {
            Bytes changed = good;
            changed[at] ^= flip;
            EXPECT_THROW(Bundle::Open(changed, "memory"), Error) << at;
        }
    }
}

TEST_F(Bundles, AFileLargerThanTheCheckedWindowIsCheckedWholeAndReadsBackIntact) {
    // Bytes that differ from page to page, so that a page read back from the wrong place would show.
    std::string large(3 << 20, '\0');
    // Byte 0 is 0, while byte 4096, the first of the next page of that size, is 7919 modulo 256 =
    // 239.
    for (std::size_t at = 0; at < large.size(); ++at) large[at] = static_cast<char>((at * 7919) >> 12);
    const Bytes good = Pack("things", {{"a.txt", "first"}, {"large.bin", large}, {"z.txt", "last"}});
    const Path file = folder.Write("large.bundle", AsText(good));
    Bundle& bundle = Bundle::Open(file);
    // The small assets on either side are read as well, which shows that the offsets around the
    // large one are right.
    EXPECT_EQ(bundle.LoadAs<TextAsset>("large.bin")->Text(), large);
    EXPECT_EQ(bundle.LoadAs<TextAsset>("z")->Text(), "last");
    EXPECT_EQ(bundle.LoadAs<TextAsset>("a")->Text(), "first");

    // Both places lie far behind the start of the file, so a check of its beginning alone would
    // miss them.
    for (const std::size_t at : {good.size() / 2, good.size() - 6}) {
        Bytes altered = good;
        altered[at] ^= 0x04;
        EXPECT_THAT(FailureOf([&] { Bundle::Open(folder.Write("altered.bundle", AsText(altered))); }),
                    HasSubstr("checksum does not match"))
            << at;
    }
}

TEST_F(Bundles, PaddingAtTheEndIsTolerated) {
    Bytes padded = Pack("things", {{"a.txt", "some text"}});
    // The zeros are added after the bundle was written, so neither its recorded length nor its
    // checksum knows of them.
    padded.resize(padded.size() + 4096, 0);
    EXPECT_EQ(Bundle::Open(padded, "memory").LoadAs<TextAsset>("a")->Text(), "some text");
}

TEST_F(Bundles, EachKindOfAssetLoadsFromItsExtension) {
    // The material names its shader as file, "#" and shader name, since one file may hold several
    // shaders, and its texture by the plain asset name.
    Bundle& bundle = Open({
        {"red.png", SolidPng(3, 2, kRed)},
        {"look.shader", "#shader \"Tests/Look\"\n#fragment\nvoid main() { o_color = vec4(1.0); }"},
        {"look.mat", R"({"shader": "look.shader#Tests/Look", "textures": {"_MainTex": "red.png"},
                         "colors": {"_Color": "#00ff00"}})"},
        {"thing.prefab", R"({"name": "thing", "children": [{"name": "inner"}]})"},
        {"notes.txt", "\xEF\xBB\xBFnotes"},
    });
    auto* texture = bundle.LoadAs<Texture>("red.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    // Column 2 and row 1 are the last ones in a picture of 3 by 2.
    EXPECT_THAT(texture->Read().At(2, 1), Looks(kRed));

    auto* material = bundle.LoadAs<Material>("look.mat");
    ASSERT_NE(material, nullptr);
    // The same pointer is expected: a reference from the material leads to the texture that is
    // already loaded and makes no second one.
    EXPECT_EQ(material->MainTexture(), texture);
    EXPECT_THAT(material->GetColor("_Color"), Looks(kGreen));
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_EQ(material->GetShader()->Name(), "Tests/Look");
    EXPECT_EQ(material->GetShader(), bundle.LoadAs<ShaderSet>("look.shader")->Find("Tests/Look"));

    auto* prefab = bundle.LoadAs<Template>("thing");
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(prefab->Instantiate().Child("inner"), nullptr);
    // The byte order mark in front of the text is dropped.
    EXPECT_EQ(bundle.LoadAs<TextAsset>("notes")->Text(), "notes");
    EXPECT_EQ(bundle.LoadAll().size(), 5u);
}

TEST_F(Bundles, AMalformedAssetIsReportedWithItsNameAndTheReasonInEachKindOfLoad) {
    // In a PNG the width is stored at byte 16 and the height at byte 20, four bytes each with the
    // highest first. "huge.png" overwrites both, and "wide.png" only the width, with 0x2328 =
    // 9000. Their lengths are given explicitly because a string made from a literal alone would
    // end at its first zero byte. "cut.png" keeps 40 bytes, so its 33 bytes of signature and
    // header are whole and the picture data is not.
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"bad.prefab", R"({"name": "x", "components": [{"type": "NoSuchType"}]})", "NoSuchType"},
        {"cut.prefab", R"({"name": "x", "children": [)", "parse error"},
        {"field.prefab", R"({"name": 3})", "expected a text"},
        {"self.prefab", R"({"components": [{"type": "SpriteRenderer", "sprite": "self.prefab"}]})", "refers to itself"},
        {"noise.png", "not an image at all", "neither a PNG nor a JPEG"},
        {"cut.png", SolidPng(4, 4, kRed).substr(0, 40), "damaged"},
        {"huge.png", SolidPng(1, 1, kRed).replace(16, 8, std::string("\x7f\xff\xff\xff\x7f\xff\xff\xff", 8)),
         "damaged"},
        {"wide.png", SolidPng(1, 1, kRed).replace(16, 4, std::string("\x00\x00\x23\x28", 4)),
         "cannot be 9000 by 1 pixels"},
        {"bad.mat", R"({"shader": "missing.shader"})", "missing.shader"},
        {"bad.shader", "#fragment\nvoid main() {}", "no #shader line"},
    };
    for (const auto& [name, content, reason] : cases) {
        Bundle& bundle = Open({{name, content}}, "broken");
        // The message of the plain load is the measure for the other two ways. It names the asset
        // and the bundle but cannot name the source, as the last round reads from a file and must
        // give the same text.
        const std::string sync = FailureOf([&] { bundle.Load(name); });
        EXPECT_THAT(sync, AllOf(HasSubstr(name), HasSubstr("broken"), HasSubstr(reason))) << name;
        bundle.Unload(true);

        Bundle& again = Open({{name, content}}, "broken");
        const Bundle::Request request = again.LoadAsync(name);
        Step();
        ASSERT_TRUE(request.IsDone());
        // The failure does not escape from `Step`; the request keeps it and throws it when the
        // result is asked for.
        EXPECT_EQ(FailureOf([&] { request.Result(); }), sync) << name;
        again.Unload(true);

        // Decoded before it was opened, as the built-in resources are: the failure waits for the load.
        const Path file = folder.Write("broken.bundle", AsText(Pack("broken", {{name, content}})));
        Bundle& early = Bundle::Open(Bundle::Prepare(file));
        EXPECT_EQ(FailureOf([&] { early.Load(name); }), sync) << name;
        early.Unload(true);
    }
}

TEST_F(Bundles, LoadAsyncDecodesOnAWorkerAndIsDoneInTheNextFrame) {
    Bundle& bundle = Open({{"slow.probe", "decoded"}});
    // The variable is set to this thread first, so that the check below fails if no decoding took
    // place. A default thread id would differ from this one and pass unnoticed.
    probeDecodedOn = std::this_thread::get_id();
    const Bundle::Request request = bundle.LoadAsync("slow");
    // Even if the worker is quick, the request is not done before the next frame, so callers see a
    // steady order.
    EXPECT_FALSE(request.IsDone());
    Step();
    ASSERT_TRUE(request.IsDone());
    auto* asset = dynamic_cast<ProbeAsset*>(request.Result());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->text, "decoded");
    EXPECT_NE(probeDecodedOn.load(), std::this_thread::get_id());
    // A plain load afterwards finds the finished asset and does not decode it again.
    EXPECT_EQ(bundle.Load("slow.probe"), asset);

    const Bundle::Request missing = bundle.LoadAsync("none");
    Step();
    EXPECT_TRUE(missing.IsDone());
    // A missing asset is no error here: the request is done and its result is null, as with a
    // plain load.
    EXPECT_EQ(missing.Result(), nullptr);
}

TEST_F(Bundles, ARequestOfAnUnloadedBundleGivesNothing) {
    Bundle& bundle = Open({{"slow.probe", "decoded"}});
    const Bundle::Request request = bundle.LoadAsync("slow");
    bundle.Unload(true);
    Step();
    // The request must still finish, or code waiting for it would wait for ever.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), nullptr);
}

TEST_F(Bundles, AReferenceReachesTheMainAssetOfAnOpenBundleThatTheManifestNames) {
    // The manifest is an asset in a bundle of its own, and maps each bundle name to the bundles it
    // needs directly.
    Bundle& manifestBundle = Open({{std::string(Manifest::kAssetName),
                                    Manifest::ToJson({{"art/red.png", {}}, {"ui/shop.prefab", {"art/red.png"}}})}},
                                  Package::kManifestBundle);
    auto* manifest = manifestBundle.LoadAs<Manifest>(Manifest::kAssetName);
    ASSERT_NE(manifest, nullptr);
    EXPECT_THAT(manifest->BundleNames(), ElementsAre("art/red.png", "ui/shop.prefab"));
    EXPECT_THAT(manifest->DirectDependencies("ui/shop.prefab"), ElementsAre("art/red.png"));
    // An unknown bundle gives an empty list and no error.
    EXPECT_THAT(manifest->DirectDependencies("unknown"), IsEmpty());

    const std::string shop =
        R"({"name": "shop", "components": [{"type": "SpriteRenderer", "sprite": "art/red.sprite"}]})";
    // The prefab's bundle opens without trouble; the unresolved reference only shows when the
    // prefab is loaded.
    Bundle& withoutItsDependency = Open({{"shop.prefab", shop}}, "ui/shop.prefab");
    EXPECT_THAT(FailureOf([&] { withoutItsDependency.Load("shop"); }),
                AllOf(HasSubstr("shop.prefab"), HasSubstr("there is no asset \"art/red.sprite\"")));
    withoutItsDependency.Unload(true);

    Open({{"red.png", SolidPng(2, 2, kRed)}}, "art/red.png");
    // The references form a chain across three bundles: the prefab names the sprite, and the
    // sprite names the texture. Each is reached by the name of its bundle, which differs from the
    // asset's name inside it, "red.sprite" or "red.png".
    Open({{"red.sprite", R"({"texture": "art/red.png"})"}}, "art/red.sprite");
    auto* prefab = Open({{"shop.prefab", shop}}, "ui/shop.prefab").LoadAs<Template>("shop");
    ASSERT_NE(prefab, nullptr);
    const auto* sprite = prefab->Instantiate().GetComponent<SpriteRenderer>()->sprite.Get();
    ASSERT_NE(sprite, nullptr);
    // The width of 2 is that of the picture in the last bundle, so the whole chain was followed.
    EXPECT_EQ(sprite->texture->Width(), 2);
}

TEST_F(Bundles, TheBuiltInResourcesComeFromThePackage) {
    // The resources are read while the engine starts, so the file has to be in place before
    // `Start`.
    Quit();
    std::filesystem::create_directories(options.package);
    ReplaceFile(options.package / Resources::kFileName,
                Pack("resources", {{"Prefabs/Menu.prefab", R"({"name": "menu"})"}, {"Localize.txt", "k,v"}}));
    Start();
    EXPECT_EQ(Resources::Current().LoadAs<TextAsset>("Localize")->Text(), "k,v");
    // As in other bundles, case and extension may be left out, while the folder is part of the
    // name.
    ASSERT_NE(Resources::Current().LoadAs<Template>("prefabs/menu"), nullptr);
    EXPECT_EQ(Resources::Current().Load("Prefabs/Missing"), nullptr);

    Quit();
    // The signature is complete, so this counts as a bundle, but one that ends too early. The
    // start itself fails, and not the first load.
    ReplaceFile(options.package / Resources::kFileName, "TARSKBND\x01");
    EXPECT_THAT(FailureOf([&] { Start(); }), AllOf(HasSubstr(Resources::kFileName), HasSubstr("cut short")));
}

} // namespace
} // namespace tarsk::test
