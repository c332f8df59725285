#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// A development panel that drives the download manager by hand: three rows of a path, a size and a progress text
/// ("obj1/input", "obj1/inputSize", "obj1/lblProgress", and so for "obj2" and "obj3"), and a row that asks whether a
/// path is downloaded ("check/input"). Its buttons call the handlers below. The server is the setting
/// "content.testDownloadUri", the content servers of `./run` unless set.
class TestDownload final : public Component {
public:
    static constexpr std::string_view kServerSetting = "content.testDownloadUri";

    void OnButtonDown1() { Down(1); }
    void OnButtonDown2() { Down(2); }
    void OnButtonDown3() { Down(3); }
    void OnButtonStop1() { Stop(1); }
    void OnButtonStop2() { Stop(2); }
    void OnButtonStop3() { Stop(3); }
    void OnButtonDelete1() { Delete(1); }
    void OnButtonDelete2() { Delete(2); }
    void OnButtonDelete3() { Delete(3); }
    /// Starts every file of the packaged size list.
    void OnButtonDownAll();
    void OnButtonCheck();

    static void Describe(auto& type) {
        type.Class("TestDownload", Extends<Component>);
        type.Method("OnButtonDown1", &TestDownload::OnButtonDown1, ForBoth);
        type.Method("OnButtonDown2", &TestDownload::OnButtonDown2, ForBoth);
        type.Method("OnButtonDown3", &TestDownload::OnButtonDown3, ForBoth);
        type.Method("OnButtonStop1", &TestDownload::OnButtonStop1, ForBoth);
        type.Method("OnButtonStop2", &TestDownload::OnButtonStop2, ForBoth);
        type.Method("OnButtonStop3", &TestDownload::OnButtonStop3, ForBoth);
        type.Method("OnButtonDelete1", &TestDownload::OnButtonDelete1, ForBoth);
        type.Method("OnButtonDelete2", &TestDownload::OnButtonDelete2, ForBoth);
        type.Method("OnButtonDelete3", &TestDownload::OnButtonDelete3, ForBoth);
        type.Method("OnButtonDownAll", &TestDownload::OnButtonDownAll, ForBoth);
        type.Method("OnButtonCheck", &TestDownload::OnButtonCheck, ForBoth);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    std::string Text(const std::string& path) const;
    void SetProgress(int row, float percent);
    void Down(int row);
    void Stop(int row);
    void Delete(int row);
};

} // namespace tarsk
