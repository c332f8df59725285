-- The base game's own start, which a game replaces with its own: the host's entry points, doing nothing.
GameManager = {}

function Update(deltaTime, unscaledDeltaTime) end
