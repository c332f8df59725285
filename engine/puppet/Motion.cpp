/*
 * Reads motions from bytes and blends their curves into a model. `Load` makes sure that each curve
 * has a point and runs forward in time, which `Apply` relies on. `Apply` keeps no state: the
 * caller gives the time and the weight, and must call the model's `Update` afterwards for the
 * meshes to follow.
 */
#include "engine/puppet/Motion.h"

#include "engine/puppet/FileReading.h"
#include "engine/puppet/Model.h"

#include <algorithm>

namespace tarsk::puppet {

using namespace engine;

namespace {

constexpr std::string_view kMagic = "TMTN";
constexpr std::uint32_t kVersion = 1;

} // namespace

std::shared_ptr<const Motion> Motion::Load(ByteView bytes) {
    auto motion = std::make_shared<Motion>();
    try {
        BinaryReader reader(bytes);
        ReadHeader(reader, kMagic, kVersion);
        motion->duration_ = ReadFinite(reader);
        motion->fadeIn_ = ReadFinite(reader);
        motion->fadeOut_ = ReadFinite(reader);
        motion->loop_ = reader.Read<std::uint8_t>() != 0;
        if (motion->duration_ < 0 || motion->fadeIn_ < 0 || motion->fadeOut_ < 0) {
            throw Error("it lasts or fades for less than no time");
        }
        motion->curves_.resize(ReadCount(reader, 8));
        for (Curve& curve : motion->curves_) {
            curve.parameter = reader.ReadText();
            curve.points.resize(ReadCount(reader, 8));
            if (curve.points.empty()) throw Error("the curve of {} has no points", curve.parameter);
            // The braces fix the order of the two reads: time, then value.
            for (Point& point : curve.points) point = {ReadFinite(reader), ReadFinite(reader)};
            if (!std::ranges::is_sorted(curve.points, {}, &Point::time)) {
                throw Error("the curve of {} goes back in time", curve.parameter);
            }
        }
        if (!reader.Rest().empty()) throw Error("{} bytes follow its end", reader.Rest().size());
    } catch (const Error& failure) {
        throw Error("the motion is damaged: {}", failure.what());
    }
    return motion;
}

void Motion::Apply(Model& model, float time, float weight) const {
    for (const Curve& curve : curves_) {
        const int parameter = model.FindParameter(curve.parameter);
        // A curve for a parameter that the model lacks is skipped, so the other curves still play.
        if (parameter < 0) continue;
        // Before the first point and after the last, the end value holds. Between points (0, 0)
        // and (2, 10), time 0.5 gives 2.5. The span cannot be 0, as `before` is at or before
        // `time` and `after` is later.
        const auto after = std::ranges::upper_bound(curve.points, time, {}, &Point::time);
        float value = 0;
        if (after == curve.points.begin()) {
            value = after->value;
        } else if (after == curve.points.end()) {
            value = curve.points.back().value;
        } else {
            const Point& before = *(after - 1);
            const float span = after->time - before.time;
            value = before.value + (after->value - before.value) * ((time - before.time) / span);
        }
        const float current = model.GetParameter(parameter);
        // Blends from what the parameter holds now, so motions applied in turn build on each
        // other. From 4 toward 2.5 at weight 0.5 gives 3.25.
        model.SetParameter(parameter, current + (value - current) * weight);
    }
}

} // namespace tarsk::puppet
