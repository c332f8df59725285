-- The sample's start: the base game's, and the network demo once the boot is done.
GameManager = GameManager or {}

function GameManager.Start() end

function GameManager.OnInitOK()
    print("GameManager.OnInitOK")
    NetDemo.Start()
end

function GameManager.OnReload()
    print("GameManager.OnReload")
end

function GameManager.OnApplicationPause(paused) end
function GameManager.OnApplicationQuit() end
function GameManager.OnDestroy() end

function g_StaticLuaScript()
    return { 'net/demo' }
end

function Update(deltaTime, unscaledDeltaTime) end
