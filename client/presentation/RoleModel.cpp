/*
 * Builds a role's head and body models once and draws them as one figure. Init gets both parts
 * from the manager and stores each through SetPart with its canvas matrix; only then does it
 * register, so the manager meets a model with both parts in place. Each Draw lets the manager step
 * motion and mouth first, then places, updates and draws the parts that are present and switched
 * on.
 */
#include "client/presentation/RoleModel.h"

#include "client/presentation/RoleDefine.h"
#include "client/presentation/RoleManager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tarsk {

RoleModel::~RoleModel() {
    SetShown(false);
}

void RoleModel::Awake() {
    SetShown(true);
}

void RoleModel::OnDestroy() {
    SetShown(false);
    if (RoleManager* manager = RoleManager::TryCurrent()) manager->RemoveModel(this);
}

void RoleModel::SetVisible(bool visible) {
    m_isVisible = visible;
}

// The width bounds both axes, so the picture keeps its proportions. At width 1000, canvas point
// (0, 0) lands on (-1, 1) and (1000, 1000) on (1, -1); a canvas 1500 high runs on down to y = -2.
engine::Matrix4 RoleModel::CanvasMatrix(const puppet::Model& model) {
    const float width = model.CanvasWidth();
    return glm::ortho(0.0f, width, width, 0.0f, -50.0f, 50.0f);
}

puppet::Model* RoleModel::ModelPart(int index) const {
    return index == 0 ? modelHead.get() : index == 1 ? modelBody.get() : nullptr;
}

void RoleModel::SetPart(int index, std::unique_ptr<puppet::Model> model) {
    if (index == 0) {
        // The matrix is taken before the move empties `model`. A null model removes the part and
        // leaves the old matrix.
        if (model) canvasPosHead = CanvasMatrix(*model);
        modelHead = std::move(model);
    } else if (index == 1) {
        if (model) canvasPosBody = CanvasMatrix(*model);
        modelBody = std::move(model);
    }
}

void RoleModel::Init(int idxRoleTag, const std::string& bodyTypeID, const std::optional<std::string>& headTypeID) {
    if (std::exchange(initialized_, true)) return;
    m_adoRoleVoice = Owner().GetComponent<engine::AudioSource>();
    RoleManager& manager = RoleManager::Current();
    const auto role = static_cast<std::size_t>(idxRoleTag);
    if (idxRoleTag < 0 || idxRoleTag >= RoleDefine::kRoleCount) throw Error("there is no role {}", idxRoleTag);

    std::unique_ptr<puppet::Model> body = manager.CreateModelWithPath(
        RoleDefine::ROLE_MODEL_PATH_BODY_STACK[role], RoleDefine::ROLE_TEXTURE_PATH_BODY_STACK[role], bodyTypeID, 1);
    if (!body) throw Error("the body of role {} in costume {} cannot be built", idxRoleTag, bodyTypeID);
    body->SaveParameters();
    SetPart(1, std::move(body));

    // A negative default tag becomes a huge unsigned number here, so the single comparison below
    // refuses it too.
    const auto headRole = headTypeID ? role : static_cast<std::size_t>(m_defaultRoleTag);
    if (headRole >= RoleDefine::kRoleCount) throw Error("there is no role {}", m_defaultRoleTag);
    const std::string headType = headTypeID.value_or("00");
    std::unique_ptr<puppet::Model> head =
        manager.CreateModelWithPath(RoleDefine::ROLE_MODEL_PATH_HEAD_STACK[headRole],
                                    RoleDefine::ROLE_TEXTURE_PATH_HEAD_STACK[headRole], headType, 0);
    if (!head) throw Error("the head of role {} in costume {} cannot be built", headRole, headType);
    head->SaveParameters();
    SetPart(0, std::move(head));

    manager.AddModel(this);
    manager.StartDefaultMotions();
    // This overrides a SetHeadVisible made before Init; the head appears only once it is called
    // afterwards.
    m_isHeadVisible = false;
}

engine::Drawable::Order RoleModel::DrawOrder() const {
    return {Owner().Layer(), sortingOrder, 3000, GetTransform().Position().z};
}

void RoleModel::Draw() {
    if (!modelHead || !modelBody || !m_isVisible) return;
    m_mtxLocal = GetTransform().LocalToWorld();
    RoleManager& manager = RoleManager::Current();
    manager.InvokeMotionDisplay(0);
    manager.InvokeMouthOpenByAudio(m_adoRoleVoice.Get());
    // The manager may have rebuilt or dropped a part meanwhile.
    if (m_isBodyVisible && modelBody) {
        // The canvas matrix applies first, then the object's own transform.
        modelBody->SetMatrix(m_mtxLocal * canvasPosBody);
        modelBody->Update();
        modelBody->Draw();
    }
    if (m_isHeadVisible && modelHead) {
        modelHead->SetMatrix(m_mtxLocal * canvasPosHead);
        modelHead->Update();
        modelHead->Draw();
    }
}

} // namespace tarsk
