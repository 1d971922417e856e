#pragma once

#include <string>
#include <vector>

#include "descrizioni/Blocco.h"
#include "descrizioni/DescrizioneTestuale.h"
#include "panel/Scheda.h"

namespace velarco {

class PannelloModel;

// The whole control panel as plain data: the sidebar's header and tab buttons, and the
// sections of the stored tab. Built from the panel model, the monitor's identity and the
// panel's persisted settings whenever the model notifies or a setting changes; the shell
// renders it and sends the elements' actions to AzioniPannello.
struct PannelloView {
    struct Intestazione {
        std::string titolo;        // the monitor's name, or "No ASUS monitor"
        std::string stato;         // the status line
        bool collegato = false;    // the dot: green when true, red when false
        std::string suggerimento;  // the dot's help text
        // With several ASUS monitors, one per monitor to drive instead; empty otherwise.
        struct Monitor {
            std::string titolo;
            bool guidato = false;
            Azione azione;
            bool operator==(const Monitor&) const = default;
        };
        std::vector<Monitor> monitor;
        bool operator==(const Intestazione&) const = default;
    };
    struct VoceScheda {
        Scheda scheda;
        std::string titolo;
        std::string icona;
        bool selezionata = false;
        bool operator==(const VoceScheda&) const = default;
    };

    Intestazione intestazione;
    std::vector<VoceScheda> schede;  // only the tabs available now
    Scheda scheda = Scheda::predefinita;  // the stored tab, shown even when not available
    std::vector<Sezione> sezioni;
    // Above the content, outside its scrolling: the manual's bar; empty on the other tabs.
    std::vector<Blocco> barra;
    // The manual's page shown, empty on the other tabs: the content starts at its top when
    // it changes.
    std::string pagina;

    bool operator==(const PannelloView&) const = default;

    static PannelloView descrivi(const PannelloModel& m);
};

// The panel as text, for tests and snapshots: the header, the tab list, then each section and
// its elements one per line (kind, key, text, value, enabled, selected), children indented.
std::string descrizioneTestuale(const PannelloView& vista);

}  // namespace velarco
