-- Where the sample finds its servers: those that `./run` starts on loopback. A run against servers elsewhere lays a
-- game of its own with another copy of this file over the sample.
SampleHosts = {
    content = "http://127.0.0.1:7402/",
    game = "127.0.0.1",
    gamePort = 7401,
}
