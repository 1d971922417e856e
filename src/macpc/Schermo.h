#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// The screen mode ("mac", "pc", "pbp") and everything passed to and from the user's own
// switching scripts and Deskflow. Nothing is held in memory: every member reads its file
// afresh, since the user's scripts may change the files at any time, and every file written is
// replaced whole and atomically. No member reports an error: unreadable files give an absent
// or false answer, failed writes and launches are ignored. Safe from any thread.
namespace Schermo {

// The current user's home folder; every path below lives under it.
std::filesystem::path home();
std::filesystem::path stateFile();       // ~/.monitor-mode
std::filesystem::path busyFile();        // ~/.monitor-busy
std::filesystem::path ingressiFile();    // ~/.monitor-ingressi
std::filesystem::path script();          // ~/bin/monitor-set-mode.sh
std::filesystem::path deskflowScript();  // ~/bin/deskflow-mode.sh

// The state file's text trimmed of white space at both ends; none when it cannot be read as
// UTF-8 text. The word is not checked against the three modes.
std::optional<std::string> mode();

// A switch is in progress: the busy file exists and was last created less than 60 s ago (a
// date in the future counts too), so a crashed switch blocks for a minute at most.
bool busy();

// Mac/PC switching can be offered: the monitor has the input control (VCP 0x60) and lists
// more than one input.
bool available();

// The user's scripts are installed (executable files).
bool scriptPresenti();
bool deskflowPresente();

// Deskflow's current mode, from its custom configuration; none without a file or a marker.
std::optional<std::string> deskflowMode();
// The marker rule on a configuration's text: the letters right after the first "modalita' ".
std::optional<std::string> modoDeskflowDa(std::string_view configurazione);
// The HDMI capture mode is on (Deskflow's mode is "acq").
bool acquisizione();
// The capture mode's Deskflow configuration is installed.
bool acquisizioneDisponibile();

// Starts the program at `path` with `argument` as its only argument, directly (never through
// a shell), output and errors to the null device; returns at once, a failed launch ignored.
void run(const std::filesystem::path& path, const std::string& argument);

// Asks for a switch to `modo` ("mac", "pc" or "pbp"), optionally to a given input, with an
// optional completion taking the success flag: handed unchanged to Collegamenti::passa.
void set(const std::string& modo, std::optional<int> ingresso = std::nullopt,
         std::function<void(bool riuscito)> fatto = {});

// Records `modo` as the current mode; a file already saying so is left untouched.
void scriviModo(const std::string& modo);

// Marks (creating the busy file again, which refreshes its date) or clears a switch.
void segnaOccupato(bool on);

// Moves Deskflow to the side of `modo` through the user's script, when it is installed. With
// the Mac driving two displays (Disposizione::dueSchermi) and the two-display configuration
// installed, "pc" becomes "pc2".
void deskflow(const std::string& modo);
// The same with the two-display answer given.
void deskflow(const std::string& modo, bool dueSchermi);

// Turns Deskflow's HDMI capture mode on ("acq") or back to the Mac ("mac").
void impostaAcquisizione(bool on);
// The menu's two Deskflow commands, which leave the monitor alone: Deskflow back to the Mac,
// and the capture mode switched over. Neither checks that the script is installed.
void resetMouse();
void toggleAcquisizione();

// Writes the inputs file for the user's script: "MAC=" and "PC=" lines with the inputs' VCP
// 0x60 codes, each only when known (the file is written, empty, even when neither is).
void scriviIngressi(std::optional<int> mac, std::optional<int> pc);

}  // namespace Schermo

}  // namespace velarco
