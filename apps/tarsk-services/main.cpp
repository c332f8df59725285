#include "apps/CommandLine.h"
#include "apps/tarsk-services/AccountService.h"
#include "apps/tarsk-services/ContentServer.h"
#include "apps/tarsk-services/GameServer.h"
#include "apps/tarsk-services/TlsAuthority.h"
#include "engine/base/Settings.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    CLI::App command("The far side of the client, on loopback: the content servers, the game server and the account "
                     "service.",
                     "tarsk-services");
    std::string root;
    std::string settingsFile;
    int gamePort = 0;
    int contentPort = 0;
    command.add_option("--root", root, "The content servers' folder")->required();
    command.add_option("--game-port", gamePort, "The game server's port; a free one when left out");
    command.add_option("--content-port", contentPort, "The content servers' port; a free one when left out");
    command.add_option("--settings", settingsFile,
                       "The packed settings that name the account service's port and client key; by default "
                       "ROOT/../package/settings.json");
    return tarsk::RunCommand(command, argc, argv, [&] {
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stop, nullptr);
        // Whoever started the services reads the ports, and the phone codes, from a pipe as they are printed.
        std::cout << std::unitbuf;
        const tarsk::engine::Path server(root);
        const tarsk::engine::Path settingsPath = settingsFile.empty()
                                                     ? (server / ".." / "package" / "settings.json").lexically_normal()
                                                     : tarsk::engine::Path(settingsFile);
        if (!std::filesystem::exists(settingsPath)) {
            throw tarsk::engine::Error("there are no settings at {}", settingsPath.string());
        }
        const tarsk::engine::Settings settings(tarsk::engine::Settings::Read(settingsPath), settingsPath.parent_path());
        const tarsk::services::ContentServer content(root, contentPort);
        // Each line goes out at once, so that whoever started the services may use the port as soon as it listens.
        std::cout << "content on http://127.0.0.1:" << content.Port() << "/" << '\n' << std::flush;
        const tarsk::services::GameServer game(gamePort);
        std::cout << "game server on 127.0.0.1:" << game.Port() << '\n' << std::flush;
        // The authority is new with every start; the client trusts the file that its settings name.
        const tarsk::services::TlsAuthority authority;
        if (const std::optional<tarsk::engine::Path> trusted = settings.File("trustedCaFile")) {
            authority.WriteCertificate(*trusted);
        }
        const tarsk::services::AccountService accounts(authority, {.port = settings.Integer("account.port", 12101),
                                                                   .clientKey = settings.Text("account.clientKey")});
        std::cout << "account service on 127.0.0.1:" << accounts.Port() << '\n' << std::flush;
        int signal = 0;
        sigwait(&stop, &signal);
        return 0;
    });
}
