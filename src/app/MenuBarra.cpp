/*
 * Builds the status-bar menu as a list of plain item descriptions and carries out the command of a
 * chosen one. costruisci takes one snapshot of the state, a Contesto, and passes it to a chain of
 * helpers that append their blocks to the same vector, so the order of the calls is the order on
 * screen. An item carries an Azione (a command, a word, some numbers), and esegui checks those
 * arguments before it acts on them. Slider rows come back through cursoreMosso instead. Zones and
 * displays are named by index or id and looked up again when the action runs, because the state
 * may have changed since the menu was built.
 */
#include "app/MenuBarra.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "app/AppDelegate.h"
#include "app/Prefs.h"
#include "base/L.h"
#include "colour/Profili.h"
#include "colour/ProfiliColore.h"
#include "descrizioni/AvvisiPiattaforma.h"
#include "finestre/Finestre.h"
#include "finestre/Schermi.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/LimitiVCP.h"
#include "monitor/ModoProArt.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorASUS.h"
#include "monitor/Opzione.h"
#include "monitor/UltimoAvviso.h"
#include "platform/GestioneColore.h"
#include "platform/Piattaforma.h"
#include "platform/ServiziAV.h"
#include "update/Aggiornamenti.h"

namespace velarco {

namespace {

// After a mode change the monitor moves its other controls: read them all once it settled.
constexpr Durata ritardoRiletturaModo = 2s;
// The window to move belongs to the application in front once the menu has closed.
constexpr Durata ritardoDisponi = 150ms;

// The manual rotations, in menu order.
constexpr std::pair<int, const char*> rotazioni[] = {
    {0, "Orizzontale (0°)"},
    {90, "Verticale (90°)"},
    {270, "Verticale (270°)"},
    {180, "Capovolto (180°)"},
};

// Takes the full 64-bit number so that the check comes before esegui narrows it to int: 90 passes,
// 45 does not, and 4294967386, which would be cut down to 90, is refused too.
bool rotazioneDelMenu(std::int64_t gradi) {
    return std::ranges::any_of(rotazioni, [gradi](const auto& r) { return r.first == gradi; });
}

// What every block reads, taken once per build.
struct Contesto {
    // References to the shared objects, not copies: the helpers query them while the menu is being
    // built. The optional members below are values fixed when the snapshot is made. A Contesto
    // must therefore not outlive the objects it refers to.
    const MonitorASUS& monitor;
    const Immagine& immagine;
    bool connesso = false;
    std::optional<int> rotazione;    // degrees; none without the display
    std::optional<ModoProArt> modo;  // the current ProArt mode; none when unknown
    // Why the displays cannot be arranged or rotated here; none when they can.
    std::optional<MotivoDisplayFissi> fissi;
    // Why this session has no global shortcuts, no application known to be in front, no window
    // moves; none for each it has.
    std::optional<MotivoDesktopAssente> senzaScorciatoie;
    std::optional<MotivoDesktopAssente> senzaPrimoPiano;
    std::optional<MotivoDesktopAssente> senzaFinestre;
    // Why the colour manager did not take the last profile assignment; none after a success.
    std::optional<ProblemaColore> problemaColore;
    // For the texts that name this system's things or this computer.
    ParoleDiSistema& parole;
};

// Gives a row an explicit yes or no. Rows that are not choices, such as plain commands, skip this
// and keep VoceMenu's own default.
VoceMenu::Spunta spunta(bool si) {
    return si ? VoceMenu::Spunta::si : VoceMenu::Spunta::no;
}

// Takes the item by value, so a caller can wrap a freshly made one and go on changing the result.
// The level is set to 1, not increased, so wrapping twice still indents once.
VoceMenu rientrata(VoceMenu voce) {
    voce.rientro = 1;
    return voce;
}

// Returns the Italian word as a key, which rigaStato passes through L for the interface language.
// 90 and 270 share a word; the degrees printed beside it tell them apart. Any other angle gives
// none.
std::optional<std::string_view> parolaOrientamento(int gradi) {
    switch (gradi) {
        case 0:
            return "orizzontale";
        case 90:
        case 270:
            return "verticale";
        case 180:
            return "capovolto";
        default:
            return std::nullopt;
    }
}

// The menu's first line. At 90 degrees it reads as the monitor's full name followed by " ·
// verticale (90°)", with the word translated. An angle without a word, such as 45, leaves the name
// alone.
std::string rigaStato(const Contesto& x) {
    if (!x.connesso) return L("Nessun monitor ASUS collegato");
    std::string riga = x.monitor.nomeCompleto();
    const std::optional<std::string_view> parola =
        x.rotazione ? parolaOrientamento(*x.rotazione) : std::nullopt;
    // Reading x.rotazione here needs no test of its own: parola can hold a word only when the
    // rotation is known.
    if (parola) riga += " · " + L(*parola) + " (" + std::to_string(*x.rotazione) + "°)";
    return riga;
}

// With several ASUS monitors, which one Velarco drives.
void aggiungiMonitor(std::vector<VoceMenu>& menu, const Contesto& x) {
    const std::vector<MonitorASUS::Candidato> candidati = x.monitor.candidati();
    // With one candidate or none there is nothing to choose, so the submenu is left out rather
    // than shown disabled.
    if (candidati.size() < 2) return;
    const std::optional<IdDisplay> guidato = x.monitor.displayID();
    std::vector<VoceMenu> voci;
    voci.reserve(candidati.size());
    for (const MonitorASUS::Candidato& c : candidati) {
        // The key uses the display id, but the action carries the EDID numbers, from which esegui
        // rebuilds the identity with IdentitaDisplay::daNumeri. Changing what numeri() lists means
        // changing what daNumeri accepts.
        VoceMenu voce = VoceMenu::comando(
            "monitor." + std::to_string(c.id), MonitorASUS::nomeDistinto(c, candidati),
            Azione{Comando::scegliMonitor, {}, c.edid.numeri()});
        // guidato is optional: when no display is being driven the comparison is false for every
        // candidate, and no row is ticked.
        voce.spunta = spunta(c.id == guidato);
        voci.push_back(std::move(voce));
    }
    menu.push_back(VoceMenu::sottomenuDi(
        "monitor", L("Monitor: %@", x.connesso ? x.monitor.nomeCompleto() : "—"), std::move(voci)));
}

void aggiungiPrincipale(std::vector<VoceMenu>& menu, const Contesto& x) {
    const std::vector<SchermoCollegato> schermi = Schermi::elenco();
    if (schermi.size() < 2) return;
    std::optional<std::string> principale;
    std::vector<VoceMenu> voci;
    voci.reserve(schermi.size());
    for (const SchermoCollegato& schermo : schermi) {
        // The first display marked as main names the submenu, and a later one does not replace it.
        // With none marked, the title shows a dash.
        if (schermo.principale && !principale) principale = schermo.nome;
        VoceMenu voce = VoceMenu::comando("principale." + std::to_string(schermo.id), schermo.nome,
                                          Azione{Comando::scegliPrincipale, {}, {schermo.id}});
        voce.spunta = spunta(schermo.principale);
        voce.abilitata = !x.fissi;
        voci.push_back(std::move(voce));
    }
    VoceMenu sottomenu = VoceMenu::sottomenuDi(
        "principale", L("Monitor principale: %@", principale.value_or("—")), std::move(voci));
    // The submenu is disabled along with its rows when the displays are fixed, but it is still
    // added, so its title goes on telling which display is the main one.
    sottomenu.abilitata = !x.fissi;
    menu.push_back(std::move(sottomenu));
}

// One line at most: the pause wins over another program on the bus, which wins over the
// sensor; then one line per bus that cannot be used, and the last thing asked for that did
// not happen.
void aggiungiAvviso(std::vector<VoceMenu>& menu, const Contesto& x, ServiziAV& servizi) {
    // The pause is tested first and without regard to the connection. The other two warnings need
    // a connected monitor, so with none attached and no pause this first line is absent. The bus
    // problems and the last warning below are added whatever this chain chose.
    if (Monitor::displayWidgetRunning()) {
        menu.push_back(VoceMenu::soloTesto("avviso", L("In pausa: DisplayWidget Center è aperto")));
    } else if (x.connesso && DDC::silenzio() == ErroreDDC::usatoDaAltri) {
        menu.push_back(
            VoceMenu::soloTesto("avviso", L("Un altro programma sta usando il monitor")));
    } else if (x.connesso && x.monitor.haSensoreRotazione() &&
               !AppDelegate::shared().lastSensor()) {
        menu.push_back(VoceMenu::soloTesto("avviso", L("Sensore non leggibile")));
    }
    // The device name is part of the key because several buses can have a problem at once, and
    // sibling keys must stay unique.
    for (const ProblemaAccesso& problema : servizi.problemiAccesso()) {
        menu.push_back(
            VoceMenu::soloTesto("avviso." + problema.dispositivo, rigaProblemaAccesso(problema)));
    }
    if (const std::optional<std::string> riga = UltimoAvviso::shared().riga())
        menu.push_back(VoceMenu::soloTesto("avviso.ultimo", *riga));
}

// One line per feature this session lacks that has no items of its own here: the global
// shortcuts, and the per-app modes for a monitor that has modes to switch.
void aggiungiServiziAssenti(std::vector<VoceMenu>& menu, const Contesto& x) {
    // Missing window moves and fixed displays are not reported here: aggiungiZone gives those
    // reasons beside the items they disable.
    if (x.senzaScorciatoie) {
        menu.push_back(
            VoceMenu::soloTesto("scorciatoieAssenti", rigaScorciatoieAssenti(*x.senzaScorciatoie)));
    }
    if (x.senzaPrimoPiano && x.monitor.haModiProArt()) {
        menu.push_back(
            VoceMenu::soloTesto("primoPianoAssente", rigaPrimoPianoAssente(*x.senzaPrimoPiano)));
    }
}

void aggiungiSchermo(std::vector<VoceMenu>& menu, const Contesto& x) {
    if (!Schermo::available()) return;
    // Read once, so that the header's "cambio in corso…" and the disabled rows below agree within
    // one build.
    const bool occupato = Schermo::busy();
    const bool libero = x.connesso && !occupato;
    const std::optional<std::string> modoAttuale = Schermo::mode();
    const Collegamenti::Stato record = Collegamenti::stato();
    // Derived from the same record as record.mac, so the two computer names used below describe
    // one and the same detection.
    const std::optional<int> altro = Collegamenti::altroDi(record);
    const std::optional<std::string> nomeMac =
        record.mac ? std::optional(Collegamenti::nome(*record.mac)) : std::nullopt;
    const std::optional<std::string> nomeAltro =
        altro ? std::optional(Collegamenti::nome(*altro)) : std::nullopt;
    const std::optional<std::string> messaggio = Collegamenti::messaggio();

    menu.push_back(VoceMenu::intestazione(
        "schermo", occupato ? L("Schermo · cambio in corso…") : L("Schermo")));
    // Appends one mode row. It is enabled only when the computers it needs are known and the
    // monitor is connected and not busy; the tick follows the current mode alone, so a disabled
    // row can still be ticked. The word serves as key suffix, as the value compared with
    // Schermo::mode() and as the action's parameter, which esegui checks against its own list: a
    // new mode must be added there as well.
    auto modo = [&](const std::string& parola, std::string titolo, bool possibile) {
        VoceMenu voce = rientrata(VoceMenu::comando("schermo." + parola, std::move(titolo),
                                                    Azione{Comando::setMode, parola}));
        voce.abilitata = possibile && libero;
        voce.spunta = spunta(modoAttuale == parola);
        menu.push_back(std::move(voce));
    };
    modo("mac", nomeMac ? x.parole.testo("Tutto Mac (%@)", *nomeMac) : x.parole.testo("Tutto Mac"),
         nomeMac.has_value());
    // With no other computer known the row stays in place, disabled, and its title says why. If
    // only the Mac is known, "Tutto Mac" can be chosen while this row and the split screen cannot.
    modo("pc",
         nomeAltro ? L("Tutto PC (%@)", *nomeAltro) : L("Tutto PC · nessun computer rilevato"),
         nomeAltro.has_value());
    if (x.monitor.haPBP()) {
        modo("pbp", x.parole.testo("Schermo diviso (PC | Mac)"), nomeMac && nomeAltro);
    }
    if (messaggio) {
        menu.push_back(rientrata(VoceMenu::soloTesto("schermo.messaggio", *messaggio)));
    }

    VoceMenu rileva = rientrata(
        VoceMenu::comando("rileva", L("Rileva collegamenti"), Azione{Comando::rilevaCollegamenti}));
    // Unlike the mode rows, detection does not ask for a known computer, so it stays available
    // when the record holds no names at all.
    rileva.abilitata = libero;
    rileva.suggerimento =
        L("Prova gli ingressi del monitor per sapere dove c'è un computer acceso (quelli con un "
          "computer si vedono per un attimo)");
    menu.push_back(std::move(rileva));

    if (Schermo::deskflowPresente()) {
        VoceMenu mouse = rientrata(VoceMenu::comando(
            "mouseMac", x.parole.testo("Riporta il mouse sul Mac"), Azione{Comando::resetMouse}));
        mouse.suggerimento = x.parole.testo(
            "Se il mouse resta bloccato nel PC: rimette Deskflow in modalità Mac "
            "senza cambiare il monitor");
        menu.push_back(std::move(mouse));
        // Nested on purpose in the Deskflow test: the capture row appears only when Deskflow is
        // present and acquisition is available too.
        if (Schermo::acquisizioneDisponibile()) {
            VoceMenu acquisizione =
                rientrata(VoceMenu::comando("acquisizione", L("Mouse sul PC via acquisizione HDMI"),
                                            Azione{Comando::toggleAcquisizione}));
            acquisizione.spunta = spunta(Schermo::acquisizione());
            acquisizione.suggerimento = x.parole.testo(
                "Per il PC visto sul Mac con la scheda di acquisizione: ⌃⌥⌘W passa "
                "al PC, ⌃⌥⌘M torna al Mac");
            menu.push_back(std::move(acquisizione));
        }
    }
    menu.push_back(VoceMenu::separatore("sep.schermo"));
}

// The prefix keeps slider keys apart from those of sottomenuScelte, which uses the control's bare
// name as its submenu key. Both kinds can be siblings in the picture block.
std::string chiaveCursore(Ctrl c) {
    return "cursore." + std::string(c.nome());
}

// A slider row for `c`, when the monitor has it.
void aggiungiCursore(std::vector<VoceMenu>& voci, Ctrl c, std::string_view titolo,
                     const Contesto& x) {
    // A control the monitor lacks gets no row at all, not a disabled one. That is why
    // aggiungiAvanzate can end up with an empty list and has to test for it.
    if (!x.monitor.supporta(c.rawValue())) return;
    const std::optional<ValoreVCP> valore = x.immagine.valore(c);
    // Unknown, the slider stands at 0 of 0...100.
    RigaCursore riga;
    riga.ctrl = c.rawValue();
    riga.titolo = L(titolo);
    if (valore) {
        riga.valore = valore->cur;
        // Keeps the slider's range from having zero width: a reported maximum of 0 becomes 1,
        // while 100 stays 100.
        riga.massimo = std::max(valore->max, 1);
    }
    VoceMenu voce = VoceMenu::conCursore(chiaveCursore(c), std::move(riga));
    // The third argument says whether a current value is known. sottomenuScelte passes true there
    // instead, since picking from a list does not start from the present position as a slider
    // does.
    voce.abilitata = ModoProArt::regolabile(c, x.connesso, valore.has_value(), x.modo);
    voci.push_back(std::move(voce));
}

// Exact match, used for the colour temperature. It has the same signature as stessoByteAlto so
// that sottomenuScelte can take either as its comparison.
bool stessoValore(int scelta, int attuale) {
    return scelta == attuale;
}

// Gamma carries the choice in the high byte; the low byte reads back as the monitor likes.
bool stessoByteAlto(int scelta, int attuale) {
    // Shifts the low byte away and masks off anything above bit 15. A choice of 0x5000 matches a
    // reading of 0x5078, since both give 0x50; a reading of 0x6478 gives 0x64 and does not match.
    return ((scelta >> 8) & 0xFF) == ((attuale >> 8) & 0xFF);
}

// The submenu of a choice list for `c`, titled with the current choice when there is one.
VoceMenu sottomenuScelte(Ctrl c, std::string_view titolo, const std::vector<Opzione>& scelte,
                         bool (*corrisponde)(int scelta, int attuale), const Contesto& x) {
    const std::string chiave(c.nome());
    const std::optional<ValoreVCP> attuale = x.immagine.valore(c);
    // Computed once for the whole list: the rows and the submenu itself are enabled or disabled
    // together.
    const bool abilitata = ModoProArt::regolabile(c, x.connesso, true, x.modo);
    std::string titoloCompleto = L(titolo);
    bool nominata = false;
    std::vector<VoceMenu> voci;
    voci.reserve(scelte.size());
    for (const Opzione& scelta : scelte) {
        const bool corrente = attuale && corrisponde(scelta.valore, attuale->cur);
        // More than one option can match, for instance two with the same high byte under
        // stessoByteAlto. Each match is ticked, but only the first goes into the title, which
        // would otherwise grow a name per match. With no current value nothing is ticked and the
        // title stays bare.
        if (corrente && !nominata) {
            titoloCompleto += ": " + L(scelta.nome);
            nominata = true;
        }
        // The numbers are the control's code and then the option's value. esegui hands them to
        // LimitiVCP::scrittura in that order, and aggiungiModi builds its pair the same way.
        VoceMenu voce =
            VoceMenu::comando(chiave + "." + std::to_string(scelta.valore), L(scelta.nome),
                              Azione{Comando::scegli, {}, {c.rawValue(), scelta.valore}});
        voce.spunta = spunta(corrente);
        voce.abilitata = abilitata;
        voci.push_back(std::move(voce));
    }
    VoceMenu voce =
        rientrata(VoceMenu::sottomenuDi(chiave, std::move(titoloCompleto), std::move(voci)));
    voce.abilitata = abilitata;
    return voce;
}

// The mode list; in an HDR mode the monitor follows the Mac's signal, so nothing is choosable
// and the way out (turning HDR off on the Mac) is offered instead.
void aggiungiModi(std::vector<VoceMenu>& menu, const Contesto& x) {
    // An unknown mode counts as not HDR, so the list stays choosable when the current mode has not
    // been read.
    const bool hdr = x.modo && x.modo->isHDR();
    const std::vector<ModoProArt> modi = x.monitor.modiProArt();
    std::vector<VoceMenu> voci;
    voci.reserve(modi.size() + 3);  // the HDR lines
    for (const ModoProArt& modo : modi) {
        // The key is built from the mode's code, while the action carries valoreVCP(), the value
        // to write to the control. The two are separate members and must not be swapped.
        VoceMenu voce =
            VoceMenu::comando("modo." + std::to_string(modo.code), modo.nome,
                              Azione{Comando::scegli, {}, {Ctrl::modo, modo.valoreVCP()}});
        voce.spunta = spunta(x.modo == modo);
        voce.abilitata = !hdr;
        voci.push_back(std::move(voce));
    }
    if (hdr) {
        // The ordinary modes stay listed above, disabled. Three entries follow: this separator, a
        // ticked text naming the active HDR mode, and the one row that can be chosen, which opens
        // the display settings. These are the 3 extra places reserved.
        voci.push_back(VoceMenu::separatore("sep.hdr"));
        VoceMenu attivo = VoceMenu::soloTesto(
            "hdr.attivo",
            x.parole.testo("%@ attivo: la modalità segue il segnale HDR del Mac", x.modo->nome));
        attivo.spunta = VoceMenu::Spunta::si;
        voci.push_back(std::move(attivo));
        voci.push_back(VoceMenu::comando(
            "hdr.impostazioni",
            x.parole.testo("Per scegliere una modalità, disattiva HDR in Impostazioni → Monitor"),
            Azione{Comando::openDisplaySettings}));
    }
    // Reached with nothing in the list only when the monitor gives no modes and HDR is not active;
    // a submenu with no rows is not added.
    if (voci.empty()) return;
    menu.push_back(rientrata(VoceMenu::sottomenuDi("modo", L("Modalità ProArt"), std::move(voci))));
}

void aggiungiAvanzate(std::vector<VoceMenu>& menu, const Contesto& x) {
    std::vector<VoceMenu> voci;
    voci.reserve(14);  // four rows, then a separator, a header and three rows twice
    aggiungiCursore(voci, Ctrl::saturazione, "Saturazione", x);
    aggiungiCursore(voci, Ctrl::tinta, "Tinta", x);
    aggiungiCursore(voci, Ctrl::nitidezza, "Nitidezza", x);
    aggiungiCursore(voci, Ctrl::lucBlu, "Filtro luce blu", x);
    if (x.monitor.haRGB()) {
        voci.push_back(VoceMenu::separatore("sep.guadagno"));
        voci.push_back(
            VoceMenu::intestazione("guadagno", L("Guadagno (bilanciamento del bianco)")));
        aggiungiCursore(voci, Ctrl::gainR, "Rosso", x);
        aggiungiCursore(voci, Ctrl::gainG, "Verde", x);
        aggiungiCursore(voci, Ctrl::gainB, "Blu", x);
    }
    if (x.monitor.haOffset()) {
        voci.push_back(VoceMenu::separatore("sep.offset"));
        voci.push_back(VoceMenu::intestazione("offset", L("Offset (livello del nero)")));
        aggiungiCursore(voci, Ctrl::offR, "Rosso", x);
        aggiungiCursore(voci, Ctrl::offG, "Verde", x);
        aggiungiCursore(voci, Ctrl::offB, "Blu", x);
    }
    // When the monitor has none of these controls the whole submenu is dropped, rather than
    // opening on nothing.
    if (voci.empty()) return;
    menu.push_back(
        rientrata(VoceMenu::sottomenuDi("avanzate", L("Regolazioni avanzate"), std::move(voci))));
}

// The Studio Display copy, for a monitor that lists DCI-P3 beside a connected Studio Display,
// and white matching when the monitor has RGB gains to correct.
void aggiungiStudio(std::vector<VoceMenu>& menu, const Contesto& x) {
    // Governs both rows: without the Studio profile, white matching is not offered either, even on
    // a monitor with RGB gains. The connection is not tested because aggiungiImmagine has already
    // returned when there is none.
    if (!Profili::disponibile()) return;
    VoceMenu copia = rientrata(VoceMenu::comando("copiaStudio", L("Profilo: %@", L(Profili::nome)),
                                                 Azione{Comando::applicaProfiloStudio}));
    copia.suggerimento = Profili::dettaglio();
    menu.push_back(std::move(copia));
    if (x.monitor.haRGB()) {
        menu.push_back(
            rientrata(VoceMenu::comando("abbinaBianco", L("Abbina il bianco allo Studio Display…"),
                                        Azione{Comando::apriAbbina})));
    }
}

void aggiungiImmagine(std::vector<VoceMenu>& menu, const Contesto& x) {
    // Returns before the header is pushed, so a missing monitor leaves neither a title nor the
    // closing separator behind.
    if (!x.connesso) return;
    const bool modi = x.monitor.haModiProArt();
    std::string titolo = L("Immagine");
    if (modi && x.modo) titolo += " · " + x.modo->nome;
    menu.push_back(VoceMenu::intestazione("immagine", std::move(titolo)));
    if (modi) {
        aggiungiStudio(menu, x);
        aggiungiModi(menu, x);
        // The modes' profile follows them only while the colour manager takes it.
        if (x.problemaColore) {
            menu.push_back(
                VoceMenu::soloTesto("problemaColore", rigaProblemaColore(*x.problemaColore)));
        }
    }
    aggiungiCursore(menu, Ctrl::luminosita, "Luminosità", x);
    aggiungiCursore(menu, Ctrl::contrasto, "Contrasto", x);
    // Support for the control is not enough here: the list of temperatures can still be empty, and
    // then no submenu is added.
    if (x.monitor.supporta(Ctrl::temperatura)) {
        const std::vector<Opzione> temperature = x.monitor.temperature();
        if (!temperature.empty()) {
            menu.push_back(sottomenuScelte(Ctrl::temperatura, "Temperatura colore", temperature,
                                           stessoValore, x));
        }
    }
    if (x.monitor.supporta(Ctrl::gamma)) {
        // Compares high bytes only, because the value read back may differ from the written one in
        // its low byte. An exact match could leave the current gamma without a tick.
        menu.push_back(sottomenuScelte(Ctrl::gamma, "Gamma", x.monitor.gamma(), stessoByteAlto, x));
    }
    aggiungiAvanzate(menu, x);
    aggiungiCursore(menu, Ctrl::volume, "Volume", x);
    menu.push_back(VoceMenu::separatore("sep.immagine"));
}

void aggiungiZone(std::vector<VoceMenu>& menu, const Contesto& x) {
    // One line each says why the displays and the windows below stay as they are.
    if (x.fissi) menu.push_back(VoceMenu::soloTesto("schermiFissi", rigaDisplayFissi(*x.fissi)));
    if (x.senzaFinestre) {
        menu.push_back(
            VoceMenu::soloTesto("finestreAssenti", rigaFinestreAssenti(*x.senzaFinestre)));
    }
    // Either reason is enough to disable the zones. The reason lines above are pushed before the
    // layout is looked up, so they appear even when there is no current layout and the function
    // returns early.
    const bool fisse = x.fissi || x.senzaFinestre;
    const Finestre::Layout* layout = Finestre::layoutCorrente();
    if (!layout) return;
    std::vector<VoceMenu> voci;
    voci.reserve(layout->zone.size() + 2);
    for (std::size_t i = 0; i < layout->zone.size(); ++i) {
        // The action carries the layout's id and the zone's position, not its rectangle; disponi
        // looks both up again. The third zone has key "zona.2" and numbers {2}, so the index must
        // remain the position in layout->zone.
        VoceMenu zona =
            VoceMenu::comando("zona." + std::to_string(i), L(layout->zone[i].nome),
                              Azione{Comando::disponi, layout->id, {static_cast<std::int64_t>(i)}});
        zona.abilitata = !fisse;
        voci.push_back(std::move(zona));
    }
    voci.push_back(VoceMenu::separatore("sep.zone"));
    voci.push_back(VoceMenu::comando("cambiaDisposizione", L("Cambia disposizione nel pannello…"),
                                     Azione{Comando::showPannello}));
    VoceMenu disponi = VoceMenu::sottomenuDi("disponi", L("Disponi finestra (%@)", L(layout->nome)),
                                             std::move(voci));
    disponi.abilitata = !fisse;
    menu.push_back(std::move(disponi));
    menu.push_back(VoceMenu::separatore("sep.disponi"));
}

void aggiungiRotazione(std::vector<VoceMenu>& menu, const Contesto& x) {
    // Without a rotation sensor the automatic item is left out, while the manual submenu below is
    // still built.
    if (x.monitor.haSensoreRotazione()) {
        VoceMenu automatica = VoceMenu::comando("rotazioneAutomatica", L("Rotazione automatica"),
                                                Azione{Comando::toggleAuto});
        automatica.spunta = spunta(Prefs::shared().enabled());
        automatica.abilitata = !x.fissi;
        menu.push_back(std::move(automatica));
    }
    std::vector<VoceMenu> voci;
    voci.reserve(std::size(rotazioni));
    // Uses the same table that rotazioneDelMenu checks, so a rotation added there is both offered
    // here and accepted by esegui.
    for (const auto& [gradi, titolo] : rotazioni) {
        VoceMenu voce = VoceMenu::comando("ruota." + std::to_string(gradi), L(titolo),
                                          Azione{Comando::manual, {}, {gradi}});
        voce.spunta = spunta(x.rotazione == gradi);
        // The rows also need a connected monitor, whereas the submenu needs only displays that can
        // be rotated. With no monitor attached it can still be opened, on four disabled rows.
        voce.abilitata = x.connesso && !x.fissi;
        voci.push_back(std::move(voce));
    }
    VoceMenu ruota = VoceMenu::sottomenuDi("ruota", L("Ruota manualmente"), std::move(voci));
    ruota.abilitata = !x.fissi;
    menu.push_back(std::move(ruota));
}

// Works like rientrata, on a copy that is handed back. Only the character is stored here, with no
// modifier keys.
VoceMenu conTasto(VoceMenu voce, std::string tasto) {
    voce.tasto = std::move(tasto);
    return voce;
}

// One row with two forms under one key: it offers the new version when this copy can be replaced,
// and otherwise a check for updates. A version that is known but cannot be installed from here
// therefore still shows the check, with the line below telling how to update. The row is disabled
// while an update task is running.
void aggiungiAggiornamento(std::vector<VoceMenu>& menu, const Aggiornamenti& aggiornamenti) {
    const std::optional<std::string> nuova = aggiornamenti.nuova();
    VoceMenu voce = nuova && aggiornamenti.sostituibile()
                        ? VoceMenu::comando("aggiornamenti", L("Aggiorna alla versione %@…", *nuova),
                                            Azione{Comando::aggiorna})
                        : VoceMenu::comando("aggiornamenti", L("Verifica aggiornamenti…"),
                                            Azione{Comando::verificaAggiornamenti});
    voce.abilitata = !aggiornamenti.occupato();
    menu.push_back(std::move(voce));
    if (const std::optional<std::string> come = aggiornamenti.comeSiAggiorna()) {
        menu.push_back(rientrata(VoceMenu::soloTesto("aggiornamenti.come", *come)));
    }
}

// After a check asked for in the menu: the offer, or what the check found.
void dopoVerifica(Dialoghi& dialoghi) {
    // The order of the tests matters. A known new version comes first, so an error is reported
    // only when there is none to announce; a replaceable one gets the offer, any other a notice
    // with the instructions, if there are some. "È l'ultima versione" is what remains when there
    // is neither a new version nor an error.
    Aggiornamenti& aggiornamenti = Aggiornamenti::shared();
    const Aggiornamenti::Stato& stato = aggiornamenti.stato();
    if (aggiornamenti.nuova() && aggiornamenti.sostituibile()) {
        aggiornamenti.proponi();
    } else if (const std::optional<std::string> nuova = aggiornamenti.nuova()) {
        dialoghi.avviso({.messaggio = L("Disponibile la versione %@", *nuova),
                         .dettaglio = aggiornamenti.comeSiAggiorna().value_or("")});
    } else if (stato.tipo == Aggiornamenti::Stato::Tipo::errore) {
        dialoghi.avviso({.messaggio = stato.testo});
    } else {
        dialoghi.avviso({.messaggio = L("È l'ultima versione"),
                         .dettaglio = L("Velarco %@ è aggiornata.", aggiornamenti.attuale())});
    }
}

}  // namespace

// Keeps a reference to the world, so the world must outlive the menu.
MenuBarra::MenuBarra(Mondo& mondo) : mondo_(mondo) {}

MenuBarra& MenuBarra::shared() {
    return Mondo::corrente().sottosistema<MenuBarra>();
}

// Builds from what is known at this moment and changes no member. The blocks must be called in
// this order, since each one only appends.
std::vector<VoceMenu> MenuBarra::costruisci() const {
    // Designated initialisers must follow the order in which Contesto declares its members; a new
    // field has to go in the same place in both.
    const Contesto x{.monitor = MonitorASUS::shared(),
                     .immagine = Immagine::shared(),
                     .connesso = AppDelegate::shared().connected(),
                     .rotazione = Monitor::currentRotation(),
                     .modo = Immagine::shared().modo(),
                     .fissi = mondo_.piattaforma().display->motivoFissi(),
                     .senzaScorciatoie = mondo_.piattaforma().tastiRapidi->motivoAssenza(),
                     .senzaPrimoPiano = mondo_.piattaforma().areaDiLavoro->motivoPrimoPiano(),
                     .senzaFinestre = mondo_.piattaforma().accessibilita->motivoAssenza(),
                     .problemaColore = mondo_.piattaforma().gestioneColore->problema(),
                     .parole = *mondo_.piattaforma().parole};
    std::vector<VoceMenu> menu;
    menu.reserve(32);
    menu.push_back(VoceMenu::soloTesto("stato", rigaStato(x)));
    const Aggiornamenti& aggiornamenti = Aggiornamenti::shared();
    // The offer near the top appears only for a version that can be installed from here.
    // aggiungiAggiornamento repeats it lower down under another key, "aggiornamenti" instead of
    // "aggiorna", so the two remain unique siblings.
    if (const std::optional<std::string> nuova = aggiornamenti.nuova();
        nuova && aggiornamenti.sostituibile()) {
        VoceMenu offerta = VoceMenu::comando("aggiorna", L("Aggiorna alla versione %@…", *nuova),
                                             Azione{Comando::aggiorna});
        offerta.icona = "arrow.down.circle.fill";
        menu.push_back(std::move(offerta));
    }
    aggiungiMonitor(menu, x);
    menu.push_back(conTasto(VoceMenu::comando("pannello", L("Apri pannello di controllo…"),
                                              Azione{Comando::showPannello}),
                            "p"));
    aggiungiPrincipale(menu, x);
    aggiungiAvviso(menu, x, *mondo_.piattaforma().serviziAV);
    aggiungiServiziAssenti(menu, x);
    menu.push_back(VoceMenu::separatore("sep.stato"));
    aggiungiSchermo(menu, x);
    aggiungiImmagine(menu, x);
    aggiungiZone(menu, x);
    aggiungiRotazione(menu, x);
    menu.push_back(VoceMenu::separatore("sep.comandi"));
    aggiungiAggiornamento(menu, aggiornamenti);
    menu.push_back(
        conTasto(VoceMenu::comando("preferenze", L("Preferenze…"), Azione{Comando::showPrefs}), ","));
    menu.push_back(VoceMenu::comando("impostazioniMonitor",
                                     x.parole.testo("Impostazioni Monitor di macOS…"),
                                     Azione{Comando::openDisplaySettings}));
    menu.push_back(VoceMenu::separatore("sep.esci"));
    menu.push_back(conTasto(VoceMenu::comando("esci", L("Esci"), Azione{Comando::esci}), "q"));
    return menu;
}

// Runs on the arguments alone, without looking at whether the item was enabled. Each case that
// uses arguments checks their number, range or wording itself or in the function it calls, and
// does nothing when they do not fit.
void MenuBarra::esegui(const Azione& azione) {
    const std::vector<std::int64_t>& n = azione.numeri;
    AppDelegate& delegate = AppDelegate::shared();
    switch (azione.comando) {
        case Comando::showPannello:
            delegate.showPannello();
            break;
        case Comando::scegliPrincipale:
            // The range is tested while the number is still 64 bits wide. After the cast, -1 or a
            // number too large for IdDisplay could turn into the id of some other display.
            if (n.size() == 1 && n[0] >= 0 && n[0] <= std::numeric_limits<IdDisplay>::max()) {
                Schermi::rendiPrincipale(static_cast<IdDisplay>(n[0]));
            }
            break;
        case Comando::scegliMonitor:
            if (const std::optional<IdentitaDisplay> edid = IdentitaDisplay::daNumeri(n)) {
                delegate.scegliMonitor(*edid);
            }
            break;
        case Comando::setMode:
            // Only the three words that aggiungiSchermo puts in its rows go through; an empty or
            // different word is dropped.
            if (azione.parametro == "mac" || azione.parametro == "pc" || azione.parametro == "pbp")
                Collegamenti::passa(azione.parametro);
            break;
        case Comando::rilevaCollegamenti:
            Collegamenti::rileva();
            break;
        case Comando::resetMouse:
            Schermo::resetMouse();
            break;
        case Comando::toggleAcquisizione:
            Schermo::toggleAcquisizione();
            break;
        case Comando::scegli:
            // LimitiVCP::scrittura turns the numbers into a control and a value, or into nothing
            // when it does not accept them; only an accepted pair reaches the monitor's controls.
            if (const std::optional<LimitiVCP::Scrittura> scelta = LimitiVCP::scrittura(n))
                scegli(*scelta);
            break;
        case Comando::openDisplaySettings:
            delegate.openDisplaySettings();
            break;
        case Comando::applicaProfiloStudio:
            Profili::applica();
            break;
        case Comando::apriAbbina:
            delegate.apriAbbina();
            break;
        case Comando::disponi:
            disponi(azione);
            break;
        case Comando::toggleAuto: {
            Prefs& prefs = Prefs::shared();
            prefs.setEnabled(!prefs.enabled());
            // Comes after the setting is stored, because the icon is drawn from it; the other way
            // round it would show the old state.
            delegate.updateIcon();
            break;
        }
        case Comando::manual:
            // The match against the table comes first, which makes the cast to int lossless.
            if (n.size() == 1 && rotazioneDelMenu(n[0]))
                delegate.ruotaManuale(static_cast<int>(n[0]));
            break;
        case Comando::showPrefs:
            delegate.showPrefs();
            break;
        case Comando::aggiorna:
            Aggiornamenti::shared().proponi();
            break;
        case Comando::verificaAggiornamenti:
            // The outcome is shown from the callback, once the check has finished. The callback
            // holds a reference to the dialogs, which must still exist at that point.
            Aggiornamenti::shared().controlla(
                true, [&dialoghi = *mondo_.piattaforma().dialoghi] { dopoVerifica(dialoghi); });
            break;
        // Comando::esci ends up here as well: the menu carries it, but ending the process is left
        // to the shell.
        default:  // no menu item carries another view's command, and the shell runs its own
            break;
    }
}

// Applies a choice from a list: the write first, then what depends on it. A mode change takes both
// steps below, a temperature or gamma change only the profile alignment, and other controls
// neither.
void MenuBarra::scegli(LimitiVCP::Scrittura scelta) {
    const Ctrl c = scelta.ctrl;
    Immagine& immagine = Immagine::shared();
    immagine.imposta(c, scelta.valore);
    if (c == Ctrl::modo) {
        // Runs on the background queue after 2 seconds, so the menu does not wait. Reading at once
        // could pick up values the monitor is still moving. The reference captured here must stay
        // valid for that long.
        mondo_.code().sfondo().dopo(ritardoRiletturaModo,
                                    [&immagine] { immagine.aggiornaTutti(); });
    }
    if (c == Ctrl::modo || c == Ctrl::temperatura || c == Ctrl::gamma) {
        ProfiliColore::allineaDopoScelta();
    }
}

void MenuBarra::disponi(const Azione& azione) {
    // The layout is looked up by id at the time of the choice, and the index is checked against
    // the zones it has now. With three zones 0 to 2 are accepted, while -1, 3 or an unknown id do
    // nothing.
    const Finestre::Layout* layout = Finestre::layout(azione.parametro);
    if (!layout || azione.numeri.size() != 1 || azione.numeri[0] < 0 ||
        azione.numeri[0] >= static_cast<std::int64_t>(layout->zone.size())) {
        return;
    }
    // The rectangle is copied so that the delayed call holds no pointer into the layout, which
    // might no longer be valid when it runs.
    const Rettangolo zona = layout->zone[static_cast<std::size_t>(azione.numeri[0])].r;
    mondo_.code().principale().dopo(ritardoDisponi, [zona] { Finestre::sposta(zona); });
}

// Sets the value directly, without the steps of scegli. That fits the slider rows built here, none
// of which is for mode, temperature or gamma. A code that matches no known control is ignored.
void MenuBarra::cursoreMosso(std::uint8_t ctrl, int valore) {
    if (const std::optional<Ctrl> c = Ctrl::daRawValue(ctrl))
        Immagine::shared().imposta(*c, valore);
}

}  // namespace velarco
