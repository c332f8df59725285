/*
 * Turns the command line into Packer options and runs one build, exiting with 0 on success, 1 for
 * a failed build and 2 for bad arguments.
 */
#include "apps/CommandLine.h"
#include "apps/tarsk-pack/Packer.h"

int main(int argc, char** argv) {
    tarsk::pack::Packer::Options options;

    CLI::App command("Builds the application package and the servers' files of a game.", "tarsk-pack");
    command.add_option("GAME", options.games, "Game folders; later ones overlay earlier ones")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("--out", options.out, "The folder that gets package/ and server/")->required();
    command.add_option("--sign", options.signingKey, "An Ed25519 private key in PEM that signs the file list")
        ->check(CLI::ExistingFile);

    // The packer is made inside the callback, after parsing has filled the options, so errors from
    // its constructor are reported too.
    return tarsk::RunCommand(command, argc, argv, [&] {
        tarsk::pack::Packer(options).Pack();
        return 0;
    });
}
