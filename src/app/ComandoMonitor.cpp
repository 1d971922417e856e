/*
 * Turns command-line words into a checked ComandoMonitor and builds the help text. richiesto looks
 * at the raw arguments, options included, to tell a command from a launch of the app; analizza
 * takes the words alone, checks them in order and stops at the first error. One word table,
 * parole(), serves both recognition and help, so a command is listed under the words that are
 * accepted. voci() gathers the help as data and aiuto() lays it out as text.
 */
#include "app/ComandoMonitor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

#include "app/RigaDiComando.h"
#include "base/L.h"
#include "base/Lingua.h"
#include "base/Testo.h"
#include "monitor/LimitiVCP.h"

namespace velarco {

namespace {

// The four-iterator std::equal also compares lengths, so a prefix of a name does not match. The
// casts matter because std::tolower is undefined for negative char values, which UTF-8 bytes can
// be.
bool ugualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Joined in the order of ModoProArt::scelte(); both the unknown-mode error and the help show this
// list.
std::string nomiDeiModi() {
    std::string nomi;
    for (const ModoProArt& modo : ModoProArt::scelte()) {
        if (!nomi.empty()) nomi += ", ";
        nomi += modo.nome;
    }
    return nomi;
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
std::size_t colonne(std::string_view testo) {
    // A continuation byte has 10 as its top two bits. "à" is C3 A0: C3 masks to C0 and counts, A0
    // masks to 80 and does not, so the result is one column where size() would give two.
    return static_cast<std::size_t>(std::count_if(testo.begin(), testo.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Rows of two columns, the second aligned, each indented by two spaces.
std::string tabella(const std::vector<ComandoMonitor::Voce>& righe) {
    std::size_t larghezza = 0;
    // The widest left cell has to be known before the first row is written, hence two passes.
    for (const auto& [sinistra, _] : righe) larghezza = std::max(larghezza, colonne(sinistra));
    std::string testo;
    for (const auto& [sinistra, destra] : righe) {
        // The subtraction is unsigned and cannot wrap, since larghezza is the maximum over these
        // same rows. With only "-h, --help" (10 columns) and "-v, --version" (13), the first gets
        // 6 spaces and the second 3.
        testo +=
            "  " + sinistra + std::string(larghezza - colonne(sinistra) + 3, ' ') + destra + "\n";
    }
    return testo;
}

}  // namespace

// Each Azione needs a row here: voci() looks its actions up and dereferences the result without
// checking for the end. A new action also means raising the array size, here and in the header.
const std::array<ComandoMonitor::Parola, 5>& ComandoMonitor::parole() {
    static const std::array<Parola, 5> tutte{{
        {Azione::elenca, "elenca", "list"},
        {Azione::capacita, "capacita", "capabilities"},
        {Azione::leggi, "leggi", "get"},
        {Azione::scrivi, "scrivi", "set"},
        {Azione::modo, "modo", "mode"},
    }};
    return tutte;
}

std::optional<ComandoMonitor::Azione> ComandoMonitor::azioneDi(std::string_view parola) {
    for (const Parola& p : parole()) {
        // Either language works whatever the interface language is, but the match is exact:
        // "Leggi" is not a command, whereas mode names ignore case.
        if (parola == p.italiano || parola == p.inglese) return p.azione;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ComandoMonitor::numero(std::string_view testo) {
    int base = 10;
    // The length test leaves a bare "0x" in base 10, where parsing stops at the x and the text is
    // rejected. The prefix is removed because std::from_chars does not accept one itself: "0x10"
    // becomes "10" in base 16, which is 16.
    if (testo.size() > 2 && testo[0] == '0' && (testo[1] == 'x' || testo[1] == 'X')) {
        base = 16;
        testo.remove_prefix(2);
    }
    // Unsigned: no sign, no spaces, nothing after the digits.
    std::uint64_t valore = 0;
    const char* fine = testo.data() + testo.size();
    const auto [dove, errore] = std::from_chars(testo.data(), fine, valore, base);
    // dove short of fine means trailing characters, as in "16a". The last test guards the cast
    // below: 0xFFFFFFFFFFFFFFFF fits the unsigned type but would come out as -1.
    if (testo.empty() || errore != std::errc{} || dove != fine ||
        valore > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(valore);
}

// Fills azione and the operands that action takes; json, simula and monitor keep their defaults,
// as options are not read here.
LetturaComando ComandoMonitor::analizza(const std::vector<std::string>& parole) {
    const auto errore = [](std::string messaggio) {
        return LetturaComando{std::nullopt, std::move(messaggio)};
    };
    // An empty word ("") names no command either.
    if (parole.empty() || parole[0].empty()) return errore(L("manca il comando"));
    const std::optional<Azione> azione = azioneDi(parole[0]);
    if (!azione) return errore(L("comando sconosciuto: %@", citato(parole[0])));

    ComandoMonitor comando;
    comando.azione = *azione;
    // Counts the words consumed so far, so that the check at the end can name the first one left
    // over.
    std::size_t usate = 1;
    if (*azione == Azione::leggi || *azione == Azione::scrivi) {
        if (parole.size() < 2) return errore(L("manca il CODICE VCP"));
        const std::optional<std::int64_t> n = numero(parole[1]);
        // Two steps, one message: numero judges the spelling and LimitiVCP the range, so "abc" and
        // "300" both end up as an invalid code.
        const std::optional<std::uint8_t> codice = n ? LimitiVCP::codice(*n) : std::nullopt;
        if (!codice) {
            return errore(L("CODICE non valido: %@ (0…0xFF, in decimale o esadecimale con 0x)",
                            citato(parole[1])));
        }
        comando.codice = *codice;
        usate = 2;
    }
    // The block above has already run for scrivi, so the code is valid by now and the value is the
    // third word.
    if (*azione == Azione::scrivi) {
        if (parole.size() < 3) return errore(L("manca il VALORE"));
        const std::optional<std::int64_t> n = numero(parole[2]);
        const std::optional<int> valore = n ? LimitiVCP::valore(*n) : std::nullopt;
        if (!valore) {
            return errore(L("VALORE non valido: %@ (0…0xFFFF, in decimale o esadecimale con 0x)",
                            citato(parole[2])));
        }
        comando.valore = *valore;
        usate = 3;
    }
    if (*azione == Azione::modo) {
        if (parole.size() < 2) return errore(L("manca il NOME del modo"));
        const std::vector<ModoProArt>& scelte = ModoProArt::scelte();
        const auto trovato = std::find_if(scelte.begin(), scelte.end(), [&](const ModoProArt& m) {
            return ugualiSenzaMaiuscole(m.nome, parole[1]);
        });
        if (trovato == scelte.end()) {
            return errore(
                L("modo ProArt sconosciuto: %1$@ (modi: %2$@)", citato(parole[1]), nomiDeiModi()));
        }
        // Takes the entry from the list, so the name keeps its listed spelling however it was
        // typed.
        comando.modo = *trovato;
        usate = 2;
    }
    // For "leggi 0x10 5", usate is 2 and the error quotes "5".
    if (parole.size() > usate) return errore(L("argomento in più: %@", citato(parole[usate])));
    return {comando, {}};
}

bool ComandoMonitor::richiesto(const std::vector<std::string>& argomenti) {
    // This pass comes first so that help and version win even after a URL or an unknown option,
    // where the loop below would already have answered false.
    for (const std::string& a : argomenti) {
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version") {
            return true;
        }
    }
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& a = argomenti[i];
        // The "--monitor=" form carries its value in the same argument, so nothing more is
        // skipped; the separate form below also steps over the next argument.
        if (a == "--simula" || a == "--json" || a.starts_with("--monitor=")) continue;
        if (a == "--monitor") {
            ++i;  // its value
            continue;
        }
        // Other options, such as --istantanee, belong to the app, and so does a URL.
        if (a.starts_with("-") || RigaDiComando::eUrl(a)) return false;
        // Right after --simula, a word that names no command is the app's scenario file.
        return azioneDi(a) || i == 0 || argomenti[i - 1] != "--simula";
    }
    // Reached when there are no arguments or only the options skipped above: without a command
    // word, that is the app.
    return false;
}

ComandoMonitor::Aiuto ComandoMonitor::voci() {
    const std::string codice = L("CODICE");
    const std::string valore = L("VALORE");
    const std::string cartella = L("CARTELLA");
    const auto comando = [](Azione azione, const std::string& argomenti) {
        const auto& tutte = parole();
        // Dereferenced unchecked, which relies on parole() having a row for each action passed in.
        const Parola& p = *std::find_if(tutte.begin(), tutte.end(),
                                        [&](const Parola& q) { return q.azione == azione; });
        // The interface language's word first.
        const bool inglese = Lingua::codice() == "en";
        // The row for leggi begins "leggi, get" in Italian and "get, leggi" in English; any
        // language other than English puts the Italian word first.
        return std::string(inglese ? p.inglese : p.italiano) + ", " +
               std::string(inglese ? p.italiano : p.inglese) +
               (argomenti.empty() ? "" : " " + argomenti);
    };
    Aiuto aiuto;
    aiuto.uso = {
        "velarco [--simula [SCENARIO.json]] [--istantanee " + cartella + "] [URL…]",
        "velarco " + L("COMANDO") + " [" + L("ARGOMENTI") + "] [--monitor " + L("QUALE") +
            "] [--simula] [--json]",
    };
    aiuto.descrizione =
        L("Senza comando, Velarco resta nella barra di sistema e guida il monitor ASUS. "
          "Con un comando parla una volta con il monitor ed esce, senza toccare l'istanza "
          "in esecuzione.");
    aiuto.comandi = {
        {comando(Azione::elenca, ""),
         L("i monitor trovati: numero, nome, voce, bus, produttore, prodotto, seriale")},
        {comando(Azione::capacita, ""), L("la stringa delle capacità e i codici VCP che dichiara")},
        {comando(Azione::leggi, codice), L("il valore attuale e il massimo di un codice VCP")},
        {comando(Azione::scrivi, codice + " " + valore),
         L("scrive un valore e lo rilegge; rifiutato se il monitor non dichiara il codice o il "
           "valore")},
        {comando(Azione::modo, L("NOME")), L("sceglie un modo ProArt: %@", nomiDeiModi())},
    };
    aiuto.numeri =
        L("CODICE (0…0xFF) e VALORE (0…0xFFFF) si scrivono in decimale o in esadecimale "
          "con 0x: 16 e 0x10 sono lo stesso codice.");
    aiuto.opzioni = {
        {"--simula", L("il monitor simulato invece di quello di questo computer")},
        {"--json", L("un oggetto JSON sull'uscita standard invece del testo")},
        {"--monitor " + L("QUALE"),
         L("il monitor con cui parlare: il numero di elenca, il connettore (DP-1), il bus "
           "(/dev/i2c-4 o 4), il seriale EDID o il modello; senza, quello che guida l'app")},
        {"--istantanee " + cartella, L("disegna il menu e le finestre in CARTELLA ed esce")},
        {"-h, --help", L("mostra questo aiuto")},
        {"-v, --version", L("mostra la versione")},
    };
    // The numbers come from the Esito constants, so the table follows the enum. The bare uso here
    // is the exit code, not the synopsis field of the same name.
    aiuto.esiti = {
        {std::to_string(ok), L("fatto")},
        {std::to_string(guasto), L("il monitor non ha risposto o non ha preso il valore")},
        {std::to_string(uso), L("riga di comando sbagliata")},
        {std::to_string(nessunMonitor), L("nessun monitor trovato")},
        {std::to_string(rifiutato),
         L("rifiutato: il monitor non dichiara il codice, il valore o il modo, o non supporta il "
           "codice")},
        {std::to_string(occupato),
         L("occupato: Velarco aperta o un altro programma usa il monitor")},
    };
    return aiuto;
}

std::string ComandoMonitor::aiuto() {
    const Aiuto aiuto = voci();
    std::string testo = L("Uso:") + "\n";
    for (const std::string& riga : aiuto.uso) testo += "  " + riga + "\n";
    testo += "\n" + aiuto.descrizione + "\n\n";
    // tabella ends each row with a new line, so the "\n" that opens the next section leaves a
    // blank line between them.
    testo += L("Comandi:") + "\n" + tabella(aiuto.comandi);
    testo += "\n" + aiuto.numeri + "\n\n";
    testo += L("Opzioni:") + "\n" + tabella(aiuto.opzioni);
    testo += "\n" + L("Codici d'uscita:") + "\n" + tabella(aiuto.esiti);
    return testo;
}

}  // namespace velarco
