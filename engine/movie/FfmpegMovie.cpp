// The movie module: FFmpeg behind `MovieSource`. Linking FFmpeg into the program would slow every start-up, so this
// is a module that the movie player loads when the first movie plays.
#include "engine/application/MovieSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarsk::engine {
namespace {

// With both sides within this limit an RGBA picture takes at most 268435456 bytes, which still
// fits an int.
constexpr int kMostSide = 8192;

// Decoding is driven by the caller: `Advance` reads packets until picture and sound reach the
// asked time, writes pictures straight into the caller's buffer and queues sound for `TakeAudio`.
// `Open` has to succeed before anything else is called, as the size and the decoders come from it.
// No lock is taken, so calls on one movie must not overlap.
class FfmpegMovie final : public MovieSource {
public:
    explicit FfmpegMovie(int audioRate) : audioRate_(audioRate) {}

    /// Throws with the reason; what was made by then the destructor frees.
    void Open(const char* path) {
        // Only files and the web: FFmpeg would open any protocol that a name asks for otherwise.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls,crypto", 0);
        // FFmpeg replaces the dictionary with the options it did not use, so it is freed whatever
        // the result, and before `Check` can throw.
        const int opened = avformat_open_input(&format_, path, nullptr, &options);
        av_dict_free(&options);
        Check(opened, "cannot open it");
        Check(avformat_find_stream_info(format_, nullptr), "cannot read its streams");
        videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoStream_ < 0) throw std::runtime_error("it has no picture");
        video_ = OpenDecoder(videoStream_);
        if (video_->width < 1 || video_->height < 1 || video_->width > kMostSide || video_->height > kMostSide) {
            throw std::runtime_error("its picture has no usable size");
        }
        // Passing the picture's stream makes FFmpeg prefer sound that belongs with it. A negative
        // result is no error: the movie then plays without sound and `audio_` stays null.
        audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
        if (audioStream_ >= 0) {
            audio_ = OpenDecoder(audioStream_);
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            // Whatever the file holds, the output is interleaved stereo floats at the caller's
            // rate, the layout `sound_` and `TakeAudio` count on.
            Check(swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_FLT, audioRate_, &audio_->ch_layout,
                                      audio_->sample_fmt, audio_->sample_rate, 0, nullptr),
                  "cannot convert its sound");
            Check(swr_init(resampler_), "cannot convert its sound");
        }
        // Source and target have the same size, so only the pixel format changes.
        scaler_ = sws_getContext(video_->width, video_->height, video_->pix_fmt, video_->width, video_->height,
                                 AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler_) throw std::runtime_error("cannot convert its picture");
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!packet_ || !frame_) throw std::runtime_error("out of memory");
    }

    // Each of these calls accepts a null pointer, so this also cleans up after an `Open` that
    // threw half way.
    ~FfmpegMovie() override {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        sws_freeContext(scaler_);
        swr_free(&resampler_);
        avcodec_free_context(&audio_);
        avcodec_free_context(&video_);
        avformat_close_input(&format_);
    }

    int Width() const override { return video_->width; }
    int Height() const override { return video_->height; }

    // Pictures that are already past are overwritten by later ones. In a silent movie of 0.04
    // second frames, `Advance(0.1)` on a fresh movie decodes those at 0, 0.04 and 0.08 and leaves
    // the last in `rgba`. The result tells whether a picture was decoded.
    bool Advance(double seconds, std::span<std::uint8_t> rgba) override {
        bool changed = false;
        try {
            // The sound runs a little ahead, so that the mixer never waits for the demuxer.
            while (!finished_ && (shownUntil_ <= seconds || (audio_ && audioUntil_ < seconds + 0.2))) {
                if (!ReadOne(seconds, rgba, changed)) break;
            }
        } catch (const std::exception& failure) {
            // An error while reading ends the movie instead of leaving this method; sound queued
            // before it can still be taken.
            failure_ = failure.what();
            finished_ = true;
        }
        return changed;
    }

    std::size_t TakeAudio(std::span<float> stereo) override {
        // Counted in pairs of samples: room for 1024 floats with 600 queued gives 300 frames. The
        // rest of the span is not written, so the caller has to heed the result.
        const std::size_t frames = std::min(stereo.size() / 2, sound_.size() / 2);
        std::copy_n(sound_.begin(), 2 * frames, stereo.begin());
        sound_.erase(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(2 * frames));
        return frames;
    }

    // The end of the file is not enough: the movie lasts until its queued sound has been taken.
    bool Ended() const override { return finished_ && sound_.empty(); }
    // Empty as long as nothing failed. The text belongs to the movie, so the pointer must not
    // outlive it.
    const char* Failure() const override { return failure_.c_str(); }

