/*
 * Measures what animating a puppet character costs, against drawing the same character still. The
 * model, its motion and a WAV tone are built in memory, and `Frames` loads them into a headless
 * application of 512 by 512 pixels. `Character` ties them together: when animated, its `Draw` sets
 * the model's parameters and updates it before drawing, otherwise it just draws. Time and heap
 * allocations are taken per frame, after two frames of warm-up.
 */
#include "bench/Allocations.h"
#include "bench/Benchmarks.h"
#include "bench/Scratch.h"
#include "engine/application/Application.h"
#include "engine/application/MoviePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/puppet/Model.h"
#include "engine/puppet/MotionManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "tests/support/engine/PuppetFiles.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <glm/ext/matrix_transform.hpp>
#include <link.h>

#include <cmath>
#include <cstring>

namespace tarsk::bench {
namespace {

using namespace engine;
namespace files = test::puppet;

constexpr int kMeshes = 48;

/// A part of many small meshes, each moved by two parameters, and a motion that swings both for ever.
Bytes ModelFile() {
    files::ModelFile file{
        .width = 512, .height = 512, .parameters = {{"PARAM_ANGLE_X", -30, 30, 0}, {"PARAM_MOUTH_OPEN_Y"}}};
    for (int i = 0; i < kMeshes; ++i) {
        // Eight meshes to a row, so 48 make six rows. Mesh 47 lands at x = 7 * 60 = 420 and y = 5
        // * 80 = 400, and with its 50 by 70 area it ends at 470, inside the 512 canvas.
        const auto x = static_cast<float>(i % 8) * 60;
        const auto y = static_cast<float>(i / 8) * 80; // NOLINT(bugprone-integer-division): whole rows.
        file.meshes.push_back(
            {.id = "mesh" + std::to_string(i),
             .area = {x, y, 50, 70},
             .drawOrder = i % 5,
             .bindings = {
                 {0, {{-30, 1, {{-5, 0}, {-5, 0}, {-5, 0}, {-5, 0}}}, {30, 1, {{5, 0}, {5, 0}, {5, 0}, {5, 0}}}}},
                 {1, {{0, 1, {}}, {1, 0.5f, {{0, 0}, {0, 0}, {0, 9}, {0, 9}}}}}}});
    }
    return file.Write();
}

// The one curve swings `PARAM_ANGLE_X` from -30 to 30 and back in two seconds, ending on its
// starting value so that the loop does not jump. The mouth has no curve here; `Character::Draw`
// sets it from the voice.
Bytes MotionFile() {
    return files::MotionFile{
        .duration = 2, .fadeIn = 0.3f, .loop = true, .curves = {{"PARAM_ANGLE_X", {{0, -30}, {1, 30}, {2, -30}}}}}
        .Write();
}

/// A second of a tone as a 16-bit WAV file, for the voice that the mouth follows.
std::string ToneFile() {
    constexpr int kRate = 22050;
    std::string samples;
    for (int i = 0; i < kRate; ++i) {
        // At 22050 samples a second, 441 Hz has a period of exactly 50 samples, so the second
        // holds whole periods and loops without a break.
        const auto value = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 441 * i / kRate));
        samples.append(reinterpret_cast<const char*>(&value), 2);
    }
    // Copies the low bytes of the value as they lie in memory, which gives WAV's byte order on a
    // little-endian host.
    const auto number = [](std::uint32_t value, int size) {
        return std::string(reinterpret_cast<const char*>(&value), size);
    };
    // The RIFF size leaves out its own eight leading bytes: 36 bytes of remaining header plus
    // 44100 of samples gives 44136.
    return "RIFF" + number(36 + samples.size(), 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(1, 2) +
           number(kRate, 4) + number(kRate * 2, 4) + number(2, 2) + number(16, 2) + "data" + number(samples.size(), 4) +
           samples;
}

/// What the character display does in each camera pass: the motion, the mouth from the voice, then the draw.
class Character final : public Drawable {
public:
    Character(puppet::Model& model, puppet::MotionManager& motions, AudioSource& voice, bool animated)
        : model_(model), motions_(motions), voice_(voice), animated_(animated) {
        // Maps the model's (x, y), with y running down, to (x - 256, 256 - y), so the canvas is
        // centred on the origin and fills the view of the camera made in `Frames`.
        model_.SetMatrix(glm::scale(glm::translate(Matrix4(1), Vector3(-256, 256, 0)), Vector3(1, -1, 1)));
        SetShown(true);
    }
    ~Character() { SetShown(false); }
    Order DrawOrder() const override { return {}; }
    void Draw() override {
        if (animated_) {
            // Both parameters are set before `Update`, so that the deformation drawn below belongs
            // to this frame. The mouth opens by five times the mean absolute value of 256 samples:
            // a mean of 0.1 gives 0.5.
            motions_.Apply(model_);
            voice_.GetOutputData(samples_, 0);
            float sum = 0;
            for (const float sample : samples_) sum += std::abs(sample);
            model_.SetParameter("PARAM_MOUTH_OPEN_Y", 5 * sum / static_cast<float>(samples_.size()));
            model_.Update();
        }
        model_.Draw();
    }

private:
    puppet::Model& model_;
    puppet::MotionManager& motions_;
    AudioSource& voice_;
    const bool animated_;
    std::array<float, 256> samples_{};
};

/// Counts the loaded libraries whose file name has the text.
int LoadedLibraries(const char* text) {
    struct Search {
        const char* text;
        int count;
    } search{text, 0};
    // The callback is passed as a C function pointer, so the lambda cannot capture and gets
    // `search` through the data pointer. Returning 0 keeps the iteration going to the last
    // library.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& what = *static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, what.text)) ++what.count;
            return 0;
        },
        &search);
    return search.count;
}

