#pragma once

#include <vector>

#include "../MondoSimulato.h"
#include "monitor/Immagine.h"

namespace velarco {

// A brightness slider dragged through 100 distinct values over one second of virtual time,
// one value every 10 ms, with the write queue running as its thread would; what reached the
// bus. Shared by the write queue's test and its benchmark.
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
        const RegistroBus registro = w.monitor->registro();
        bool chiesto = false;
        for (const auto& tr : registro.trasferimenti()) {
            if (t.frame.empty() || tr.quando < t.frame.back().quando) continue;
            if (tr.scrittura && tr.byte.size() == 4 && tr.byte[1] == 0x01 && tr.byte[2] == 0x10) {
                chiesto = true;
            } else if (chiesto && !tr.scrittura && tr.esito == "ok" && tr.byte.size() == 11 &&
                       tr.byte[4] == 0x10 && (tr.byte[8] << 8 | tr.byte[9]) == t.ultimoChiesto) {
                t.lettoDopoUltimo = true;
            }
        }
        return t;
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
