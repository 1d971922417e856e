#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Orologio.h"

namespace velarco {

// Dates as ISO-8601 text in UTC with milliseconds, "2025-01-31T08:05:09.250Z": what people
// read in stored files and reports.
namespace DataIso {

// Sub-millisecond parts are dropped (rounded down).
std::string testo(Istante data);

// Reads the form `testo` writes, also with no fraction or with 1 to 9 fraction digits; none for
// anything else, including impossible dates.
std::optional<Istante> daTesto(std::string_view testo);

}  // namespace DataIso
}  // namespace velarco