void Frames(benchmark::State& state, bool animated) {
    // Declared before the application, so the folder is removed after the application has shut
    // down.
    const Scratch scratch;
    Application application({.package = scratch.Root() / "package",
                             .data = scratch.Root() / "data",
                             .width = 512,
                             .height = 512,
                             .headless = true,
                             .fixedStep = true,
                             .printLog = false});
    SceneObject& eye = SceneObject::Create("camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().orthographicSize = 256;

    const std::unique_ptr<puppet::Model> model = puppet::Model::Load(ModelFile());
    puppet::MotionManager motions;
    motions.Start(puppet::Motion::Load(MotionFile()), 1);
    const Handle<AudioClip> clip = MakeAsset<AudioClip>(AudioClip::Check(AsBytes(std::string_view(ToneFile()))));
    auto& voice = SceneObject::Create("voice").AddComponent<AudioSource>();
    voice.SetClip(clip.Get());
    voice.SetLoop(true);
    voice.Play();
    // Holds references to the model, the motions and the voice, so it is declared after them and
    // destroyed before them.
    const Character character(*model, motions, voice, animated);
    // The first frames compile the shader and make the meshes.
    application.Step();
    application.Step();
    glFinish();
    state.counters["movie_libraries"] = LoadedLibraries("libavformat") + (MoviePlayer::IsModuleLoaded() ? 1 : 0);

    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        application.Step();
        // Read before `glFinish`, so the count covers the step alone, while the measured time also
        // includes waiting for the frame's drawing to complete.
        allocated += Allocations() - before;
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kMeshes);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

} // namespace

void RegisterPuppet() {
    // The same character still, with no motion, mouth or deformation, is what the animation costs against.
    benchmark::RegisterBenchmark("Puppet/baseline", [](benchmark::State& state) {
        Frames(state, false);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Puppet/animated", [](benchmark::State& state) {
        Frames(state, true);
    })->Unit(benchmark::kMicrosecond);
}

} // namespace tarsk::bench
