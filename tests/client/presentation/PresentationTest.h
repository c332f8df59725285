#pragma once

#include "client/content/BundleUtils.h"
#include "client/content/ResManager.h"
#include "client/presentation/MusicManager.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Text.h"
#include "tests/client/content/ContentTest.h"
#include "tests/support/engine/PuppetFiles.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace tarsk::test {

/// Content put by virtual path, then the boot object with the bundle manager, the resource facade and the audio
/// manager over it, and a camera that makes one world unit a pixel with the origin in the middle of the screen.
class PresentationTest : public ContentTest {
protected:
    /// Under the bundle path that the facade makes of the virtual path and tag.
    void Put(const std::string& virtualPath, const std::string& content,
             const std::optional<std::string>& tag = std::nullopt) {
        const std::string path = engine::Lower(BundleUtils::ResPath(virtualPath, tag));
        WriteBundle(path, content);
        bundles_[path] = {};
    }
    void Put(const std::string& virtualPath, const Bytes& content, const std::optional<std::string>& tag = {}) {
        Put(virtualPath, std::string(engine::AsText(content)), tag);
    }

    /// A mono tone of 441 Hz, as a WAV file.
    std::string Tone(double seconds, float strength) {
        constexpr int kRate = 22050;
        const auto frames = static_cast<std::int64_t>(seconds * kRate);
        std::vector<float> samples;
        for (std::int64_t frame = 0; frame < frames; ++frame) {
            samples.push_back(strength * static_cast<float>(std::sin(2 * std::numbers::pi * 441 * frame / kRate)));
        }
        const engine::Path path = folder / "tone.wav";
        SF_INFO info{.samplerate = kRate, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        sf_writef_float(file, samples.data(), frames);
        sf_close(file);
        return engine::ReadTextFile(path);
    }

    /// Boots over what was put.
    void Boot() {
        WriteBundle("common/shaders/shaderlist.txt.bytes", "{}");
        bundles_["common/shaders/shaderlist.txt.bytes"] = {};
        Content(bundles_);
        resources = &ContentTest::Boot().AddComponent<ResManager>();
        resources->InitShaders();
        musicSource = &ContentTest::Boot().AddComponent<engine::AudioSource>();
        music = &ContentTest::Boot().AddComponent<MusicManager>();
        music->Init();
        Make(R"({"position": [0, 0, -10], "components": [
                   {"type": "Camera", "orthographicSize": 100, "backgroundColor": "#0000ff"}]})");
    }

    /// Steps until the loads under way have ended.
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return !AnyLoading(); }));
    }

    /// The strength of the mixer's left channel over the latest `seconds`, as the peak of a sine.
    static double Strength(double seconds) {
        std::vector<float> mixed(2 * static_cast<std::size_t>(seconds * engine::Mixer::kRate));
        engine::Mixer::Current().LatestOutput(mixed);
        double sum = 0;
        for (std::size_t i = 0; i < mixed.size(); i += 2) sum += mixed[i] * mixed[i];
        return std::sqrt(2 * sum / (static_cast<double>(mixed.size()) / 2));
    }

    std::vector<std::string> Errors() {
        std::vector<std::string> errors = TakeErrors();
        for (std::string& line : errors) line = line.substr(line.find(" error ") + 7);
        return errors;
    }

    ResManager* resources = nullptr;
    MusicManager* music = nullptr;
    engine::AudioSource* musicSource = nullptr;

private:
    bool AnyLoading() const {
        for (const auto& [path, dependencies] : bundles_) {
            if (manager->isLoading(path)) return true;
        }
        return false;
    }

    engine::Manifest::Dependencies bundles_;
};

} // namespace tarsk::test
