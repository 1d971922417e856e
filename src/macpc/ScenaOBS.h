#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Geometria.h"

namespace velarco {

// OBS Studio's scene files, as far as the capture mode reads them: the size of the picture a
// capture card source delivers.
namespace ScenaOBS {

// Larger files are not scene collections a user keeps; they are skipped unread.
inline constexpr std::uintmax_t massimaDimensione = 8 * 1024 * 1024;

// The capture size a scene collection's text gives: the first source of a capture card (the
// macOS one, "av_capture_input", by its "preset" or "resolution" text holding "WIDTHxHEIGHT";
// the Linux one, "v4l2_input", by its "resolution" number, the width in its high 16 bits and
// the height in the low ones). None for text that is not such JSON or names no size.
std::optional<Dimensione> risoluzione(std::string_view json);

// The first size found in the ".json" files of the folders, in order and each in directory
// order; unreadable, oversized and malformed files are skipped.
std::optional<Dimensione> risoluzioneIn(const std::vector<std::filesystem::path>& cartelle);

// The first "WIDTHxHEIGHT" in a text, 3 to 5 digits each, both above 0.
std::optional<Dimensione> dimensioneIn(std::string_view testo);

}  // namespace ScenaOBS

}  // namespace velarco
