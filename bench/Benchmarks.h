#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tarsk::bench {

/// Every benchmark belongs to a group and is measured against the group's "baseline": "Startup/tarsk" against
/// "Startup/baseline", in the same run.
inline constexpr std::string_view kBaseline = "baseline";

/// Starts a program with its output thrown away. Throws `std::runtime_error` when it cannot start.
pid_t Launch(const std::vector<std::string>& command);
/// Waits for a program that `Launch` started. Throws `std::runtime_error` when it fails.
void WaitFor(pid_t child, const std::string& name);
/// Both of the above.
void RunToEnd(const std::vector<std::string>& command);

/// The time from launching the client on a packed game to the moment it begins to end after one frame; its counters
/// give the time to the system's report of its end and the peak memory of each, and the reporter the difference.
void RegisterStartup(const std::string& package, const std::string& data);
/// The processor time that the client takes a second once its first screen is up and nothing moves, against the bare
/// window program clearing its screen at the same frame rate.
void RegisterIdle(const std::string& package, const std::string& data);
/// One frame of a scene of sprites.
void RegisterFrame();
/// One frame of a screen of 2,000 sprites of one atlas in one panel, all moving and all still.
void RegisterWidgets();
/// One frame of a full-screen loop list scrolling, with 100 entries and with 100,000; its counters tell whether a
/// frame allocates and whether it makes objects.
void RegisterLoopList();
/// A round of 64-byte messages from a loopback peer into the scripts' "OnSocketCallBack", in clear and ciphered,
/// against as many protected calls of it made directly with the same bytes.
void RegisterNetwork(const std::string& package);
/// One frame of an animated character that follows a voice, against the same character still; its counters tell
/// whether a frame allocates and whether a movie library has been loaded by then.
void RegisterPuppet();
/// One frame of 300 figures whose child and colour an animator keys from a clip, against the same done by hand.
void RegisterClips();
/// A 500 MB on-demand download from nginx while the game runs at its frame rate, against curl fetching the same file;
/// its counters give the frames a second and the memory it took beyond what the process held. And the first-run
/// pack tested and installed, against unzip testing and then extracting it.
void RegisterDelivery(const std::string& package, const std::string& pack);

} // namespace tarsk::bench
