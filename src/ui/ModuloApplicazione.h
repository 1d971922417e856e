#pragma once

namespace velarco {

// The app itself (tray, windows, the single instance) lives in a module of its own, so that
// the program the command line runs loads neither Qt's widgets nor the desktop's libraries
// for a one-shot command. The module is beside the program in a build tree, in the
// installation's library folder otherwise.
namespace ModuloApplicazione {

// The name of the module's entry point: int (int argc, char** argv), the app's exit code.
inline constexpr const char* ingresso = "velarco_esegui_applicazione";

// Loads the module and runs the app with the process's arguments, unchanged; 1, after saying
// why on stderr, when the module cannot be loaded.
int esegui(int argc, char** argv);

}  // namespace ModuloApplicazione

}  // namespace velarco
