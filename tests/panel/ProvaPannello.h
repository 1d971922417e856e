#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "MondoPannello.h"
#include "panel/PannelloView.h"

namespace velarco {

// The panel's world as a test fixture: a test plugs a monitor (or none), the model refreshes,
// and the test reads the description built from it.
class ProvaPannello : public ::testing::Test, protected MondoPannello {
  protected:
    // Plugs `modello`, reads every control once and refreshes the model, as the panel finds
    // things when it opens.
    void collega(ModelloMonitor modello = ModelloMonitor::pa27jcv()) {
        asus = MondoPannello::collega(std::move(modello));
        aggiorna();
    }
    static void aggiorna() { m().aggiorna(); }
    // The panel with `scheda` stored as the chosen tab.
    PannelloView vista(Scheda scheda) {
        mondo.impostazioni().imposta(Scheda::chiave, std::string(scheda.rawValue()));
        return PannelloView::descrivi(m());
    }

    // The monitor model with its mode value at `valore` (a mode the firmware knows, `ctrl` the
    // codes adjustable in it, when its code is not one of the model's).
    static ModelloMonitor conModo(ModelloMonitor modello, int valore,
                                  std::set<std::uint8_t> ctrl = {}) {
        modello.vcp[0xE3].corrente = static_cast<std::uint16_t>(valore);
        const auto codice = static_cast<std::uint8_t>(valore >> 8);
        if (!modello.modo(codice)) modello.modi.push_back({codice, std::move(ctrl), {}});
        return modello;
    }
    // A TUF monitor without the RGB gains: no ProArt modes, no colour balance.
    static ModelloMonitor senzaRgb() {
        ModelloMonitor modello = ModelloMonitor::vg27aq();
        for (std::uint8_t codice : {0x16, 0x18, 0x1A}) modello.vcp.erase(codice);
        modello.capacita = ModelloMonitor::componiCapacita(modello.nome, modello.vcp,
                                                           ModelloMonitor::Scrittura::fitta);
        return modello;
    }

    IdDisplay asus = 0;
};

// A copy of the section of that key, failing the test when there is none.
inline Sezione sezione(const PannelloView& vista, std::string_view chiave) {
    for (const Sezione& s : vista.sezioni) {
        if (s.chiave == chiave) return s;
    }
    ADD_FAILURE() << "no section " << chiave;
    return {};
}
inline bool haSezione(const PannelloView& vista, std::string_view chiave) {
    for (const Sezione& s : vista.sezioni) {
        if (s.chiave == chiave) return true;
    }
    return false;
}

// A copy of the element of that key in a section, failing the test when there is none.
inline Blocco blocco(const Sezione& s, std::string_view chiave) {
    for (const Blocco& b : s.contenuto) {
        if (b.chiave == chiave) return b;
    }
    ADD_FAILURE() << "no element " << chiave << " in " << s.chiave;
    return {};
}
inline bool haBlocco(const Sezione& s, std::string_view chiave) {
    for (const Blocco& b : s.contenuto) {
        if (b.chiave == chiave) return true;
    }
    return false;
}

// The labels of a grid's selected options.
inline std::vector<std::string> selezionate(const Blocco& b) {
    std::vector<std::string> testi;
    for (const Blocco::Opzione& o : b.opzioni) {
        if (o.selezionata) testi.push_back(o.testo);
    }
    return testi;
}

}  // namespace velarco
