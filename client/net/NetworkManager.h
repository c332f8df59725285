#pragma once

#include "client/net/HttpClient.h"
#include "client/net/SocketClient.h"
#include "client/script/LuaRef.h"

namespace tarsk {

class NetworkEvents;

/// The scripts' one door to the network, on the boot object for the whole run and reached as `ioo.networkManager`.
/// It owns the game-server connection and the template of script HTTP requests. Every result comes back as an event,
/// a key and bytes, which the per-frame step hands to "OnSocketCallBack" (keys below 9000) or "OnHttpCallBack".
///
/// What the messages mean, the key exchange, heartbeats and reconnecting are the scripts' affair.
class NetworkManager final : public Component {
public:
    /// A received message of the serial-number form.
    struct MsgStructSN {
        int sn = 0;
        LuaStringBuffer buffer;
    };

    NetworkManager();
    ~NetworkManager() override;

    /// The receive form: 32-bit lengths with a serial number when true. Which form a send takes is its method's.
    bool TcpWithMsgSN() const { return tcpWithMsgSN_; }
    void SetTcpWithMsgSN(bool on);
    /// The cipher key; none sends and receives in clear. It applies from the next frame built or received. An empty
    /// key throws `Error` and is kept, while the cipher stays as it was.
    const std::optional<Bytes>& EncrypterKey() const { return encrypterKey_; }
    void SetEncrypterKey(std::optional<Bytes> key);
    /// The 256 bytes of the cipher's initial state, or none.
    std::optional<Bytes> EncrypterBox() const;

    /// From any thread.
    static void AddEvent(int _event, const LuaStringBuffer& data);
    static void AddEvent(int _event, int sn, const LuaStringBuffer& data);

    /// A form POST, `data` already form-encoded; its answer comes in a later frame as event `key`. Through the native
    /// layer where the settings say so, which answers the data or the failure's code; else managed here, which
    /// answers the URL-decoded reply text or "-1" for any failure, a status of 400 or more included.
    void HttpRequest(int key, const std::string& url, const std::optional<std::string>& data);
    /// Queues a connect to `host`:`prot`. `ext` is not used.
    void SendConnect(const std::string& host, int prot, const std::string& ext);
    /// Builds the frame now, with the cipher as it is now, and queues it. A message id beyond 16 bits, or a payload
    /// whose body length does not fit 16 bits, throws `Error` and queues nothing.
    void SendSocketMsg(int msgId, const LuaStringBuffer& strBuffer);
    /// The same with a 32-bit length and a 16-bit serial number.
    void SendSocketMsgWithSN(int msgId, int sn, const LuaStringBuffer& strBuffer);
    /// Closes at once. No event follows.
    void LogoutSocket() { CloseSocket(); }
    void CloseSocket();
    bool IsSocketConnected() const;
    /// Drops the commands not yet run: connects, and frames not yet written.
    void ClearSocketEvents();
    /// Drops the received bytes of a frame not yet whole.
    void ClearSocketMemStream();

    /// Calls a script function with (key, buffer), or (key, buffer, msgSN); none without a script runtime.
    static std::optional<LuaValues> CallNetMethod(const std::string& func, int key, const LuaStringBuffer& buffer);
    static std::optional<LuaValues> CallNetMethod(const std::string& func, int key, int msgSN,
                                                  const LuaStringBuffer& buffer);
    /// The frame of the plain form (`sn` none) or of the serial-number form, enciphered with `cipher` where given.
    static Bytes BuildFrame(int msgId, std::optional<int> sn, ByteView payload, const FrameCipher* cipher);

    /// A debugging aid: logs the decimal values of the bytes run together.
    static void PrintBytes(ByteView bf);

    SocketClient& Socket() { return *socketClient_; }
    /// The template of managed requests.
    HttpClient& Http() { return httpClient_; }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Net.NetworkManager", Extends<Component>);
        type.Property("TcpWithMsgSN", &NetworkManager::TcpWithMsgSN, &NetworkManager::SetTcpWithMsgSN);
        type.Property("EncrypterKey", &NetworkManager::EncrypterKey, &NetworkManager::SetEncrypterKey);
        type.Property("EncrypterBox", &NetworkManager::EncrypterBox);
        type.StaticMethod("AddEvent", Overload<int, const LuaStringBuffer&>(&NetworkManager::AddEvent));
        type.StaticMethod("AddEvent", Overload<int, int, const LuaStringBuffer&>(&NetworkManager::AddEvent));
        type.Method("HttpRequest", &NetworkManager::HttpRequest);
        type.Method("SendConnect", &NetworkManager::SendConnect);
        type.Method("SendSocketMsg", &NetworkManager::SendSocketMsg);
        type.Method("SendSocketMsgWithSN", &NetworkManager::SendSocketMsgWithSN);
        type.Method("LogoutSocket", &NetworkManager::LogoutSocket);
        type.Method("CloseSocket", &NetworkManager::CloseSocket);
        type.Method("IsSocketConnected", &NetworkManager::IsSocketConnected);
        type.Method("ClearSocketEvents", &NetworkManager::ClearSocketEvents);
        type.Method("ClearSocketMemStream", &NetworkManager::ClearSocketMemStream);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void HideLoading();

    std::shared_ptr<NetworkEvents> events_;
    HttpClient httpClient_;
    std::unique_ptr<SocketClient> socketClient_;
    bool tcpWithMsgSN_ = false;
    std::optional<Bytes> encrypterKey_;
    std::shared_ptr<const FrameCipher> cipher_;
};

} // namespace tarsk
