#include "apps/CommandLine.h"
#include "apps/tarsk-services/ContentServer.h"
#include "apps/tarsk-services/GameServer.h"

#include <csignal>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    CLI::App command("The far side of the client, on loopback: the content servers and the game server.",
                     "tarsk-services");
    std::string root;
    int gamePort = 0;
    int contentPort = 0;
    command.add_option("--root", root, "The content servers' folder");
    command.add_option("--game-port", gamePort, "The game server's port; a free one when left out");
    command.add_option("--content-port", contentPort, "The content servers' port; a free one when left out");
    return tarsk::RunCommand(command, argc, argv, [&] {
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stop, nullptr);
        std::optional<tarsk::services::ContentServer> content;
        if (!root.empty()) {
            content.emplace(root, contentPort);
            std::cout << "content on http://127.0.0.1:" << content->Port() << "/" << std::endl;
        }
        const tarsk::services::GameServer game(gamePort);
        std::cout << "game server on 127.0.0.1:" << game.Port() << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        return 0;
    });
}
