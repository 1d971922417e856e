/*
 * Writes the element tree as indented text that can be compared line by line. descriviBlocco()
 * appends an element's line, then its options and zones, and calls itself for the children one
 * level deeper. The public overloads choose the starting level and pass one string down by
 * reference. Attributes come in a fixed order, and many are written only when set, so a dump shows
 * what differs from the plain case.
 */
#include "descrizioni/DescrizioneTestuale.h"

#include <cstdio>
#include <string_view>

namespace velarco {

// Copied into a std::string first, since a string_view cannot be added to a literal.
std::string citazione(std::string_view testo) {
    return "\"" + std::string(testo) + "\"";
}

namespace {

// There is no default label, so a compiler that checks switches over enumerations can report a
// type without a case. Such a value prints as "?".
std::string_view nomeTipo(Blocco::Tipo tipo) {
    switch (tipo) {
        case Blocco::Tipo::cursore:
            return "cursore";
        case Blocco::Tipo::scelte:
            return "scelte";
        case Blocco::Tipo::etichetta:
            return "etichetta";
        case Blocco::Tipo::rigaInfo:
            return "rigaInfo";
        case Blocco::Tipo::testo:
            return "testo";
        case Blocco::Tipo::interruttore:
            return "interruttore";
        case Blocco::Tipo::selettore:
            return "selettore";
        case Blocco::Tipo::pulsante:
            return "pulsante";
        case Blocco::Tipo::voceSchermo:
            return "voceSchermo";
        case Blocco::Tipo::attesa:
            return "attesa";
        case Blocco::Tipo::divisore:
            return "divisore";
        case Blocco::Tipo::riga:
            return "riga";
        case Blocco::Tipo::anteprimaZone:
            return "anteprimaZone";
        case Blocco::Tipo::iconaApp:
            return "iconaApp";
        case Blocco::Tipo::casellaTasti:
            return "casellaTasti";
        case Blocco::Tipo::testoFormattato:
            return "testoFormattato";
        case Blocco::Tipo::rigaLink:
            return "rigaLink";
    }
    return "?";
}

// descriviBlocco() asks only for styles other than normale, so that name does not reach the dumps.
std::string_view nomeStile(Blocco::Stile stile) {
    switch (stile) {
        case Blocco::Stile::normale:
            return "normale";
        case Blocco::Stile::attenuato:
            return "attenuato";
        case Blocco::Stile::avviso:
            return "avviso";
        case Blocco::Stile::distruttivo:
            return "distruttivo";
        case Blocco::Stile::titolo:
            return "titolo";
    }
    return "?";
}

// A theme colour by its name; one of no name by its two values.
std::string nomeColore(const Tema::Colore& c) {
    // The comparison takes both values, so a colour built by hand from the two values of red also
    // prints as "red".
    constexpr std::array<std::pair<Tema::Colore, std::string_view>, 10> nomi{{
        {Tema::panel, "panel"}, {Tema::card, "card"}, {Tema::chip, "chip"},
        {Tema::line, "line"}, {Tema::text, "text"}, {Tema::muted, "muted"},
        {Tema::orange, "orange"}, {Tema::control, "control"}, {Tema::green, "green"},
        {Tema::red, "red"},
    }};
    for (const auto& [colore, nome] : nomi) {
        if (colore == c) return std::string(nome);
    }
    // Light value first, six digits each: 0x102030 and 0x1F give "102030/00001F". Two 24-bit
    // values take 14 characters with the terminator.
    char testo[16];
    std::snprintf(testo, sizeof testo, "%06X/%06X", c.chiaro, c.scuro);
    return testo;
}


// Four significant digits without trailing zeros: a third gives 0.3333 and a half 0.5, so rounding
// noise in the last bits does not change a dump.
std::string frazione(double x) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.4g", x);
    return testo;
}

// Parameter and numbers are left out when empty: setMode with the parameter pc and no numbers
// gives -> setMode "pc".
std::string azione(const Azione& a) {
    std::string testo = "-> " + std::string(a.comando.nome());
    if (!a.parametro.empty()) testo += " " + citazione(a.parametro);
    if (!a.numeri.empty()) {
        testo += " [";
        for (std::size_t i = 0; i < a.numeri.size(); ++i) {
            if (i > 0) testo += ", ";
            testo += std::to_string(a.numeri[i]);
        }
        testo += "]";
    }
    return testo;
}

// Appends to testo and never clears it, so callers can chain elements. livello counts steps of two
// spaces and must not be negative.
void descriviBlocco(const Blocco& b, int livello, std::string& testo) {
    const std::string margine(static_cast<std::size_t>(livello) * 2, ' ');
    testo += margine;
    testo += nomeTipo(b.tipo);
    testo += " " + b.chiave;
    if (!b.testo.empty()) testo += " " + citazione(b.testo);
    if (!b.dettaglio.empty()) testo += " / " + citazione(b.dettaglio);
    if (!b.valore.empty()) testo += " = " + b.valore;
    if (b.tipo == Blocco::Tipo::cursore) testo += " (0…" + std::to_string(b.max) + ")";
    testo += b.abilitato ? " on" : " off";
    // Both states are written for these two types, so switching off shows as [ ] and not as a
    // missing word.
    if (b.tipo == Blocco::Tipo::interruttore || b.tipo == Blocco::Tipo::voceSchermo) {
        testo += b.attivo ? " [x]" : " [ ]";
    }
    if (b.tipo == Blocco::Tipo::casellaTasti && b.attivo) testo += " in ascolto";
    if (b.tipo == Blocco::Tipo::scelte) testo += " colonne " + std::to_string(b.colonne);
    if (b.stile != Blocco::Stile::normale) testo += " stile " + std::string(nomeStile(b.stile));
    if (!b.icona.empty()) testo += " icona " + b.icona;
    if (b.colore) testo += " colore " + nomeColore(*b.colore);
    if (b.casella) testo += " casella";
    if (b.ampio) testo += " ampio";
    if (b.principale) testo += " principale";
    if (b.spazio) testo += " spazio";
    if (b.fondo) testo += " fondo";
    if (b.larghezzaFissa > 0) testo += " larghezza " + std::to_string(b.larghezzaFissa);
    if (b.cifre) testo += " cifre";
    if (!b.suggerimento.empty()) testo += " aiuto " + citazione(b.suggerimento);
    if (b.azione) testo += " " + azione(*b.azione);
    testo += '\n';
    // Options and zones are indented like children: for an element at level 1, which has two
    // spaces, they get four.
    const std::string margineFigli(static_cast<std::size_t>(livello + 1) * 2, ' ');
    for (const Blocco::Opzione& o : b.opzioni) {
        testo += margineFigli + (o.selezionata ? "[x] " : "[ ] ") + citazione(o.testo) + " = " +
                 std::to_string(o.valore) + '\n';
    }
    for (const Blocco::Zona& z : b.zone) {
        testo += margineFigli + "zona " + z.id + " " + citazione(z.nome) + " " + frazione(z.x) + " " +
                 frazione(z.y) + " " + frazione(z.larghezza) + "x" + frazione(z.altezza) + '\n';
    }
    // Children follow the options and zones of their parent, depth first, so a subtree stays
    // together.
    for (const Blocco& figlio : b.figli) descriviBlocco(figlio, livello + 1, testo);
}

}  // namespace

std::string descrizioneTestuale(const Blocco& blocco) {
    std::string testo;
    descriviBlocco(blocco, 0, testo);
    return testo;
}

// The leading line break sets sections apart when their dumps are joined. Contents start at level
// 1, under the header.
std::string descrizioneTestuale(const Sezione& s) {
    std::string testo = "\n§ " + s.chiave + " " + citazione(s.titolo) + " icona " + s.icona;
    if (s.nota) testo += " nota " + citazione(*s.nota);
    testo += s.collassabile ? " pieghevole" : " fissa";
    testo += s.aperta ? " aperta" : " chiusa";
    if (s.scoperta) testo += " scoperta";
    testo += '\n';
    for (const Blocco& b : s.contenuto) descriviBlocco(b, 1, testo);
    return testo;
}

// Each element starts at level 0; an empty list gives an empty text.
std::string descrizioneTestuale(const std::vector<Blocco>& blocchi) {
    std::string testo;
    for (const Blocco& b : blocchi) descriviBlocco(b, 0, testo);
    return testo;
}

}  // namespace velarco
