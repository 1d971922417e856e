#pragma once

// How the value types read in a failed assertion: by their fields, not as raw bytes. Included
// wherever a test compares one, so that every test of a program prints it the same way.
#include <ios>
#include <ostream>

#include "base/BloccoEsclusivo.h"
#include "macpc/Collegamenti.h"
#include "monitor/Ctrl.h"
#include "monitor/ValoreVCP.h"
#include "platform/Geometria.h"
#include "platform/IdentitaDisplay.h"

namespace velarco {

inline void PrintTo(const ValoreVCP& v, std::ostream* os) {
    *os << "{cur " << v.cur << ", max " << v.max << "}";
}

inline void PrintTo(Ctrl c, std::ostream* os) {
    *os << c.nome() << " (0x" << std::hex << std::uppercase << int{c.rawValue()} << std::dec
        << std::nouppercase << ")";
}

inline void PrintTo(const IdentitaDisplay& d, std::ostream* os) {
    *os << "{" << lettereProduttore(d.produttore) << " (" << d.produttore << "), prodotto 0x"
        << std::hex << std::uppercase << d.prodotto << std::dec << std::nouppercase << ", seriale "
        << d.seriale << "}";
}

inline void PrintTo(const Punto& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const Dimensione& d, std::ostream* os) {
    *os << d.larghezza << " × " << d.altezza;
}

inline void PrintTo(const Rettangolo& r, std::ostream* os) {
    *os << r.larghezza << " × " << r.altezza << " at (" << r.x << ", " << r.y << ")";
}

inline void PrintTo(BloccoEsclusivo::Stato s, std::ostream* os) {
    switch (s) {
        case BloccoEsclusivo::Stato::preso:
            *os << "preso";
            return;
        case BloccoEsclusivo::Stato::occupato:
            *os << "occupato";
            return;
        case BloccoEsclusivo::Stato::errore:
            *os << "errore";
            return;
    }
    *os << "Stato(" << static_cast<int>(s) << ")";
}

namespace Collegamenti {
// The record as it is stored: every field by name.
inline void PrintTo(const Stato& s, std::ostream* os) {
    *os << s.codifica();
}
}  // namespace Collegamenti

}  // namespace velarco
