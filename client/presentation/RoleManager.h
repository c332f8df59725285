#pragma once

#include "client/core/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/puppet/MotionManager.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarsk {

class RoleModel;

/// The character display: the registered role objects and their models, which role and costume they show, the
/// motion that plays on them, lip sync, the blush and ornament waves, and the voice. The one instance ends with the
/// application. It holds one reference for every file that it loaded, and gives each back when the file leaves its
/// records; `Clear` gives back all of them. Models, motions and textures are read from the resource facade by their
/// virtual paths (`RoleDefine`). Main thread only.
class RoleManager final : public Shared<RoleManager> {
public:
    static const std::shared_ptr<RoleManager>& Instance() { return Shared<RoleManager>::Instance(); }

    /// Registers a role object, or moves it to the end when it is registered already. None logs an error.
    void AddRolePanel(Transform* trans);
    void AddModel(RoleModel* item);
    /// Forgets the model and its object; a registered model's motions stop first.
    void RemoveModel(RoleModel* item);
    /// An index out of range does nothing.
    void RemoveModel(int idx);
    /// Stops the motions, forgets every object and model, and gives back every file.
    void Clear();

    /// Builds one part (0 the head, 1 the body) from the patterns with `strTypeId`, or gives none and logs why. The
    /// new files are loaded before the part's old ones are given back.
    std::unique_ptr<puppet::Model> CreateModelWithPath(std::string_view mocPath, std::string_view texPath,
                                                       const std::string& strTypeId, int modelType);
    /// Switches role and costume: `strTypeID` is "head id,body id" or the body id alone. Rebuilds on the first
    /// registered model only the parts that change, or sets up the first registered object's model.
    void ChangeRole(int idxRoleTag, const std::optional<std::string>& strTypeID);
    void ChangeRolePartByIndex(int idxModel, int idxParts, int idxRoleTag, const std::string& idxTypeID);

    void SetModelVisible(int index, bool isVisible);
    bool GetModelVisible(int index) const;
    void SetRoleVisible(bool isVisible);
    bool GetRoleVisible() const;

    int CurRoleTag() const { return m_nCurRoleTag; }
    void SetCurRoleTag(int tag) { m_nCurRoleTag = tag; }
    bool Is2DCamera() const { return m_bIs2DCamera; }
    void SetIs2DCamera(bool on) { m_bIs2DCamera = on; }
    void DebugInfo();

    /// Queues motions by name, comma-separated, to start at the next motion step at the highest priority: 1, or 0
    /// for "-1" and "0", or -1 for a list without names. A queue that ends on the eyes closing keeps them closed.
    int StartMotionQueue(const std::string& strFileName);
    /// When a motion plays: ends it and the queue, and pauses the motions until the next role change.
    void StopAllMotions();
    /// Plays the current role's idle motion, loading the role's idle list first when none is loaded.
    void StartDefaultMotions();
    /// One motion step on a registered model: what the draw runs with 0.
    void InvokeMotionDisplay(int nIdx);
    /// One lip-sync step from the level of what `ado` played last.
    void InvokeMouthOpenByAudio(engine::AudioSource* ado);
    /// One step of the blush wave, while `ShowShy` is on; it ends itself near its low point.
    void InvokeShyDisplay();
    /// One step of the ornament wave.
    void InvokeJewelryDisplay();
    /// Plays the voice clip of that key on the first model's object.
    void PlayVoice(const std::optional<std::string>& soundKey);

    bool ShowShy() const { return m_bIsShowShy; }
    void SetShowShy(bool on) { m_bIsShowShy = on; }
    bool EyeClosed() const { return m_eyeClosed; }
    void SetEyeClosed(bool on) { m_eyeClosed = on; }
    const std::string& CurrentMotionName() const { return m_strCurMotionName; }
    float ScaleVolume() const { return m_scaleVolume; }
    bool UseSmooth() const { return m_smooth; }
    bool IsPaused() const { return m_Pause; }

    /// The registered models that still exist.
    std::vector<RoleModel*> Models() const;

