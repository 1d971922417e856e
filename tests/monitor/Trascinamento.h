#pragma once

#include <vector>

#include "../MondoSimulato.h"
#include "monitor/Immagine.h"

namespace velarco {

// A brightness slider dragged through 100 distinct values over one second of virtual time,
// one value every 10 ms, with the write queue running as its thread would; what reached the
// bus. Shared by the write queue's test and its benchmark; the panel's drag test reads the
// bus with it too.
struct Trascinamento {
    std::vector<MondoSimulato::Scrittura> frame;  // Set VCP frames for brightness, in order
    int ultimoChiesto = 0;
    Durata inizio{0};
    int valoriNonMostrati = 0;     // requests the cache did not show at once
    bool lettoDopoUltimo = false;  // the last value was read back after its frame
    bool pendenteAllaFine = true;

    static Trascinamento esegui(MondoSimulato& w) {
        Trascinamento t;
        Immagine& immagine = Immagine::shared();
        t.inizio = w.adesso();
        auto chiedi = [&t, &immagine](int v) {
            immagine.imposta(Ctrl::luminosita, v);
            t.ultimoChiesto = v;
            if (immagine.valore(Ctrl::luminosita)->cur != v) ++t.valoriNonMostrati;
        };
        chiedi(100);
        for (int i = 1; i < 100; ++i) {
            w.orologio().programma(t.inizio + i * 10ms, [&chiedi, i] { chiedi(100 - i); });
        }
        w.scritture().pompa();

        t.frame = w.scrittureDi(0x10);
        t.pendenteAllaFine = !immagine.pendenti().empty();
        t.lettoDopoUltimo =
            !t.frame.empty() && lettoDopo(w, t.frame.back().quando, t.ultimoChiesto);
        return t;
    }

    // Whether the monitor answered a Get VCP of brightness with `valore` after the frame
    // written at `quando`: the read that verifies that write.
    static bool lettoDopo(const MondoSimulato& w, Durata quando, int valore) {
        const RegistroBus registro = w.monitor->registro();
        bool chiesto = false;
        for (const auto& tr : registro.trasferimenti()) {
            if (tr.quando < quando) continue;
            if (tr.scrittura && tr.byte.size() == 4 && tr.byte[1] == 0x01 && tr.byte[2] == 0x10) {
                chiesto = true;
            } else if (chiesto && !tr.scrittura && tr.esito == "ok" && tr.byte.size() == 11 &&
                       tr.byte[4] == 0x10 && (tr.byte[8] << 8 | tr.byte[9]) == valore) {
                return true;
            }
        }
        return false;
    }

    // The shortest time between two frames.
    Durata intervalloMinimo() const {
        Durata minimo = Durata::max();
        for (std::size_t i = 1; i < frame.size(); ++i) {
            minimo = std::min(minimo, frame[i].quando - frame[i - 1].quando);
        }
        return minimo;
    }
};

}  // namespace velarco
