#pragma once

namespace tarsk::engine {

/// OpenSSL reads its configuration at its first use, and lists the algorithms of a kind the first time that one of
/// that kind is asked for: some 2 ms, which the boot's key derivation and the key chain would otherwise pay on the main
/// thread. Doing it first, on any thread and any number of times, leaves them nothing to wait for.
void PrepareCrypto();

} // namespace tarsk::engine
