/*
 * Rewords the program's Italian texts for a free desktop before they are translated. The table
 * pairs each text written in the Mac's words with the desktop's own, and a map built from it on
 * first use answers the lookups of traduci. A text found there is swapped, gets this computer's
 * name as one more argument, and then passes through L and formatta; a text not found takes the
 * same last two steps unchanged. The name is worked out anew for each swapped text, so a changed
 * setting shows in the next one. Modifier and key names do not use the table.
 */
#include "platform/nulla/ParoleDesktop.h"

#include <sys/utsname.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Contesto.h"
#include "base/Utf8.h"

namespace velarco {

namespace {

// The left text is a lookup key and must equal, byte for byte, what callers pass to traduci, down
// to "…", "«" and the accents. If a text is edited where it is used but not here, nothing fails:
// the user just reads the Mac's wording again. The computer's name follows the original arguments,
// so its number is their count plus one. "Mac su %@ · altro computer su %@" with "A" and "B" gets
// the name third, and "%3$@ su %1$@ · altro computer su %2$@" gives "Linux su A · altro computer
// su B". A plain "%@" means the name only where the original takes no argument.
constexpr ParoleDesktop::Forma kForme[]{
    // The status-bar menu
    {"Impostazioni Monitor di macOS…", "Impostazioni schermo…"},
    {"Impostazioni Monitor di macOS non si aprono",
     "Nessun programma delle impostazioni dello schermo: installa quello del tuo desktop o "
     "arandr"},
    {"Tutto Mac (%@)", "Tutto %2$@ (%1$@)"},
    {"Tutto Mac", "Tutto %@"},
    {"Schermo diviso (PC | Mac)", "Schermo diviso (PC | %@)"},
    {"Riporta il mouse sul Mac", "Riporta il mouse su %@"},
    {"Se il mouse resta bloccato nel PC: rimette Deskflow in modalità Mac senza cambiare il "
     "monitor",
     "Se il mouse resta bloccato nel PC: rimette Deskflow in modalità %@ senza cambiare il "
     "monitor"},
    {"Per il PC visto sul Mac con la scheda di acquisizione: ⌃⌥⌘W passa al PC, ⌃⌥⌘M torna al Mac",
     "Per il PC visto su %1$@ con la scheda di acquisizione: Ctrl+Alt+Super+W passa al PC, "
     "Ctrl+Alt+Super+M torna a %1$@"},
    {"%@ attivo: la modalità segue il segnale HDR del Mac",
     "%1$@ attivo: la modalità segue il segnale HDR di %2$@"},
    {"Per scegliere una modalità, disattiva HDR in Impostazioni → Monitor",
     "Per scegliere una modalità, disattiva HDR nelle impostazioni dello schermo"},
    // Switching messages
    {"Lo schermo diviso non si è acceso con questi ingressi: il monitor resta sul Mac.",
     "Lo schermo diviso non si è acceso con questi ingressi: il monitor resta su %@."},
    {"Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti».",
     "Ingresso di %@ non ancora rilevato: usa «Rileva collegamenti»."},
    {"Il monitor non mostra il Mac su %@: controlla il cavo o scegli l'ingresso del Mac.",
     "Il monitor non mostra %2$@ su %1$@: controlla il cavo o scegli l'ingresso di %2$@."},
    {"Con lo schermo diviso acceso non si possono provare gli ingressi: passa a «Tutto Mac» e "
     "riprova.",
     "Con lo schermo diviso acceso non si possono provare gli ingressi: passa a «Tutto %@» e "
     "riprova."},
    // The control panel
    {"Automatica (lingua del Mac)", "Automatica (lingua del sistema)"},
    {"principale (barra dei menu e Dock)", "principale"},
    {"Profilo colore di macOS", "Profilo colore"},
    {"Profilo colore macOS", "Profilo colore"},
    {"Per un confronto fedele disattiva True Tone sullo Studio Display (Impostazioni → Monitor).",
     "Per un confronto fedele disattiva True Tone sullo Studio Display."},
    {"%@ attivo: in HDR la modalità segue il segnale del Mac. Per sceglierne un'altra disattiva "
     "HDR in Impostazioni → Monitor.",
     "%1$@ attivo: in HDR la modalità segue il segnale di %2$@. Per sceglierne un'altra "
     "disattiva HDR nelle impostazioni dello schermo."},
    {"Mac e PC", "%@ e PC"},
    {"Diviso PC | Mac", "Diviso PC | %@"},
    {"questo Mac", "questo computer"},
    {"tutto Mac", "tutto %@"},
    {"Il Mac è su", "%@ è su"},
    {"Mac su %@ · nessun altro computer rilevato", "%2$@ su %1$@ · nessun altro computer rilevato"},
    {"Mac su %@ · altro computer su %@", "%3$@ su %1$@ · altro computer su %2$@"},
    {"Per il PC visto sul Mac con la scheda di acquisizione (OBS o QuickTime): ⌃⌥⌘W passa mouse "
     "e tastiera al PC, ⌃⌥⌘M li riporta sul Mac (valgono anche con la tastiera sul PC). Il "
     "monitor non cambia; cambiando modalità del monitor si spegne.",
     "Per il PC visto su %1$@ con la scheda di acquisizione (OBS): Ctrl+Alt+Super+W passa mouse "
     "e tastiera al PC, Ctrl+Alt+Super+M li riporta su %1$@ (valgono anche con la tastiera sul "
     "PC). Il monitor non cambia; cambiando modalità del monitor si spegne."},
    {"Un clic nella finestra «Proiettore» di OBS, ovunque sia e comunque sia grande, porta mouse "
     "e tastiera sul PC nel punto cliccato; ⌃⌥⌘M li riporta sul Mac. Serve il permesso "
     "Accessibilità.",
     "Un clic nella finestra «Proiettore» di OBS, ovunque sia e comunque sia grande, porta mouse "
     "e tastiera sul PC nel punto cliccato; Ctrl+Alt+Super+M li riporta su %@. Serve il "
     "permesso del desktop."},
    {"Scegli una disposizione, poi clicca una zona: la finestra dell'ultima app usata si sposta "
     "lì, sullo schermo dove si trova. Le zone sono anche nel menu della barra (Disponi "
     "finestra).",
     "Scegli una disposizione, poi clicca una zona: la finestra dell'ultima app usata si sposta "
     "lì, sullo schermo dove si trova. Le zone sono anche nel menu dell'icona di Velarco "
     "(Disponi finestra)."},
    {"Per spostare le finestre Velarco ha bisogno del permesso Accessibilità (Impostazioni di "
     "Sistema → Privacy e sicurezza). Al primo clic su una zona macOS lo chiede.",
     "Per spostare le finestre Velarco ha bisogno del permesso del desktop, che finora non l'ha "
     "concesso."},
    {"Quando lasci l'app torna la modalità di prima. Il profilo colore di macOS segue la "
     "modalità. In HDR non cambia nulla.",
     "Quando lasci l'app torna la modalità di prima. Il profilo colore segue la modalità. In HDR "
     "non cambia nulla."},
    // The manual
    {"Preimpostazioni di colore del monitor: Native (gamut pieno del pannello), sRGB (web e uso "
     "generale), Adobe RGB (fotografia e stampa), DCI-P3 (cinema), BT.2020 e Rec.709 (video), "
     "DICOM (immagini mediche), User mode (regolazioni libere). Ogni modalità abilita solo i "
     "controlli che ASUS prevede per quella modalità: gli altri appaiono disattivati. In HDR la "
     "modalità segue il segnale del Mac.",
     "Preimpostazioni di colore del monitor: Native (gamut pieno del pannello), sRGB (web e uso "
     "generale), Adobe RGB (fotografia e stampa), DCI-P3 (cinema), BT.2020 e Rec.709 (video), "
     "DICOM (immagini mediche), User mode (regolazioni libere). Ogni modalità abilita solo i "
     "controlli che ASUS prevede per quella modalità: gli altri appaiono disattivati. In HDR la "
     "modalità segue il segnale di %@."},
    {"Mostra due sorgenti affiancate: con Velarco il PC a sinistra e il Mac a destra. Si attiva "
     "con ⌃⌥⌘P o dalla scheda Ingressi.",
     "Mostra due sorgenti affiancate: con Velarco il PC a sinistra e %@ a destra. Si attiva con "
     "Ctrl+Alt+Super+P o dalla scheda Ingressi."},
    {"Il monitor ha un sensore di orientamento: ruotandolo, Velarco ruota di conseguenza "
     "l'immagine del Mac. Una scelta manuale sospende la rotazione automatica.",
     "Il monitor ha un sensore di orientamento: ruotandolo, Velarco ruota di conseguenza "
     "l'immagine di %@. Una scelta manuale sospende la rotazione automatica."},
    {"Sceglie quale monitor ha la barra dei menu e il Dock, mantenendo la disposizione impostata "
     "in Impostazioni → Monitor.",
     "Sceglie quale monitor è il principale, mantenendo la disposizione impostata nelle "
     "impostazioni dello schermo."},
    {"Quando cambia la modalità ProArt (dall'app, dalle scorciatoie o dai tasti del monitor) "
     "Velarco assegna a macOS il profilo colore corrispondente, così macOS e monitor restano "
     "allineati.",
     "Quando cambia la modalità ProArt (dall'app, dalle scorciatoie o dai tasti del monitor) "
     "Velarco assegna al monitor il profilo colore corrispondente nel gestore del colore, così "
     "sistema e monitor restano allineati."},
    {"Dispone la finestra attiva in una zona dello schermo (colonne, terzi, quadranti, righe). Dal "
     "pannello o dal menu «Disponi finestra». Richiede il permesso Accessibilità.",
     "Dispone la finestra attiva in una zona dello schermo (colonne, terzi, quadranti, righe). Dal "
     "pannello o dal menu dell'icona di Velarco («Disponi finestra»). Richiede il permesso del "
     "desktop di spostare le finestre."},
    {"Con Deskflow tastiera e mouse del Mac controllano anche il PC. ⌃⌥⌘I alterna tutto Mac / "
     "tutto PC (con lo schermo diviso va a tutto schermo sul lato del mouse); il mouse segue la "
     "modalità. Se resta bloccato nel PC: «Riporta il mouse sul Mac». Con il PC visto sul Mac "
     "tramite una scheda di acquisizione HDMI: «Mouse sul PC via acquisizione HDMI»: un clic nel "
     "proiettore di OBS o ⌃⌥⌘W passa al PC, ⌃⌥⌘M torna al Mac.",
     "Con Deskflow tastiera e mouse di %1$@ controllano anche il PC. Ctrl+Alt+Super+I alterna "
     "tutto %1$@ / tutto PC (con lo schermo diviso va a tutto schermo sul lato del mouse); il "
     "mouse segue la modalità. Se resta bloccato nel PC: «Riporta il mouse su %1$@». Con il PC "
     "visto su %1$@ tramite una scheda di acquisizione HDMI: «Mouse sul PC via acquisizione "
     "HDMI»: un clic nel proiettore di OBS o Ctrl+Alt+Super+W passa al PC, Ctrl+Alt+Super+M "
     "torna a %1$@."},
    // Shortcuts
    {"Già usata da macOS: %@.", "Già usata dal sistema: %@."},
    {"macOS non l'ha accettata: probabilmente un'altra app la usa già.",
     "Il sistema non l'ha accettata: probabilmente un'altra app la usa già."},
    {"Clicca una casella e premi la combinazione. ⌫ la cancella, ⎋ annulla. Prima di salvarla "
     "Velarco controlla che non sia già usata da macOS, da un'altra app o da un'altra funzione.",
     "Clicca una casella e premi la combinazione. Backspace la cancella, Esc annulla. Prima di "
     "salvarla Velarco controlla che non sia già usata dal sistema, da un'altra app o da "
     "un'altra funzione."},
    {"Già usata dal programma delle scorciatoie Mac/PC (⌃⌥⌘P schermo diviso, ⌃⌥⌘I cambia "
     "ingresso).",
     "Già usata dal programma delle scorciatoie %@/PC (Ctrl+Alt+Super+P schermo diviso, "
     "Ctrl+Alt+Super+I cambia ingresso)."},
    {"Le scorciatoie funzionano con qualsiasi app in primo piano. Con il mouse sul PC (Deskflow) "
     "valgono solo ⌃⌥⌘P e ⌃⌥⌘I del programma delle scorciatoie Mac/PC.",
     "Le scorciatoie funzionano con qualsiasi app in primo piano. Con il mouse sul PC (Deskflow) "
     "valgono solo Ctrl+Alt+Super+P e Ctrl+Alt+Super+I del programma delle scorciatoie %@/PC."},
    {"Scorciatoie: ⌃⌥⌘P schermo diviso · ⌃⌥⌘I cambia ingresso",
     "Scorciatoie: Ctrl+Alt+Super+P schermo diviso · Ctrl+Alt+Super+I cambia ingresso"},
    {"Scorciatoia: ⌃⌥⌘I cambia ingresso", "Scorciatoia: Ctrl+Alt+Super+I cambia ingresso"},
    {"Il monitor accetta un ingresso solo se lì c'è un computer acceso: Velarco lo controlla a "
     "ogni cambio (menu, scorciatoie, ⌃⌥⌘I) e, se non c'è segnale, lo dice e non cambia niente. "
     "Gli ingressi usati si imparano da soli, anche quando li cambi dall'OSD.",
     "Il monitor accetta un ingresso solo se lì c'è un computer acceso: Velarco lo controlla a "
     "ogni cambio (menu, scorciatoie, Ctrl+Alt+Super+I) e, se non c'è segnale, lo dice e non "
     "cambia niente. Gli ingressi usati si imparano da soli, anche quando li cambi dall'OSD."},
    // The conflict check's advice names the desktop's modifiers. Shift or Super alone, or the
    // two together, type text or reach the desktop here rather than the apps' menus.
    {"Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧).",
     "Usa almeno un tasto modificatore (Ctrl, Alt, Maiusc, Super)."},
    {"%@ si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥.",
     "%1$@ si usa già nelle app o nel desktop: aggiungi Ctrl o Alt."},
};

// Maps each Mac text to its desktop text. Keys and values are views, not copies, which is sound
// because they point into the string literals of kForme, and those live as long as the program.
const std::unordered_map<std::string_view, std::string_view>& formePerTesto() {
    // Built by the first call and constant from then on. The language makes the initialisation of
    // a local static happen once even when threads race for it, and later lookups only read, so no
    // lock is needed.
    static const std::unordered_map<std::string_view, std::string_view> mappa = [] {
        std::unordered_map<std::string_view, std::string_view> m;
        // emplace keeps the entry already there, so if two rows had the same Mac text the first
        // would win and the second would be ignored without notice.
        for (const ParoleDesktop::Forma& forma : kForme) m.emplace(forma.delMac, forma.delDesktop);
        return m;
    }();
    return mappa;
}

// The kernel's own name ("Linux", "FreeBSD"), which is what such a desktop is called.
std::string nomeDelSistema() {
    utsname sistema{};
    // Gives a fixed name when the call fails or the field is empty, so the result is never an
    // empty string. computerLocale depends on that, as it returns this value when it has nothing
    // better.
    if (::uname(&sistema) != 0 || sistema.sysname[0] == '\0') return "Linux";
    return sistema.sysname;
}

// Keys that print nothing, as the desktop's keyboard settings name them (Italian, through L);
// the arrows, Space and the function keys keep the program's own names.
constexpr std::pair<std::uint32_t, std::string_view> kNomiTasti[]{
    {36, "Invio"}, {48, "Tab"},   {53, "Esc"},    {51, "Backspace"}, {117, "Canc"},
    {115, "Home"}, {119, "Fine"}, {116, "PagSu"}, {121, "PagGiù"},
};

// True for the ASCII control characters, tab, line feed and DEL (0x7F) among them. It looks at
// single bytes, so it can be run over UTF-8 text without decoding it.
bool carattereDiControllo(char c) {
    // char may be signed, and then the bytes of a non-ASCII letter are negative and would pass the
    // test below 0x20. "è" is the bytes 0xC3 0xA8: as unsigned they are 195 and 168 and are
    // accepted, while as signed values they would make every accented name count as invalid.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and the caller
// has nothing to keep alive. Rows come in the order they are written above.
std::span<const ParoleDesktop::Forma> ParoleDesktop::forme() {
    return kForme;
}

// Gets the name in three steps: read the stored text, cut the blanks around it, then check it.
// Whatever goes wrong on the way ends in the system's name, so callers always have something to
// put in a sentence and need no check of their own.
std::string ParoleDesktop::computerLocale() {
    const std::string predefinito = nomeDelSistema();
    Impostazioni* impostazioni = Contesto::impostazioni();
    // There may be no settings object in the current context; the texts must still work then, so
    // this is an ordinary case and not an error.
    if (impostazioni == nullptr) return predefinito;
    // A missing value becomes an empty text, so "never set" and "set to blanks" both end at the
    // emptiness test below.
    std::string nome = impostazioni->testo(std::string(chiaveComputerLocale)).value_or("");
    // On a text of blanks alone the search gives npos, and erase(0, npos) clears the whole string.
    nome.erase(0, nome.find_first_not_of(" \t"));
    // Relies on npos + 1 wrapping to 0: for an empty string this becomes erase(0), which is valid
    // and does nothing. Otherwise it cuts after the last character to keep: "Studio \t" has its
    // last one at index 5, so everything from 6 on goes.
    nome.erase(nome.find_last_not_of(" \t") + 1);
    // The emptiness test has to come after the trimming, or a name of spaces would pass. The
    // UTF-16 conversion serves only as a check that the bytes are well formed, and its result is
    // dropped. A tab or line break inside the name survives the trimming and is refused here; the
    // name is then replaced as a whole, not repaired.
    if (nome.empty() || !Utf8::utf16(nome) || std::ranges::any_of(nome, carattereDiControllo))
        return predefinito;
    return nome;
}

// Expects the Italian source text, not a translated one, because that text is the key both here
// and for L. The swap therefore comes first, then the translation, and the arguments go in last.
std::string ParoleDesktop::traduci(std::string_view italiano,
                                 std::span<const ArgomentoTesto> argomenti) {
    const auto forma = formePerTesto().find(italiano);
    // Without a desktop form the caller's arguments are passed on as they are. The computer's name
    // is not added, so such a text cannot refer to it.
    if (forma == formePerTesto().end()) return formatta(L(italiano), argomenti);
    // The span only views the caller's arguments and cannot grow, so they are copied to make room
    // for one more.
    std::vector<ArgomentoTesto> conNome(argomenti.begin(), argomenti.end());
    // Added at the end so that the caller's arguments keep their numbers. For "Tutto Mac (%@)"
    // with "HDMI", argument 1 stays "HDMI" and the name becomes 2, so "Tutto %2$@ (%1$@)" reads
    // "Tutto Linux (HDMI)". Forms that do not mention the computer are given the name too and
    // leave it unused.
    conNome.emplace_back(computerLocale());
    // The desktop's form is what gets translated, so each of its translations has to use the same
    // argument numbers. The name goes in after the translation and is never looked up itself.
    return formatta(L(forma->second), conNome);
}

// Only "Maiusc" goes through L; the other names and the "+" are the same in every interface
// language.
ParoleDiSistema::Modificatori ParoleDesktop::modificatori() {
    return {"Ctrl", "Alt", L("Maiusc"), "Super", "+"};
}

// Searches the short table by key code, comparing the first member of each pair. Code 53 gives
// "Esc", and 36 gives "Invio" as L renders it in the interface language.
std::optional<std::string> ParoleDesktop::nomeTasto(std::uint32_t tasto) {
    const auto voce =
        std::ranges::find(kNomiTasti, tasto, &std::pair<std::uint32_t, std::string_view>::first);
    // No value means that the desktop has no name of its own for the key, as for the arrows or
    // Space. It is an expected answer, not a failure.
    if (voce == std::end(kNomiTasti)) return std::nullopt;
    return L(voce->second);
}

}  // namespace velarco
