/*
 * Renders the camera by hand when enabled, then passes its target texture through one material
 * blit or a blur at reduced size. OnEnable drives the sequence, and Capture picks the entries for
 * the mode and hands mode 2 to BlurInto.
 */
#include "client/presentation/effects/InitRT.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace tarsk {
namespace {

using engine::Material;
using engine::RenderTexture;

// A short list and an empty entry look the same to the caller: null.
template <class T>
T* Entry(const std::vector<Handle<T>>& list, std::size_t index) {
    return index < list.size() ? list[index].Get() : nullptr;
}

Handle<RenderTexture> Buffer(int width, int height) {
    Handle<RenderTexture> buffer = engine::MakeAsset<RenderTexture>(width, height);
    buffer->SetFilter(engine::Texture::Filter::Bilinear);
    return buffer;
}

} // namespace

void InitRT::OnEnable() {
    auto* camera = Owner().GetComponent<engine::Camera>();
    if (camera) {
        camera->Render();
        if (RenderTexture* picture = camera->targetTexture.Get()) {
            Capture(*picture);
        } else if (enumType >= Copy0 && enumType <= Blur) {
            engine::Log::Error("InitRT on {}: its camera has no target texture", Owner().Name());
        }
    } else {
        engine::Log::Error("InitRT on {}: there is no camera", Owner().Name());
    }
    // The callback may destroy this component, so the handle is checked before the object is
    // touched again.
    const Handle<InitRT> self(this);
    if (onRender) onRender(&Owner());
    if (self) SetEnabled(false);
}

bool InitRT::Capture(RenderTexture& picture) {
    if (enumType != Copy0 && enumType != Copy1 && enumType != Blur) return true;
    const std::size_t destination = enumType == Copy1 ? 1 : 0;
    // The mode is itself the index into `mats`, while modes 0 and 2 share `rts[0]`.
    const std::size_t material = enumType;
    RenderTexture* into = Entry(rts, destination);
    Material* through = Entry(mats, material);
    if (!into || !through) {
        engine::Log::Error("InitRT on {}: mode {} needs rts[{}] and mats[{}]", Owner().Name(), enumType, destination,
                           material);
        return false;
    }
    if (enumType == Blur) {
        BlurInto(picture, *into, *through);
    } else {
        engine::Graphics::Current().Blit(picture, *into, through);
    }
    return true;
}

// Shrinks the picture with pass 0, runs passes 1 and 2 twice between two small buffers, then
// stretches the result onto the destination.
void InitRT::BlurInto(RenderTexture& picture, RenderTexture& destination, Material& blur) const {
    engine::Graphics& graphics = engine::Graphics::Current();
    const float spread = static_cast<float>(blurSize);
    // A 1024x512 picture with a downsample of 2 gives 256x128 buffers; the lower limit of 1 keeps
    // a small picture from shrinking to nothing.
    const int shift = std::clamp(downsample, 0, 16);
    const int width = std::max(picture.Width() >> shift, 1);
    const int height = std::max(picture.Height() >> shift, 1);

    // The spread is in buffer pixels; it stays at half the size whatever the reduction.
    blur.SetVector("_Parameter", {spread * 0.5f, -spread * 0.5f, 0, 0});
    Handle<RenderTexture> a = Buffer(width, height);
    graphics.Blit(picture, *a, &blur, 0);
    for (int i = 0; i < 2; ++i) {
        const float step = static_cast<float>(i);
        // The spread grows by one each round: a blurSize of 5 gives 2.5, then 3.5.
        blur.SetVector("_Parameter", {step + spread * 0.5f, -spread * 0.5f - step, 0, 0});
        Handle<RenderTexture> b = Buffer(width, height);
        graphics.Blit(*a, *b, &blur, 1);
        // Each buffer goes as soon as it has been read, so no more than two exist at once.
        a->DestroyNow();
        a = Buffer(width, height);
        graphics.Blit(*b, *a, &blur, 2);
        b->DestroyNow();
    }
    graphics.Blit(*a, destination);
    a->DestroyNow();
}

} // namespace tarsk
