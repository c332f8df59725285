#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// The question before the application quits, which every login adapter and provider asks in the same words: a box
/// with the scripts' "GlobalString.exit_game" and "GlobalString.exit_game_confirm"; OK quits. Any answer clears the
/// boot object's quit-pressed flag, so that the back key asks again. Main thread only.
class ExitConfirmation {
public:
    /// Quits at once while there is no UI manager.
    static void Ask();
};

} // namespace tarsk
