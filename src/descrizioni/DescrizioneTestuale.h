#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

// Descriptions as text, for tests and snapshots: one element per line (kind, key, text, value,
// enabled, selected, the action it sends), children indented.
// One section: its header line, then its elements.
std::string descrizioneTestuale(const Sezione& sezione);
// One element (with its children), unindented.
std::string descrizioneTestuale(const Blocco& blocco);
// Elements alone, one per line in the same form (the white-matching controls).
std::string descrizioneTestuale(const std::vector<Blocco>& blocchi);

// A text as the dumps quote it.
std::string citazione(std::string_view testo);

}  // namespace velarco
