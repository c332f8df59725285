-- Texts that the client asks the scripts for by name: the question before the game quits.
GlobalString = GlobalString or {}

GlobalString.exit_game = "Quit Tarsk"
GlobalString.exit_game_confirm = "Do you want to leave the game now?"
