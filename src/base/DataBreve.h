#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "base/Orologio.h"

namespace velarco {

// A date and time as people read them in the interface language: the date abbreviated and the
// time shortened, "31 dic 2026, 14:05" in Italian, "Dec 31, 2026 at 2:05 PM" in English.
namespace DataBreve {

// In the interface language and the machine's time zone.
std::string testo(Istante data);

// At `scarto` from UTC, in `lingua` ("it", else English).
std::string testo(Istante data, std::chrono::seconds scarto, std::string_view lingua);

}  // namespace DataBreve
}  // namespace velarco
