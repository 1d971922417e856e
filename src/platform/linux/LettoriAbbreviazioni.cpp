/*
 * Extracts keyboard shortcuts from the settings text of three desktops: the lines of gsettings,
 * KDE's kglobalshortcutsrc and Xfce's XML. Each reader goes through its text once, isolates the
 * accelerators and the name they belong to, and has Acceleratori parse them; aggiungi then adds
 * those that parsed. Malformed pieces are skipped without an error, so a result may be partial or
 * empty. Nothing is kept between calls, and names are copied into the result, which does not
 * depend on the caller's text.
 */
#include "platform/linux/LettoriAbbreviazioni.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/linux/Acceleratori.h"

namespace velarco::LettoriAbbreviazioni {

namespace {

// The carriage return is included so that lines ending in CR LF lose it too.
std::string_view senzaSpazi(std::string_view testo) {
    const std::size_t inizio = testo.find_first_not_of(" \t\r");
    if (inizio == std::string_view::npos) return {};
    const std::size_t fine = testo.find_last_not_of(" \t\r");
    return testo.substr(inizio, fine - inizio + 1);
}

// Calls `riga` with each line of `testo`.
template <class Funzione>
void perRiga(std::string_view testo, Funzione riga) {
    // A final line feed adds no empty line, but empty lines in between are passed on: "a\n\nb\n"
    // gives "a", "" and "b".
    while (!testo.empty()) {
        const std::size_t fine = testo.find('\n');
        riga(testo.substr(0, fine));
        if (fine == std::string_view::npos) break;
        testo.remove_prefix(fine + 1);
    }
}

// The strings of a GVariant text that is a string or an array of strings, in order; anything
// else (numbers, booleans, paths of other types) gives none.
std::vector<std::string> stringheGVariant(std::string_view valore) {
    // GVariant writes an empty array of strings with its type, as "@as []".
    if (valore.starts_with("@as ")) valore.remove_prefix(4);
    std::vector<std::string> stringhe;
    const bool lista = valore.starts_with('[');
    if (lista) {
        if (!valore.ends_with(']')) return {};
        valore = valore.substr(1, valore.size() - 2);
    }
    // Each turn reads one quoted string and the comma after it. A wrong element discards the
    // strings already read as well: "['a', 5]" gives none, not "a".
    for (;;) {
        valore = senzaSpazi(valore);
        if (valore.empty()) return stringhe;
        const char virgoletta = valore.front();
        if (virgoletta != '\'' && virgoletta != '"') return {};
        std::string stringa;
        std::size_t i = 1;
        for (; i < valore.size() && valore[i] != virgoletta; ++i) {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // string.
            if (valore[i] == '\\' && i + 1 < valore.size()) ++i;
            stringa.push_back(valore[i]);
        }
        if (i >= valore.size()) return {};  // never closed
        stringhe.push_back(std::move(stringa));
        valore.remove_prefix(i + 1);
        valore = senzaSpazi(valore);
        if (valore.empty()) return stringhe;
        if (!lista || valore.front() != ',') return {};
        valore.remove_prefix(1);
    }
}

// An accelerator that could not be parsed arrives here empty and is left out.
void aggiungi(std::vector<AbbreviazioneDesktop>& elenco, std::optional<Acceleratore> a,
              std::string_view nome) {
    if (a) elenco.push_back({a->tasto, a->modificatori, std::string(nome)});
}

// Where a kglobalshortcutsrc field ends: the first comma that is not a key of its own
// ("Ctrl+,"); npos in the last field.
std::size_t virgolaDiCampo(std::string_view campi) {
    // In "Ctrl+,,none,Help" the comma at 5 follows a plus and belongs to the key, so the search
    // goes on and gives 6. A comma at 0 has nothing before it and ends an empty field.
    std::size_t virgola = 0;
    while ((virgola = campi.find(',', virgola)) != std::string_view::npos && virgola > 0 &&
           campi[virgola - 1] == '+') {
        ++virgola;
    }
    return virgola;
}

// The text of an XML attribute value with the five predefined entities replaced.
std::string senzaEntita(std::string_view testo) {
    static constexpr std::pair<std::string_view, char> entita[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string chiaro;
    // A single pass, so that replaced text is not read again: "&amp;lt;" becomes "&lt;" and not
    // "<". Unknown entities stay as they are.
    for (std::size_t i = 0; i < testo.size();) {
        bool sostituita = false;
        for (const auto& [nome, carattere] : entita) {
            if (testo.substr(i).starts_with(nome)) {
                chiaro.push_back(carattere);
                i += nome.size();
                sostituita = true;
                break;
            }
        }
        if (!sostituita) chiaro.push_back(testo[i++]);
    }
    return chiaro;
}

// An attribute of an XML tag's text (between '<' and '>'); none when absent.
std::optional<std::string> attributo(std::string_view tag, std::string_view nome) {
    for (std::size_t da = 0;;) {
        const std::size_t trovato = tag.find(nome, da);
        if (trovato == std::string_view::npos) return std::nullopt;
        // Moved past the match before it is judged, so that each rejected match still advances the
        // search. Looking for "name" thus passes over the end of "rename" and goes on to the real
        // attribute.
        da = trovato + nome.size();
        const bool inizioParola =
            trovato > 0 &&
            (tag[trovato - 1] == ' ' || tag[trovato - 1] == '\t' || tag[trovato - 1] == '\n');
        std::string_view resto = tag.substr(da);
        const std::size_t uguale = resto.find_first_not_of(" \t\n");
        if (!inizioParola || uguale == std::string_view::npos || resto[uguale] != '=') continue;
        resto.remove_prefix(uguale + 1);
        // With nothing after the equals sign the search gives npos, which substr would reject with
        // an exception; the minimum turns it into an empty rest.
        resto = resto.substr(std::min(resto.size(), resto.find_first_not_of(" \t\n")));
        if (resto.empty() || (resto.front() != '"' && resto.front() != '\'')) return std::nullopt;
        // Only the quote that opened the value closes it, so the other kind may appear inside.
        const std::size_t chiusa = resto.find(resto.front(), 1);
        if (chiusa == std::string_view::npos) return std::nullopt;
        return senzaEntita(resto.substr(1, chiusa - 1));
    }
}

}  // namespace

// A line is a schema, a key and a value, and only the first two spaces divide it because the value
// may hold more. "org.gnome.desktop.wm.keybindings close ['<Alt>F4', '<Super>q']" gives two
// shortcuts, both named "close".
std::vector<AbbreviazioneDesktop> gsettings(std::string_view uscita) {
    std::vector<AbbreviazioneDesktop> elenco;
    perRiga(uscita, [&](std::string_view riga) {
        const std::size_t primo = riga.find(' ');
        if (primo == std::string_view::npos) return;
        const std::size_t secondo = riga.find(' ', primo + 1);
        if (secondo == std::string_view::npos) return;
        const std::string_view chiave = riga.substr(primo + 1, secondo - primo - 1);
        for (const std::string& testo : stringheGVariant(senzaSpazi(riga.substr(secondo + 1))))
            aggiungi(elenco, Acceleratori::daGtk(testo), chiave);
    });
    return elenco;
}

// A line is an action, then the active shortcuts, the default ones and a readable name, divided by
// commas. "Window Close=Alt+F4,Alt+F4,Close Window" gives Alt+F4 named "Close Window"; the
// defaults are passed over, as they need not be in force.
std::vector<AbbreviazioneDesktop> kglobalshortcutsrc(std::string_view testo) {
    std::vector<AbbreviazioneDesktop> elenco;
    perRiga(testo, [&](std::string_view riga) {
        riga = senzaSpazi(riga);
        if (riga.empty() || riga.front() == '[' || riga.front() == '#') return;
        // The first equals sign divides the line, so a shortcut such as "Meta+=" stays whole in
        // the value.
        const std::size_t uguale = riga.find('=');
        if (uguale == std::string_view::npos) return;
        const std::string_view azione = riga.substr(0, uguale);
        // The component's own name, not an action.
        if (azione.empty() || azione.starts_with("_k_")) return;
        const std::string_view valore = riga.substr(uguale + 1);
        const std::size_t dopoAttive = virgolaDiCampo(valore);
        std::string_view nome = azione;
        if (dopoAttive != std::string_view::npos) {
            const std::string_view resto = valore.substr(dopoAttive + 1);
            const std::size_t dopoPredefinite = virgolaDiCampo(resto);
            // A missing or blank third field leaves the action as the name.
            if (dopoPredefinite != std::string_view::npos &&
                !senzaSpazi(resto.substr(dopoPredefinite + 1)).empty()) {
                nome = senzaSpazi(resto.substr(dopoPredefinite + 1));
            }
        }
        std::string_view attive = valore.substr(0, dopoAttive);
        // Several active shortcuts are separated by tabs and each becomes an entry of its own;
        // "none" stands for no shortcut.
        for (;;) {
            const std::size_t tab = attive.find('\t');
            const std::string_view una = senzaSpazi(attive.substr(0, tab));
            if (!una.empty() && una != "none") aggiungi(elenco, Acceleratori::daKde(una), nome);
            if (tab == std::string_view::npos) break;
            attive.remove_prefix(tab + 1);
        }
    });
    return elenco;
}

// Not a full XML parser: it cuts at angle brackets, which relies on those inside attribute values
// being written as entities, as in "&lt;Alt&gt;F2".
std::vector<AbbreviazioneDesktop> xfce(std::string_view testo) {
    std::vector<AbbreviazioneDesktop> elenco;
    // The names of the open properties, outermost first.
    std::vector<std::string> aperte;
    for (std::size_t da = 0;;) {
        const std::size_t inizio = testo.find('<', da);
        if (inizio == std::string_view::npos) break;
        const std::size_t fine = testo.find('>', inizio);
        if (fine == std::string_view::npos) break;
        da = fine + 1;
        const std::string_view tag = testo.substr(inizio + 1, fine - inizio - 1);
        if (tag.starts_with("/property")) {
            if (!aperte.empty()) aperte.pop_back();
            continue;
        }
        if (!tag.starts_with("property")) continue;
        const std::string nome = attributo(tag, "name").value_or("");
        // At this point the last open name is the tag's parent, so only direct children of
        // "custom" count: their name is the accelerator and their value the name reported.
        if (!aperte.empty() && aperte.back() == "custom") {
            if (const std::optional<std::string> valore = attributo(tag, "value"))
                aggiungi(elenco, Acceleratori::daGtk(nome), *valore);
        }
        // A self-closing tag has no closing tag to remove it, and pushing it would hide "custom"
        // from the entries that follow. One without a name is pushed as empty text to keep the
        // nesting in step.
        if (!tag.ends_with('/')) aperte.push_back(nome);
    }
    return elenco;
}

}  // namespace velarco::LettoriAbbreviazioni
