#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ServiziAV.h"

namespace velarco {

// The monitors the command line lists and talks to, numbered from 1 in the platform's order
// (stable while nothing is plugged or unplugged), and the one a "--monitor" choice names.
namespace SceltaMonitor {

struct Voce {
    int numero = 0;
    VoceServizioAV voce;
    std::string nome;  // the EDID's name, else its vendor and product; empty for an unknown display
};

// The external displays' entries.
std::vector<Voce> elenco(const std::vector<VoceServizioAV>& voci);

// One line per monitor, as the candidates of a refused choice are listed.
std::string riga(const Voce& voce);

struct Esito {
    std::optional<Voce> scelta;
    std::string errore;  // why none: unknown, or ambiguous with the candidates
};

// The monitor `quale` names, tried in this order, the first kind that matches deciding: its
// number; its connector ("card0-DP-1", "DP-1"); its bus ("/dev/i2c-4", "i2c-4", "4"); its EDID
// serial; its model name ("ASUS PA27JCV", "PA27JCV", any case). Two matches of that kind are
// ambiguous.
Esito risolvi(std::string_view quale, const std::vector<Voce>& voci);

}  // namespace SceltaMonitor

}  // namespace velarco
