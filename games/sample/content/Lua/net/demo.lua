-- Talks to the services' game server: connects, agrees on a cipher key in clear, then sends a "protobuf_c" message
-- that comes back ciphered. Message 1 sets the key on both sides; others come back as they went.
import('Com.Orvel.Framework.Net.NetworkManager')
import('Com.Orvel.Framework.Utils.ioo')

local NetworkManager = Com.Orvel.Framework.Net.NetworkManager
local ioo = Com.Orvel.Framework.Utils.ioo

NetDemo = {}
NetDemo.host = SampleHosts.game
NetDemo.port = SampleHosts.gamePort

local SET_KEY = 1
local HELLO = 300
local key = { 23, 71, 5, 199, 88, 240, 12, 161 }

-- The message type, as protoc writes its descriptor set for: message Hello { string name = 1; int32 level = 2; }
protobuf_c.register("\10\73\10\12\115\97\109\112\108\101\46\112\114\111\116\111\18\6\115\97\109\112\108\101\34\49\10\5\72\101\108\108\111\18\18\10\4\110\97\109\101\24\1\32\1\40\9\82\4\110\97\109\101\18\20\10\5\108\101\118\101\108\24\2\32\1\40\5\82\5\108\101\118\101\108")

local function keyBytes()
    local chars = {}
    for i, b in ipairs(key) do chars[i] = string.char(b) end
    return table.concat(chars)
end

function NetDemo.Start()
    ioo.networkManager:SendConnect(NetDemo.host, NetDemo.port, '')
end

function OnSocketCallBack(id, data)
    local network = ioo.networkManager
    if id == 101 then
        print('connected to the game server')
        network:SendSocketMsg(SET_KEY, keyBytes())
    elseif id == SET_KEY then
        network.EncrypterKey = key
        network:SendSocketMsg(HELLO, protobuf_c.encode('sample.Hello', { name = 'Ann', level = 3 }))
    elseif id == HELLO then
        local hello = protobuf_c.decode('sample.Hello', data)
        print('the game server says hello to ' .. hello.name .. ' at level ' .. hello.level)
        network:CloseSocket()
    elseif id == 102 or id == 103 then
        print('the game server connection ended: ' .. data)
    end
end
