#pragma once

#include "client/core/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/puppet/Model.h"
#include "engine/render/Drawable.h"

#include <array>
#include <memory>
#include <optional>

namespace tarsk {

class RoleManager;

/// One role object's character: a head and a body, each a model of the character kit, drawn body first and head
/// over it in every camera that sees the object's layer, where it also steps the role's motion and lip sync. The
/// scenes place it beside an audio source for the role's voice; `RoleManager` sets it up and rebuilds its parts.
/// It owns the two models.
class RoleModel final : public Component, public engine::Drawable {
public:
    ~RoleModel() override;

    /// Once in its life, failed or not: builds the body, and the head (role `m_defaultRoleTag`'s "00" without an id),
    /// registers with the manager, starts the idle motions and hides the head. Throws `Error` when a part cannot be
    /// built.
    void Init(int idxRoleTag, const std::string& bodyTypeID, const std::optional<std::string>& headTypeID);
    bool IsInitialized() const { return initialized_; }

    bool IsVisible() const { return m_isVisible; }
    void SetVisible(bool visible);
    bool IsHeadVisible() const { return m_isHeadVisible; }
    void SetHeadVisible(bool visible) { m_isHeadVisible = visible; }
    bool IsBodyVisible() const { return m_isBodyVisible; }
    void SetBodyVisible(bool visible) { m_isBodyVisible = visible; }

    puppet::Model* ModelHead() const { return modelHead.get(); }
    puppet::Model* ModelBody() const { return modelBody.get(); }
    /// A part by index, 0 the head and 1 the body; none for another index.
    puppet::Model* ModelPart(int index) const;
    /// Puts a new model in a part's place, with its canvas matrix.
    void SetPart(int index, std::unique_ptr<puppet::Model> model);
    const engine::Matrix4& CanvasPosHead() const { return canvasPosHead; }
    const engine::Matrix4& CanvasPosBody() const { return canvasPosBody; }

    /// The object's own source, for its voice.
    engine::AudioSource* RoleVoice() const { return m_adoRoleVoice.Get(); }

    /// Maps a part's canvas onto the square from -1 to 1 of the object's x and y, canvas y downward.
    static engine::Matrix4 CanvasMatrix(const puppet::Model& model);

    /// The role whose head serves when no head type id is given.
    int m_defaultRoleTag = 1;

    Order DrawOrder() const override;
    void Draw() override;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Scene.RoleModel", Extends<Component>);
        type.Property("IsVisible", &RoleModel::IsVisible, &RoleModel::SetVisible);
        type.Property("IsHeadVisible", &RoleModel::IsHeadVisible, &RoleModel::SetHeadVisible);
        type.Property("IsBodyVisible", &RoleModel::IsBodyVisible, &RoleModel::SetBodyVisible);
        type.Field("sortingOrder", &RoleModel::sortingOrder, engine::ForTemplates);
    }

    /// Among what the cameras draw.
    int sortingOrder = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<puppet::Model> modelHead;
    std::unique_ptr<puppet::Model> modelBody;
    engine::Matrix4 canvasPosHead{1};
    engine::Matrix4 canvasPosBody{1};
    engine::Matrix4 m_mtxLocal{1};
    bool m_isVisible = false;
    bool m_isHeadVisible = true;
    bool m_isBodyVisible = true;
    bool initialized_ = false;
    Handle<engine::AudioSource> m_adoRoleVoice;
};

} // namespace tarsk
