#pragma once

namespace velarco {

// Runs the Qt shell with the process arguments; returns the exit code.
int eseguiApplicazione(int argc, char** argv);

}  // namespace velarco
