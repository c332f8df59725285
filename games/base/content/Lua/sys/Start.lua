-- The base game's start: the functions that the host calls, doing nothing of their own yet. A game overlays this
-- file with its own.

GameManager = GameManager or {}

function GameManager.Start() end

function GameManager.OnInitOK()
    print("GameManager.OnInitOK")
end

function GameManager.OnReload()
    print("GameManager.OnReload")
end

function GameManager.OnApplicationPause(paused) end
function GameManager.OnApplicationQuit() end
function GameManager.OnDestroy() end

-- The script files that the boot runs after "GameManager.Start"; a game lists its own.
function g_StaticLuaScript()
    return { "sys/Splash" }
end

function Update(deltaTime, unscaledDeltaTime)
    Splash.Tick()
end

-- Taken at start beside Update, though nothing calls them yet; defined so that the start finds them.
function LateUpdate() end
function FixedUpdate(fixedDeltaTime) end
function OnLevelWasLoaded(level) end
