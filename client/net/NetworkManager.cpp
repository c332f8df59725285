#include "client/net/NetworkManager.h"

#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/net/NetworkEvents.h"
#include "client/net/Protocal.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"
#include "engine/web/WebRequest.h"

#include <fmt/ranges.h>

namespace tarsk {
namespace {

LuaStringBuffer AsBuffer(std::optional<Bytes> data) {
    LuaStringBuffer buffer;
    buffer.buffer = std::move(data);
    return buffer;
}

void CheckShort(int value, const char* what) {
    if (value < 0 || value > 0xFFFF) throw Error("{} {} does not fit 16 bits: overflow", what, value);
}

void PutLittle(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

NetworkManager::NetworkManager()
    : events_(NetworkEvents::Instance()), socketClient_(std::make_unique<SocketClient>(events_)) {
    socketClient_->Init();
}

NetworkManager::~NetworkManager() = default;

void NetworkManager::SetTcpWithMsgSN(bool on) {
    tcpWithMsgSN_ = on;
    socketClient_->SetWithMsgSN(on);
}

void NetworkManager::SetEncrypterKey(std::optional<Bytes> key) {
    encrypterKey_ = std::move(key);
    if (!encrypterKey_) {
        cipher_.reset();
    } else {
        cipher_ = std::make_shared<const FrameCipher>(*encrypterKey_);
    }
    socketClient_->SetCipher(cipher_);
}

std::optional<Bytes> NetworkManager::EncrypterBox() const {
    if (!cipher_) return std::nullopt;
    return Bytes(cipher_->Box().begin(), cipher_->Box().end());
}

void NetworkManager::AddEvent(int _event, const LuaStringBuffer& data) {
    NetworkEvents::Current().Add(_event, data.buffer);
}

void NetworkManager::AddEvent(int _event, int sn, const LuaStringBuffer& data) {
    NetworkEvents::Current().Add(_event, sn, data.buffer);
}

void NetworkManager::SendConnect(const std::string& host, int prot, const std::string& ext) {
    socketClient_->Connect(host, prot, ext);
}

Bytes NetworkManager::BuildFrame(int msgId, std::optional<int> sn, ByteView payload, const FrameCipher* cipher) {
    CheckShort(msgId, "the message id");
    if (sn) CheckShort(*sn, "the serial number");
    const std::size_t head = sn ? 4 : 2;
    const std::size_t length = head + payload.size();
    if (length > (sn ? 0xFFFFFFFFu : 0xFFFFu)) {
        throw Error("a body of {} bytes does not fit the length field: overflow", length);
    }
    Bytes frame;
    frame.reserve(length + (sn ? 4 : 2));
    PutLittle(frame, static_cast<std::uint32_t>(length), sn ? 4 : 2);
    const std::size_t bodyStart = frame.size();
    PutLittle(frame, static_cast<std::uint32_t>(msgId), 2);
    if (sn) PutLittle(frame, static_cast<std::uint32_t>(*sn), 2);
    frame.insert(frame.end(), payload.begin(), payload.end());
    if (cipher) cipher->Apply({frame.data() + bodyStart, length});
    return frame;
}

void NetworkManager::SendSocketMsg(int msgId, const LuaStringBuffer& strBuffer) {
    Debugger::Log("SendSocketMsg {}", msgId);
    socketClient_->SendMessage(BuildFrame(msgId, std::nullopt, strBuffer.buffer.value_or(Bytes()), cipher_.get()));
}

void NetworkManager::SendSocketMsgWithSN(int msgId, int sn, const LuaStringBuffer& strBuffer) {
    Debugger::Log("SendSocketMsgWithSN {} SN:{}", msgId, sn);
    socketClient_->SendMessage(BuildFrame(msgId, sn, strBuffer.buffer.value_or(Bytes()), cipher_.get()));
}

void NetworkManager::CloseSocket() {
    socketClient_->Close();
}

bool NetworkManager::IsSocketConnected() const {
    return socketClient_->IsConnected();
}

void NetworkManager::ClearSocketEvents() {
    socketClient_->ClearEvents();
}

void NetworkManager::ClearSocketMemStream() {
    socketClient_->ClearMemStream();
}

std::optional<LuaValues> NetworkManager::CallNetMethod(const std::string& func, int key,
                                                       const LuaStringBuffer& buffer) {
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!scripts) return std::nullopt;
    return scripts->CallLuaFunction(func, LuaValues{LuaValue(key), LuaValue(buffer)});
}

std::optional<LuaValues> NetworkManager::CallNetMethod(const std::string& func, int key, int msgSN,
                                                       const LuaStringBuffer& buffer) {
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!scripts) return std::nullopt;
    return scripts->CallLuaFunction(func, LuaValues{LuaValue(key), LuaValue(buffer), LuaValue(msgSN)});
}

void NetworkManager::PrintBytes(ByteView bf) {
    Debugger::Log("{}", fmt::join(bf, ""));
}

void NetworkManager::HideLoading() {
    if (UIManager* ui = ioo::uiManager()) ui->HideLoading();
}

void NetworkManager::Update() {
    // Input that a wait for the server blocked is released on the main thread, after any close.
    if (socketClient_->TakeClosed()) {
        GameManager* boot = ioo::gameManager();
        UIManager* ui = ioo::uiManager();
        if (boot && !boot->AppWillQuit() && ui) ui->EnableControl();
    }
    socketClient_->Update();
    // Each event leaves its queue before its call, so a script error loses it alone; the rest come next frame.
    while (std::optional<NetworkEvents::Event> event = events_->Take()) {
        if (event->key < Protocal::HttpBegin) {
            HideLoading();
            CallNetMethod("OnSocketCallBack", event->key, AsBuffer(std::move(event->data)));
        } else {
            CallNetMethod("OnHttpCallBack", event->key, AsBuffer(std::move(event->data)));
        }
    }
    if (!tcpWithMsgSN_) return;
    while (std::optional<NetworkEvents::NumberedEvent> event = events_->TakeNumbered()) {
        const bool socket = event->key < Protocal::HttpBegin;
        if (socket) HideLoading();
        CallNetMethod(socket ? "OnSocketCallBack" : "OnHttpCallBack", event->key, event->sn,
                      AsBuffer(std::move(event->data)));
    }
}

void NetworkManager::OnDestroy() {
    // A game without the table is no fault, so it is asked for quietly.
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (scripts && scripts->IsFuncExists("network.Unload")) scripts->CallLuaFunction("network.Unload");
    Debugger::Log("NetworkManager OnDestroy");
}

void NetworkManager::HttpRequest(int key, const std::string& url, const std::optional<std::string>& data) {
    // The panel itself at once, what it shows after a second.
    if (UIManager* ui = ioo::uiManager()) ui->ShowLoading(1.0f);
    if (GameConfig::Current().NativeHttp()) {
        Platform::HttpRequest(url, data.value_or(""), std::to_string(key));
        return;
    }
    // A client of its own, which keeps itself until its answer, so that simultaneous requests share nothing.
    auto client = std::make_shared<HttpClient>(httpClient_);
    client->url = url;
    client->PostData = data && !data->empty() ? std::optional(engine::ToBytes(*data)) : std::nullopt;
    client->GetBytes([key, client](HttpClient::Reply reply) {
        std::string answer = "-1";
        if (reply.failure) {
            // The body may hold a secret, so only the address and the reason are told.
            Debugger::LogWarning("Net Exception! url:{} {}", client->url, *reply.failure);
        } else {
            answer = client->DecodeString(reply.bytes, client->ResponseHeader("Content-Type"));
        }
        AddEvent(key, LuaStringBuffer(answer));
        HideLoading();
    });
}

} // namespace tarsk
