#pragma once

namespace velarco {

// The process: reads the command line, hands it to a running instance or becomes it, builds
// the world on the chosen platform and runs the Qt shell. Returns the exit code.
int eseguiApplicazione(int argc, char** argv);

}  // namespace velarco