private:
    // FFmpeg reports errors as negative numbers; zero and above pass.
    static void Check(int result, const char* what) {
        if (result >= 0) return;
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, reason, sizeof reason);
        throw std::runtime_error(std::string(what) + ": " + reason);
    }

    AVCodecContext* OpenDecoder(int stream) {
        const AVCodecParameters* parameters = format_->streams[stream]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (!codec) throw std::runtime_error("there is no decoder for one of its streams");
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (!context) throw std::runtime_error("out of memory");
        if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
            // No member holds the context yet, so the destructor would not free it.
            avcodec_free_context(&context);
            throw std::runtime_error("cannot decode one of its streams");
        }
        return context;
    }

    /// One packet read and decoded; false at the end of the file once the decoders are drained.
    bool ReadOne(double seconds, std::span<std::uint8_t> rgba, bool& changed) {
        const int read = av_read_frame(format_, packet_);
        if (read == AVERROR_EOF) {
            // Decoders hold frames back to put them in order, so the last ones come out only by
            // draining.
            Drain(video_, seconds, rgba, changed);
            if (audio_) Drain(audio_, seconds, rgba, changed);
            finished_ = true;
            return false;
        }
        Check(read, "cannot read it");
        // Packets of other streams, such as subtitles or a second language, get no decoder and are
        // dropped.
        AVCodecContext* decoder = packet_->stream_index == videoStream_   ? video_
                                  : packet_->stream_index == audioStream_ ? audio_
                                                                          : nullptr;
        if (decoder) {
            const int sent = avcodec_send_packet(decoder, packet_);
            if (sent < 0 && sent != AVERROR(EAGAIN)) Check(sent, "it is damaged");
            Receive(decoder, seconds, rgba, changed);
        }
        // The one packet is reused for each read, so its data has to be released first.
        av_packet_unref(packet_);
        return true;
    }

    void Drain(AVCodecContext* decoder, double seconds, std::span<std::uint8_t> rgba, bool& changed) {
        // A null packet tells the decoder that no more input follows, and it then hands out what
        // it still holds.
        avcodec_send_packet(decoder, nullptr);
        Receive(decoder, seconds, rgba, changed);
    }

    void Receive(AVCodecContext* decoder, double /*seconds*/, std::span<std::uint8_t> rgba, bool& changed) {
        // One packet may yield no frame or several. Taking them all leaves the decoder ready for
        // the next packet.
        while (avcodec_receive_frame(decoder, frame_) >= 0) {
            const AVStream* stream = format_->streams[decoder == video_ ? videoStream_ : audioStream_];
            const std::int64_t stamp = frame_->best_effort_timestamp;
            // Stamps count in the stream's time base: 180000 at 1/90000 is 2 seconds.
            const double at = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * av_q2d(stream->time_base);
            if (decoder == video_) {
                Convert(rgba);
                changed = true;
                const double length = frame_->pkt_duration > 0
                                          ? static_cast<double>(frame_->pkt_duration) * av_q2d(stream->time_base)
                                          : 0;
                // The time never runs backwards, and a frame without a length counts as one
                // millisecond.
                shownUntil_ = std::max(shownUntil_, at + std::max(length, 1e-3));
            } else {
                Resample();
                // 1024 samples at 48000 Hz that start at 2 seconds reach to about 2.021.
                audioUntil_ = std::max(audioUntil_, at + static_cast<double>(frame_->nb_samples) /
                                                             std::max(1, decoder->sample_rate));
            }
            av_frame_unref(frame_);
        }
    }

    void Convert(std::span<std::uint8_t> rgba) {
        const int width = video_->width;
        const int height = video_->height;
        if (frame_->width != width || frame_->height != height) return;
        // The cast comes first so that the product is computed in `size_t`; 640 by 360 needs
        // 921600 bytes.
        if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
        // The bottom row first, as the engine's images lie.
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1) * width * 4;
        std::uint8_t* planes[4] = {bottom, nullptr, nullptr, nullptr};
        // The negative stride walks up through the buffer: at 640 by 360 the top row goes to byte
        // 919040 and the last row to byte 0.
        const int strides[4] = {-width * 4, 0, 0, 0};
        sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
    }

    void Resample() {
        // An upper bound that includes samples the resampler still holds, so `made` may be
        // smaller.
        const int most = swr_get_out_samples(resampler_, frame_->nb_samples);
        if (most <= 0) return;
        buffer_.resize(static_cast<std::size_t>(most) * 2);
        auto* out = reinterpret_cast<std::uint8_t*>(buffer_.data());
        const int made = swr_convert(resampler_, &out, most, const_cast<const std::uint8_t**>(frame_->extended_data),
                                     frame_->nb_samples);
        // `made` counts samples per channel, hence two floats for each.
        if (made > 0) sound_.insert(sound_.end(), buffer_.begin(), buffer_.begin() + 2 * made);
    }

    const int audioRate_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    SwrContext* resampler_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    // Seconds of the movie that decoded pictures cover. It starts at 0, so `Advance(0)` already
    // reads the first picture.
    double shownUntil_ = 0;
    // How far sound has been decoded, not how far it was taken.
    double audioUntil_ = 0;
    bool finished_ = false;
    std::string failure_;
    // Kept between calls so that its memory is reused.
    std::vector<float> buffer_;
    // Left and right in turn, added and removed in whole pairs.
    std::deque<float> sound_;
};

} // namespace
} // namespace tarsk::engine

// The C linkage keeps the name unmangled, so the function can be looked up in the loaded module.
// The caller owns the movie it gets; on null, `error` holds the reason.
extern "C" __attribute__((visibility("default"))) tarsk::engine::MovieSource*
tarsk_open_movie(const char* path, int audioRate, char* error, std::size_t errorSize) {
    // Failures come back as the reason; the library's own lines would only clutter the log.
    av_log_set_level(AV_LOG_QUIET);
    try {
        auto movie = std::make_unique<tarsk::engine::FfmpegMovie>(audioRate);
        movie->Open(path);
        return movie.release();
    } catch (const std::exception& failure) {
        if (errorSize > 0) {
            std::strncpy(error, failure.what(), errorSize - 1);
            // `strncpy` leaves a text that is too long without an end: a size of 8 keeps 7
            // characters and this zero.
            error[errorSize - 1] = '\0';
        }
        return nullptr;
    }
}
