#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometria.h"

namespace velarco {

// Deskflow's log as the capture mode follows it: the lines it appends and what a line says
// about where keyboard and mouse went. Nothing here is kept between calls.
namespace LogDeskflow {

// At most this much of what the log grew by is read at once: a log that grew more between two
// reads (Deskflow at a debug level, a runaway loop) is read from that far before its end, as
// the start reads it, so memory and time stay bounded.
inline constexpr std::uint64_t massimoDaLeggere = 1024 * 1024;

// The log's size; none when it is not a regular file whose size can be read.
std::optional<std::uint64_t> dimensione(const std::filesystem::path& log);

// The lines appended since `offset` bytes, which then moves to the end read. A log shorter than
// `offset` (cut or replaced) is read from its start; one that cannot be opened as a regular file
// gives none and leaves `offset`; one whose size cannot be read sets it to 0. Bytes that are not
// UTF-8 become U+FFFD; empty lines are dropped.
std::vector<std::string> righeNuove(const std::filesystem::path& log, std::uint64_t& offset);

// What a "switch from" line says; none for any other line.
struct Passaggio {
    bool versoPC = false;            // towards the screen named `pc`
    std::optional<Punto> entrata{};  // where the pointer entered it, when the line says
};
std::optional<Passaggio> passaggio(std::string_view riga, std::string_view pc);

// Deskflow started over or took a client anew: keyboard and mouse are on this computer.
bool ripartito(std::string_view riga);
// The same, as the start reads the log (a new server alone does not count there).
bool connessioneAccettata(std::string_view riga);

// The first "at X,Y" of a line with whole numbers X and Y (a minus sign allowed), as a point;
// none without one, or when a number is beyond any screen's coordinates.
std::optional<Punto> posizioneIn(std::string_view riga);

}  // namespace LogDeskflow

}  // namespace velarco