    static void Describe(auto& type) {
        type.Class("RoleManager");
        type.StaticMethod("Instance", &RoleManager::Instance);
        type.Method("AddRolePanel", &RoleManager::AddRolePanel);
        type.Method("AddModel", &RoleManager::AddModel);
        type.Method("RemoveModel", engine::Overload<RoleModel*>(&RoleManager::RemoveModel));
        type.Method("RemoveModel", engine::Overload<int>(&RoleManager::RemoveModel));
        type.Method("Clear", &RoleManager::Clear);
        type.Method("ChangeRole", &RoleManager::ChangeRole);
        type.Method("ChangeRolePartByIndex", &RoleManager::ChangeRolePartByIndex);
        type.Method("SetModelVisible", &RoleManager::SetModelVisible);
        type.Method("GetModelVisible", &RoleManager::GetModelVisible);
        type.Method("SetRoleVisible", &RoleManager::SetRoleVisible);
        type.Method("GetRoleVisible", &RoleManager::GetRoleVisible);
        type.Property("CurRoleTag", &RoleManager::CurRoleTag, &RoleManager::SetCurRoleTag);
        type.Property("Is2DCamera", &RoleManager::Is2DCamera, &RoleManager::SetIs2DCamera);
        type.Method("DebugInfo", &RoleManager::DebugInfo);
        type.Method("StartMotionQueue", &RoleManager::StartMotionQueue);
        type.Method("StopAllMotions", &RoleManager::StopAllMotions);
        type.Method("StartDefaultMotions", &RoleManager::StartDefaultMotions);
        type.Method("InvokeMotionDisplay", &RoleManager::InvokeMotionDisplay);
        type.Method("InvokeMouthOpenByAudio", &RoleManager::InvokeMouthOpenByAudio);
        type.Method("InvokeShyDisplay", &RoleManager::InvokeShyDisplay);
        type.Method("InvokeJewelryDisplay", &RoleManager::InvokeJewelryDisplay);
        type.Method("PlayVoice", &RoleManager::PlayVoice);
        type.Property("ShowShy", &RoleManager::ShowShy, &RoleManager::SetShowShy);
        type.Property("EyeClosed", &RoleManager::EyeClosed, &RoleManager::SetEyeClosed);
        type.Property("CurrentMotionName", &RoleManager::CurrentMotionName);
        type.Property("ScaleVolume", &RoleManager::ScaleVolume);
        type.Property("UseSmooth", &RoleManager::UseSmooth);
    }

private:
    std::unique_ptr<puppet::Model> LoadModel(const std::string& path, std::string_view resTag, int modelType);
    void LoadTexture(puppet::Model& model, const std::string& path, std::size_t index);
    void UnloadTex(int modelType);
    void UnloadModel(int modelType);
    /// Reads a motion file and records its path; none when it is missing or damaged.
    std::shared_ptr<const puppet::Motion> LoadMotion(const std::string& path, const std::optional<std::string>& tag);
    /// The model at that index, or none with an error logged.
    RoleModel* ModelAt(int index, std::string_view operation) const;
    RoleModel* FirstModel() const;

    bool m_smooth = true;
    bool m_StartMotionQueue = false;
    bool m_bIsShowShy = false;
    bool m_bIs2DCamera = true;
    std::size_t m_nMotionTag = 0;
    int m_nCurRoleTag = 1;
    std::string m_sCurBodyType;
    std::string m_sCurHeadType;
    float m_scaleVolume = 5;
    float m_lastVolume = 0;
    std::string m_strCurMotionName;
    std::vector<std::string> m_arrMotionsName;
    std::vector<Handle<RoleModel>> models;
    std::vector<Handle<Transform>> modelObjs;
    std::vector<std::shared_ptr<const puppet::Motion>> m_arrMotions;
    puppet::MotionManager motionMgr;
    std::vector<std::shared_ptr<const puppet::Motion>> m_motionDefault;
    bool m_Pause = false;
    bool m_eyeClosed = false;
    std::array<std::optional<std::string>, 2> lastMocPath;
    std::array<std::vector<std::string>, 2> lastTexPaths;
    std::vector<std::string> loadedMtnPaths;
    /// Kept for the level of a voice, so that a frame allocates nothing.
    std::array<float, 256> samples_{};
};

} // namespace tarsk
