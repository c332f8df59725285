#pragma once

#include "client/core/Engine.h"

#include <map>
#include <optional>

namespace tarsk {

/// The receiver of every answer of the native layer, on the persistent scene object "PlatformAdapter" of the first
/// scene: file reads, native HTTP, the advertising id and the platform services' answers arrive here as messages. It
/// also starts the application: it asks for the start-up configuration when it wakes, waits for it at most two
/// seconds of real time, and then hands over to the boot object. Scripts cannot reach it. Main thread only.
class PlatformAdapter final : public Component {
public:
    using CallbackString = Delegate<"PlatformAdapter.CallbackString", void(const std::string& str)>;

    /// A native HTTP answer: "HttpRetCode:", the code, "HttpRetData:", the data, "HttpExtData:" and the extra data
    /// that the request carried.
    struct HttpAnswer {
        std::string codeText;
        /// None when the code text is no integer, which counts as a failure.
        std::optional<int> code;
        std::string data;
        std::string extData;
    };

    /// The seconds of real time that the start waits for the configuration.
    static constexpr double kConfigWait = 2.0;

    /// Splits at the first "HttpRetCode:", the first "HttpRetData:" after it and the last "HttpExtData:" after that,
    /// so that reply data holding a marker cannot redirect the answer. None when a marker is missing.
    static std::optional<HttpAnswer> SplitHttpAnswer(std::string_view ret);

    /// Whether the first-run resource pack is due before the boot.
    bool ShouldDownloadZip() const;
    /// One callback for each file name; a second registration replaces the first.
    void RegisterReadFileCallback(const std::string& fileName, CallbackString cb);

    /// The file's name, "|" and its content, which may hold "|" itself. The content is never logged.
    void OnReadFileBack(const std::string& str);
    void OnHttpBack(const std::string& ret);
    /// Kept in the preferences under "ADID".
    void OnGetADIDBack(const std::string& ret);
    /// The platform services' answers. Each goes unchanged to the platform-services facade, and is dropped while
    /// there is none.
    void OnInitBack(const std::string& ret);
    void OnLoginBack(const std::string& ret);
    void OnLoginErrorBack(const std::string& ret);
    void OnGoogleGameServicesCallback(const std::string& ret);
    void OnGotUserInfoBack(const std::string& ret);
    void OnLogoutBack(const std::string& ret);
    void OnSwitchAccountBack(const std::string& ret);
    void OnPayBack(const std::string& orderJson);
    void OnShareBack(const std::string& ret);
    void OnQuitBack(const std::string& ret);
    void OnMessageBoxBack(const std::string& ret);

    static void Describe(auto& type) {
        type.Class("PlatformAdapter", Extends<Component>, ForTemplates);
        type.Method("OnReadFileBack", &PlatformAdapter::OnReadFileBack, ForTemplates);
        type.Method("OnHttpBack", &PlatformAdapter::OnHttpBack, ForTemplates);
        type.Method("OnGetADIDBack", &PlatformAdapter::OnGetADIDBack, ForTemplates);
        type.Method("OnInitBack", &PlatformAdapter::OnInitBack, ForTemplates);
        type.Method("OnLoginBack", &PlatformAdapter::OnLoginBack, ForTemplates);
        type.Method("OnLoginErrorBack", &PlatformAdapter::OnLoginErrorBack, ForTemplates);
        type.Method("OnGoogleGameServicesCallback", &PlatformAdapter::OnGoogleGameServicesCallback, ForTemplates);
        type.Method("OnGotUserInfoBack", &PlatformAdapter::OnGotUserInfoBack, ForTemplates);
        type.Method("OnLogoutBack", &PlatformAdapter::OnLogoutBack, ForTemplates);
        type.Method("OnSwitchAccountBack", &PlatformAdapter::OnSwitchAccountBack, ForTemplates);
        type.Method("OnPayBack", &PlatformAdapter::OnPayBack, ForTemplates);
        type.Method("OnShareBack", &PlatformAdapter::OnShareBack, ForTemplates);
        type.Method("OnQuitBack", &PlatformAdapter::OnQuitBack, ForTemplates);
        type.Method("OnMessageBoxBack", &PlatformAdapter::OnMessageBoxBack, ForTemplates);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine WaitForConfiguration();

    std::map<std::string, CallbackString, std::less<>> readFileCallback_;
};

} // namespace tarsk
