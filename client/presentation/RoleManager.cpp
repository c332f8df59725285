/*
 * Builds and swaps the head and body of a displayed character and drives what moves on them. A
 * role change stops the motions, replaces the parts whose role or costume differs, then loads the
 * idle list of the new role. After that the Invoke methods act as separate steps: one picks and
 * applies the motion, the others write single parameters for mouth, cheeks and ornament. One
 * motion manager and one pause flag serve all registered models. The recorded paths mirror the
 * references taken from the resource manager, so loading and unloading must keep both in step.
 */
#include "client/presentation/RoleManager.h"

#include "client/content/ResManager.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/presentation/MusicManager.h"
#include "client/presentation/RoleDefine.h"
#include "client/presentation/RoleModel.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

#include <cmath>
#include <numbers>

namespace tarsk {
namespace {

// These numbers are at once the part index of a model, the `modelType` of the loaders and the slot
// in `lastMocPath` and `lastTexPaths`, so they must stay 0 and 1.
constexpr int kHead = 0;
constexpr int kBody = 1;

// Empty pieces are dropped: "a,,b" gives two names and "," gives none, which is why callers test
// the result for being empty.
std::vector<std::string> Names(std::string_view list) {
    std::vector<std::string> names = engine::Split(list, ',');
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

// Turns "f1_link_02" into "Mtn/f1_link_02.mtn.bytes". The idle lists hold complete paths and do
// not pass through here.
std::string MotionPath(std::string_view name) {
    return "Mtn/" + std::string(name) + ".mtn.bytes";
}

/// The wave of both the blush and the ornament: one period in three seconds of the kit's clock.
double Wave() {
    // Runs between -1 and 1: 1 at 750 ms into a period, -1 at 2250 ms. The phase comes from the
    // clock alone, not from when an effect was switched on.
    return std::sin(2 * std::numbers::pi * puppet::MotionManager::Milliseconds() / 3000);
}

} // namespace

std::vector<RoleModel*> RoleManager::Models() const {
    std::vector<RoleModel*> present;
    for (const Handle<RoleModel>& model : models) {
        if (RoleModel* item = model.Get()) present.push_back(item);
    }
    return present;
}

// Skips models that no longer exist, so the result need not be the one at index 0.
RoleModel* RoleManager::FirstModel() const {
    for (const Handle<RoleModel>& model : models) {
        if (RoleModel* item = model.Get()) return item;
    }
    return nullptr;
}

// Gives null in two cases: an index out of range, which is logged, and a model that no longer
// exists, which is not. Callers have to test for null either way.
RoleModel* RoleManager::ModelAt(int index, std::string_view operation) const {
    const auto count = static_cast<int>(models.size());
    if (index < 0 || index >= count) {
        Debugger::LogError("{} index out of bounds: {}/{}", operation, index, count);
        return nullptr;
    }
    return models[static_cast<std::size_t>(index)].Get();
}

void RoleManager::AddRolePanel(Transform* trans) {
    if (!trans) {
        Debugger::LogError("AddRolePanel is null!");
        return;
    }
    // Removing before appending keeps each object in the list once and also sweeps out dead
    // handles. With [A, B], adding A gives [B, A], so indexes can shift, and `ChangeRole` takes
    // the object at index 0.
    std::erase_if(modelObjs, [&](const Handle<Transform>& held) { return held.Get() == trans || !held; });
    modelObjs.emplace_back(trans);
}

void RoleManager::AddModel(RoleModel* item) {
    if (!item) return;
    std::erase_if(models, [&](const Handle<RoleModel>& held) { return held.Get() == item || !held; });
    models.emplace_back(item);
}

void RoleManager::RemoveModel(RoleModel* item) {
    if (!item) return;
    // The object is dropped even when the model itself was never registered; the motions are
    // stopped only for a registered one.
    std::erase_if(modelObjs, [&](const Handle<Transform>& held) { return held.Get() == &item->GetTransform(); });
    const auto found = std::ranges::find_if(models, [&](const Handle<RoleModel>& held) { return held.Get() == item; });
    if (found == models.end()) return;
    // The motion manager is shared, so this ends the motion on the remaining models too. It leaves
    // `models` alone, which keeps `found` valid for the erase.
    StopAllMotions();
    models.erase(found);
}

void RoleManager::RemoveModel(int idx) {
    if (idx >= 0 && idx < static_cast<int>(models.size())) RemoveModel(models[static_cast<std::size_t>(idx)].Get());
}

void RoleManager::Clear() {
    StopAllMotions();
    modelObjs.clear();
    models.clear();
    UnloadTex(kHead);
    UnloadTex(kBody);
    if (ResManager* resources = ioo::resManager()) {
        // A path stands here once for each time it was loaded, so duplicates are intended: each
        // entry gives back one reference.
        for (const std::string& path : loadedMtnPaths) resources->UnLoadAsset(path);
    }
    loadedMtnPaths.clear();
    UnloadModel(kHead);
    UnloadModel(kBody);
}

std::unique_ptr<puppet::Model> RoleManager::CreateModelWithPath(std::string_view mocPath, std::string_view texPath,
                                                                const std::string& strTypeId, int modelType) {
    std::unique_ptr<puppet::Model> model =
        LoadModel(engine::Format(mocPath, strTypeId), RoleDefine::kResTag, modelType);
    if (!model) return nullptr;
    // With the pattern "Tex/m1_head_{0}.{1}/" and type id "3", a head gives "Tex/m1_head_3.512/".
    const std::string folder = engine::Format(texPath, strTypeId, modelType == kHead ? "512" : "1024");
    ResManager* resources = ioo::resManager();
    std::vector<std::string> textures;
    // Textures are numbered without gaps from texture_00.png, and the first missing number ends
    // the search: with 00, 01 and 03 present, only 00 and 01 are loaded.
    for (std::size_t n = 0; resources; ++n) {
        const std::string path = folder + engine::Format("texture_{0:D2}.png", static_cast<int>(n));
        if (!resources->ResExist(path)) break;
        LoadTexture(*model, path, n);
        textures.push_back(path);
    }
    // The old textures go only after the new ones are loaded, so a texture that both costumes use
    // keeps a reference throughout. The record must be replaced after this call, which empties it.
    UnloadTex(modelType);
    lastTexPaths[static_cast<std::size_t>(modelType == kHead ? kHead : kBody)] = std::move(textures);
    return model;
}

std::unique_ptr<puppet::Model> RoleManager::LoadModel(const std::string& path, std::string_view resTag, int modelType) {
    ResManager* resources = ioo::resManager();
    const std::optional<Bytes> bytes = resources ? resources->LoadBytes(path, std::string(resTag)) : std::nullopt;
    if (!bytes) {
        Debugger::LogError("file is null>>{}", path);
        return nullptr;
    }
    std::unique_ptr<puppet::Model> model;
    // A decoding failure is logged but does not return early: the file has been read, so its path
    // must still be recorded below for a later unload. The result is then null.
    try {
        model = puppet::Model::Load(*bytes);
    } catch (const Error& failure) {
        Debugger::LogError("LoadModel Exception:{} path:{} resTag:{} bytes:{}", failure.what(), path, resTag,
                           bytes->size());
    }
    UnloadModel(modelType);
    lastMocPath[static_cast<std::size_t>(modelType == kHead ? kHead : kBody)] = path;
    return model;
}

// Needs a resource manager, as it is dereferenced untested; `CreateModelWithPath` calls this only
// from a loop that runs with one.
void RoleManager::LoadTexture(puppet::Model& model, const std::string& path, std::size_t index) {
    ResManager& resources = *ioo::resManager();
    engine::Texture* texture = resources.LoadTexture(path);
    resources.UnloadAssetBundle(path);
    if (texture) model.SetTexture(index, texture);
}

void RoleManager::UnloadTex(int modelType) {
    std::vector<std::string>& paths = lastTexPaths[static_cast<std::size_t>(modelType == kHead ? kHead : kBody)];
    if (ResManager* resources = ioo::resManager()) {
        for (const std::string& path : paths) resources->UnLoadAsset(path);
    }
    paths.clear();
}

void RoleManager::UnloadModel(int modelType) {
    std::optional<std::string>& path = lastMocPath[static_cast<std::size_t>(modelType == kHead ? kHead : kBody)];
    if (path && !path->empty()) {
        if (ResManager* resources = ioo::resManager()) resources->UnLoadAsset(*path);
    }
    // Resetting the record makes a second call do nothing, so the reference is not given back
    // twice.
    path.reset();
}

void RoleManager::ChangeRole(int idxRoleTag, const std::optional<std::string>& strTypeID) {
    // Declared outside the try block so that the handler can log it.
    const std::string ids = strTypeID.value_or("");
    try {
        if (ids.empty()) {
            Debugger::LogError("ChangeRole strTypeID null  idxRoleTag:{}", idxRoleTag);
            return;
        }
        const std::vector<std::string> types = Names(ids);
        if (types.empty()) {
            Debugger::LogError("ChangeRole strTypeID invalid  idxRoleTag:{}, strTypeID:{}", idxRoleTag, ids);
            return;
        }
        if (idxRoleTag < 0 || idxRoleTag >= RoleDefine::kRoleCount) {
            throw Error("there is no role {}", idxRoleTag);
        }
        StopAllMotions();
        // `StartDefaultMotions` loads a list only when this one is empty, so without the clear the
        // new role would keep the old role's idle motion.
        m_motionDefault.clear();

        // "3,5" means head 3 and body 5, while "5" means body 5 with the head hidden. Names after
        // the second are ignored.
        const bool both = types.size() >= 2;
        const std::string& body = both ? types[1] : types[0];
        if (RoleModel* model = models.empty() ? nullptr : models[0].Get()) {
            // The same type id names different files for different roles, so a new role rebuilds
            // the given parts without comparing ids. `ChangeRolePartByIndex` then stores the new
            // role index.
            if (idxRoleTag != m_nCurRoleTag) {
                if (both) ChangeRolePartByIndex(0, kHead, idxRoleTag, types[0]);
                ChangeRolePartByIndex(0, kBody, idxRoleTag, body);
                model->SetHeadVisible(both);
                model->SetBodyVisible(true);
            } else if (both) {
                if (types[0] != m_sCurHeadType) {
                    ChangeRolePartByIndex(0, kHead, idxRoleTag, types[0]);
                    model->SetHeadVisible(true);
                }
                if (body != m_sCurBodyType) {
                    ChangeRolePartByIndex(0, kBody, idxRoleTag, body);
                    model->SetBodyVisible(true);
                }
            } else if (body != m_sCurBodyType) {
                ChangeRolePartByIndex(0, kBody, idxRoleTag, body);
                model->SetHeadVisible(false);
                model->SetBodyVisible(true);
            }
        } else if (Transform* object = modelObjs.empty() ? nullptr : modelObjs[0].Get()) {
            RoleModel* created = object->Owner().GetComponent<RoleModel>();
            if (!created) throw Error("the role object {} has no role model", object->Owner().Name());
            created->Init(idxRoleTag, body, both ? std::optional(types[0]) : std::nullopt);
            // A set-up happens once in a model's life, so one that failed leaves nothing registered.
            RoleModel* first = FirstModel();
            if (!first) throw Error("the role object {} has no model set up", object->Owner().Name());
            first->SetHeadVisible(both);
            first->SetBodyVisible(true);
        } else {
            Debugger::LogError("no model object!");
            return;
        }
        // Undoes the pause that `StopAllMotions` may have set; while it is set,
        // `InvokeMotionDisplay` does nothing.
        m_Pause = false;
        StartDefaultMotions();
    } catch (const std::exception& failure) {
        Debugger::LogError("ChangeRole Exception:{} idxRoleTag:{} strTypeID:{}", failure.what(), idxRoleTag, ids);
    }
}

void RoleManager::ChangeRolePartByIndex(int idxModel, int idxParts, int idxRoleTag, const std::string& idxTypeID) {
    RoleModel* model = ModelAt(idxModel, "ChangeRolePartByIndex");
    if (!model) return;
    if (idxRoleTag < 0 || idxRoleTag >= RoleDefine::kRoleCount) {
        Debugger::LogError("ChangeRolePartByIndex role out of bounds: {}", idxRoleTag);
        return;
    }
    m_nCurRoleTag = idxRoleTag;
    const auto role = static_cast<std::size_t>(idxRoleTag);
    // Any part index other than 1 is treated as the head.
    const bool body = idxParts == kBody;
    // The old part is taken off the model first, because building the new one gives back the files
    // that the old one was made from.
    model->SetPart(body ? kBody : kHead, nullptr);
    std::unique_ptr<puppet::Model> part =
        body ? CreateModelWithPath(RoleDefine::ROLE_MODEL_PATH_BODY_STACK[role],
                                   RoleDefine::ROLE_TEXTURE_PATH_BODY_STACK[role], idxTypeID, kBody)
             : CreateModelWithPath(RoleDefine::ROLE_MODEL_PATH_HEAD_STACK[role],
                                   RoleDefine::ROLE_TEXTURE_PATH_HEAD_STACK[role], idxTypeID, kHead);
    // Throwing instead of returning makes `ChangeRole` skip the visibility changes and the idle
    // motion that would follow.
    if (!part)
        throw Error("the {} of role {} in costume {} cannot be built", body ? "body" : "head", idxRoleTag, idxTypeID);
    model->SetPart(body ? kBody : kHead, std::move(part));
    (body ? m_sCurBodyType : m_sCurHeadType) = idxTypeID;
}

void RoleManager::SetModelVisible(int index, bool isVisible) {
    if (RoleModel* model = ModelAt(index, "SetModelVisible")) model->SetVisible(isVisible);
}

bool RoleManager::GetModelVisible(int index) const {
    const RoleModel* model = ModelAt(index, "GetModelVisible");
    return model && model->IsVisible();
}

void RoleManager::SetRoleVisible(bool isVisible) {
    for (RoleModel* model : Models()) model->SetVisible(isVisible);
}

bool RoleManager::GetRoleVisible() const {
    return std::ranges::any_of(Models(), &RoleModel::IsVisible);
}

void RoleManager::DebugInfo() {
    Debugger::Log("debug message");
}

std::shared_ptr<const puppet::Motion> RoleManager::LoadMotion(const std::string& path,
                                                              const std::optional<std::string>& tag) {
    // A missing motion is skipped, without a reference to give back.
    ResManager* resources = ioo::resManager();
    // The device folder is the only tag that motions are read with, so the plain look-up finds them.
    if (!resources || !resources->ResExist(path)) return nullptr;
    const std::optional<Bytes> bytes = resources->LoadBytes(path, tag);
    // Recorded before the content is decoded, so that `Clear` also gives back a file that turns
    // out to be damaged.
    loadedMtnPaths.push_back(path);
    if (!bytes) return nullptr;
    try {
        return puppet::Motion::Load(*bytes);
    } catch (const Error& failure) {
        Debugger::LogError("the motion {} is damaged: {}", path, failure.what());
        return nullptr;
    }
}

int RoleManager::StartMotionQueue(const std::string& strFileName) {
    if (strFileName == "-1" || strFileName == "0") return 0;
    std::vector<std::string> names = Names(strFileName);
    if (names.empty()) return -1;
    // Stops the manager directly, since `StopAllMotions` would also set the pause flag and the new
    // queue would then not start. A pause that is already set stays, and the queue waits for it to
    // end.
    motionMgr.StopAll();
    m_StartMotionQueue = false;
    m_arrMotionsName = std::move(names);
    // Names and motions are parallel lists. A motion that cannot be loaded leaves a null in its
    // slot, so later names still match their motions.
    m_arrMotions.assign(m_arrMotionsName.size(), nullptr);
    for (std::size_t i = 0; i < m_arrMotionsName.size(); ++i) {
        m_arrMotions[i] = LoadMotion(MotionPath(m_arrMotionsName[i]), std::nullopt);
    }
    m_nMotionTag = 0;
    m_StartMotionQueue = true;
    return 1;
}

void RoleManager::StopAllMotions() {
    // With nothing playing, the queue and the pause flag are left as they are.
    if (motionMgr.IsFinished()) return;
    motionMgr.StopAll();
    m_nMotionTag = 0;
    m_StartMotionQueue = false;
    m_Pause = true;
}

void RoleManager::StartDefaultMotions() {
    // Only the first loaded motion is played, although the whole list is loaded. A call that finds
    // the list empty just fills it; the next call starts the motion.
    if (!m_motionDefault.empty()) {
        motionMgr.Reserve(RoleDefine::PRIORITY_IDLE);
        motionMgr.Start(m_motionDefault.front(), RoleDefine::PRIORITY_IDLE);
        return;
    }
    for (const std::string_view path : RoleDefine::ROLE_MOTION_DEFAULT_LIST(m_nCurRoleTag)) {
        // A missing idle motion is skipped.
        if (auto motion = LoadMotion(std::string(path), std::string(RoleDefine::kResTag))) {
            m_motionDefault.push_back(std::move(motion));
        }
    }
}

void RoleManager::InvokeMotionDisplay(int nIdx) {
    if (m_Pause || models.empty()) return;
    RoleModel* model = ModelAt(nIdx, "InvokeMotionDisplay");
    if (!model) return;
    // A new motion is chosen only once the last has ended, in the order queue, closed eyes, idle.
    // For a queue "a,b" the first step starts a and moves the tag to 1; when a ends, b starts, the
    // tag returns to 0 and the queue is switched off.
    if (motionMgr.IsFinished()) {
        if (m_StartMotionQueue && m_nMotionTag < m_arrMotions.size()) {
            motionMgr.SetReserved(RoleDefine::PRIORITY_FORCE);
            motionMgr.Start(m_arrMotions[m_nMotionTag], RoleDefine::PRIORITY_FORCE);
            m_strCurMotionName = m_arrMotionsName[m_nMotionTag];
            if (m_nMotionTag + 1 < m_arrMotions.size()) {
                ++m_nMotionTag;
            } else {
                m_StartMotionQueue = false;
                m_nMotionTag = 0;
                if (m_strCurMotionName == RoleDefine::MOTION_EYE_NORMAL_TO_CLOSED) m_eyeClosed = true;
            }
        } else if (m_eyeClosed) {
            // This only queues the motion, and the next step starts it. As `m_eyeClosed` stays
            // set, it is queued again each time it ends, until `SetEyeClosed` clears the flag.
            StartMotionQueue(std::string(RoleDefine::MOTION_EYE_CLOSED));
        } else {
            StartDefaultMotions();
        }
    }
    // Runs on every step, not just when a motion starts. Both parts take their pose from the same
    // manager, which keeps head and body together.
    for (const int part : {kHead, kBody}) {
        if (puppet::Model* kit = model->ModelPart(part)) motionMgr.Apply(*kit);
    }
}

void RoleManager::InvokeMouthOpenByAudio(engine::AudioSource* ado) {
    if (!ado || !ado->IsPlaying()) return;
    RoleModel* model = FirstModel();
    puppet::Model* head = model ? model->ModelHead() : nullptr;
    if (!head) return;
    ado->GetOutputData(samples_, 0);
    float sum = 0;
    for (const float sample : samples_) sum += std::abs(sample);
    // The level is the mean absolute value of the 256 samples of channel 0.
    const float level = sum / static_cast<float>(samples_.size());
    const float last = m_lastVolume;
    float smoothed = level;
    if (m_smooth) {
        // Small changes are damped most: from 0.2 to 0.1 gives 0.17. The second test is reached
        // only for changes of at least 0.3, so it separates falls from rises: 0.8 to 0.2 gives
        // 0.5, and 0.1 to 0.6 gives 0.45.
        if (std::abs(last - level) < 0.3f) {
            smoothed = 0.3f * level + 0.7f * last;
        } else if (last - level > 0.2f) {
            smoothed = 0.5f * level + 0.5f * last;
        } else {
            smoothed = 0.7f * level + 0.3f * last;
        }
    }
    // The unscaled value is kept, because the next step compares it with a raw level. Scaling
    // applies only to the parameter: 0.17 becomes 0.85.
    m_lastVolume = smoothed;
    head->SetParameter("PARAM_MOUTH_OPEN_Y", smoothed * m_scaleVolume);
}

void RoleManager::InvokeShyDisplay() {
    if (!m_bIsShowShy) return;
    RoleModel* model = FirstModel();
    puppet::Model* head = model ? model->ModelHead() : nullptr;
    if (!head) return;
    // Lies between 0 and 2 and nears 0 where the wave peaks.
    const auto x = static_cast<float>(1 - Wave());
    head->SetParameter("PARAM_CHEEK", x);
    // This holds for about 135 ms of each three-second period, so steps further apart can miss it
    // and the blush runs on for another period. The parameter is then set to exactly 0.
    if (x < 0.01f) {
        m_bIsShowShy = false;
        head->SetParameter("PARAM_CHEEK", 0);
    }
}

void RoleManager::InvokeJewelryDisplay() {
    RoleModel* model = FirstModel();
    // The ornament belongs to the body, and its wave has no switch: it swings between -1 and 1 for
    // as long as this is called.
    if (puppet::Model* body = model ? model->ModelBody() : nullptr) {
        body->SetParameter("PARAM_XL_1", static_cast<float>(Wave()));
    }
}

void RoleManager::PlayVoice(const std::optional<std::string>& soundKey) {
    if (!soundKey) return;
    RoleModel* model = FirstModel();
    engine::AudioSource* source = model ? model->RoleVoice() : nullptr;
    if (!source) return;
    source->SetLoop(false);
    MusicManager* music = ioo::musicManager();
    engine::AudioClip* clip = music ? music->GetVoice(*soundKey) : nullptr;
    // The running voice is stopped before its clip is replaced, even when no clip was found for
    // the key.
    if (source->IsPlaying()) source->Stop();
    source->SetClip(clip);
    source->Play();
}

} // namespace tarsk
