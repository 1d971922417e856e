/*
 * Builds the manual's content: two lists of entries, data sheets keyed by monitor model, and the
 * web addresses the manual links to. Each entry carries a `mostra` rule, and the lists come out
 * unfiltered; capitoli() runs the rules and drops what does not apply. Rules read shared state
 * when they are called, not when the list is built, so an entry can appear or vanish between two
 * calls. Entries refer to each other by id across both lists, so a renamed id must be changed in
 * each `correlate` that holds it.
 */
#include "panel/Manuale.h"

#include <cstdint>
#include <initializer_list>

#include "base/Impostazioni.h"
#include "colour/StudioDisplay.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/MonitorASUS.h"

namespace velarco::Manuale {

namespace {

// No trailing slash: the paths appended to it begin with one.
constexpr std::string_view sitoPredefinito = "https://www.asus.com";
// The space is already written as %20 because this path is appended as it stands; passing it
// through codificaQuery would turn the "%" into "%25" and each slash into "%2F".
constexpr std::string_view paginaDisplayWidget =
    "/supportonly/displaywidget%20center/helpdesk_download/";

// Every code counts as supported until a monitor's capabilities are read, so without an
// identified monitor nothing of it is.
bool identificato() {
    return MonitorASUS::shared().displayID().has_value();
}

// Makes a rule that holds when the identified monitor supports at least one of the codes. One is
// enough because an entry may cover several controls: the image entry stays for a monitor with
// brightness but no sharpness. An empty list gives a rule that is never true.
std::function<bool()> supportaUno(std::initializer_list<std::uint8_t> codici) {
    // Copied because an initializer_list only refers to a temporary array, gone once the calling
    // expression ends, while the rule runs later.
    std::vector<std::uint8_t> elenco(codici);
    return [elenco] {
        if (!identificato()) return false;
        const MonitorASUS& monitor = MonitorASUS::shared();
        for (const std::uint8_t codice : elenco) {
            if (monitor.supporta(codice)) return true;
        }
        return false;
    };
}

// Makes a rule from a yes/no query of MonitorASUS. The && keeps the query from being asked before
// a monitor is identified.
std::function<bool()> seMonitor(bool (MonitorASUS::*domanda)() const) {
    return [domanda] { return identificato() && (MonitorASUS::shared().*domanda)(); };
}

// For entries that depend on nothing. They still need a callable: capitoli() calls `mostra`
// without testing it, and an empty std::function would throw.
bool sempre() {
    return true;
}

}  // namespace

// The rows fill VoceManuale by position: id, title, tab, related ids, url, text, icon, rule. Their
// order is also the order on the index page, since the later steps only remove entries.
std::vector<VoceManuale> voci() {
    const auto modi = seMonitor(&MonitorASUS::haModiProArt);
    return {
        {"modi",
         "Modalità ProArt",
         Scheda::immagine,
         {"profilo", "presetapp", "temperatura", "gamma"},
         std::nullopt,
         "Preimpostazioni di colore del monitor: Native (gamut pieno del pannello), sRGB (web e "
         "uso generale), Adobe RGB (fotografia e stampa), DCI-P3 (cinema), BT.2020 e Rec.709 "
         "(video), DICOM (immagini mediche), User mode (regolazioni libere). Ogni modalità "
         "abilita solo i controlli che ASUS prevede per quella modalità: gli altri appaiono "
         "disattivati. In HDR la modalità segue il segnale del Mac.",
         "paintpalette",
         modi},
        {"immagine",
         "Luminosità, contrasto e nitidezza",
         Scheda::immagine,
         {"modi", "copiastudio"},
         std::nullopt,
         "Regolazioni di base dell'immagine, nella scheda Immagine. I cursori inviano il valore "
         "al monitor e lo verificano rileggendolo.",
         "sun.max",
         supportaUno({Ctrl::luminosita, Ctrl::contrasto, Ctrl::nitidezza})},
        {"temperatura",
         "Temperatura colore",
         Scheda::colore,
         {"gamma", "rgb", "copiastudio"},
         std::nullopt,
         "Bianco del monitor: valori più bassi (5000K) danno un bianco più caldo, più alti "
         "(9300K) più freddo. 6500K corrisponde al bianco D65 usato da sRGB, Display P3 e "
         "Rec.709.",
         "thermometer.medium",
         supportaUno({Ctrl::temperatura})},
        {"gamma",
         "Gamma",
         Scheda::colore,
         {"temperatura", "modi"},
         std::nullopt,
         "Curva di risposta dei toni: 2.2 è lo standard per Mac, web e foto; 2.4 per il video in "
         "ambiente scuro; 2.6 per il cinema digitale (DCI).",
         "chart.line.uptrend.xyaxis",
         supportaUno({Ctrl::gamma})},
        {"colore",
         "Saturazione, tinta e filtro luce blu",
         Scheda::colore,
         {"temperatura", "modi"},
         std::nullopt,
         "Saturazione e tinta spostano intensità e tonalità dei colori. Il filtro luce blu "
         "riduce la componente blu per affaticare meno la vista (sconsigliato per lavori sul "
         "colore).",
         "drop",
         supportaUno({0x8A, 0x90, 0xE6})},
        {"rgb",
         "Bilanciamento RGB",
         Scheda::colore,
         {"temperatura", "copiastudio"},
         std::nullopt,
         "Guadagno R/G/B: corregge il bianco (alte luci). Offset R/G/B: corregge il livello del "
         "nero (ombre). 200 è il valore neutro.",
         "slider.horizontal.3",
         [] {
             // Either query is enough here, while seMonitor takes a single one. Both are asked
             // only after identificato() has passed.
             const MonitorASUS& monitor = MonitorASUS::shared();
             return identificato() && (monitor.haRGB() || monitor.haOffset());
         }},
        {"ingresso",
         "Ingresso",
         Scheda::macpc,
         {"pbp", "macpc"},
         std::nullopt,
         "Sceglie la sorgente video del monitor tra quelle disponibili (USB-C, HDMI, "
         "DisplayPort).",
         "cable.connector",
         supportaUno({Ctrl::ingresso})},
        {"pbp",
         "Schermo diviso (PBP)",
         Scheda::macpc,
         {"ingresso", "macpc"},
         std::nullopt,
         "Mostra due sorgenti affiancate: con Velarco il PC a sinistra e il Mac a destra. Si "
         "attiva con ⌃⌥⌘P o dalla scheda Ingressi.",
         "rectangle.split.2x1",
         [] { return identificato() && MonitorASUS::shared().haPBP() && Schermo::available(); }},
        {"rotazione",
         "Rotazione automatica",
         Scheda::rotazione,
         {"multiframe"},
         std::nullopt,
         "Il monitor ha un sensore di orientamento: ruotandolo, Velarco ruota di conseguenza "
         "l'immagine del Mac. Una scelta manuale sospende la rotazione automatica.",
         "rotate.right",
         seMonitor(&MonitorASUS::haSensoreRotazione)},
        {"sistema",
         "Lingua dell'OSD e risparmio energetico",
         Scheda::sistema,
         {"volume", "ripristino"},
         std::nullopt,
         "Lingua dei menu del monitor e modalità di risparmio energetico, nella scheda Sistema.",
         "gearshape",
         supportaUno({0xCC, 0xE1})},
        {"volume",
         "Volume",
         Scheda::sistema,
         {"sistema"},
         std::nullopt,
         "Volume degli altoparlanti e dell'uscita cuffie del monitor.",
         "speaker.wave.2",
         supportaUno({0x62})},
        {"ripristino",
         "Ripristino impostazioni di fabbrica",
         Scheda::sistema,
         {"sistema", "displaywidget"},
         std::nullopt,
         "Riporta tutte le regolazioni del monitor ai valori di fabbrica. Chiede conferma e non "
         "si può annullare.",
         "arrow.counterclockwise",
         seMonitor(&MonitorASUS::haRipristino)},
    };
}

// Three entries here use `sempre`, so this chapter survives the filtering in capitoli() even with
// no monitor identified.
std::vector<VoceManuale> vociVL() {
    // Captured by value in the "copiastudio" rule below, because this local no longer exists when
    // that rule runs.
    const auto modi = seMonitor(&MonitorASUS::haModiProArt);
    return {
        {"principale",
         "Monitor principale",
         Scheda::generale,
         {"multiframe"},
         std::nullopt,
         "Sceglie quale monitor ha la barra dei menu e il Dock, mantenendo la disposizione "
         "impostata in Impostazioni → Monitor.",
         "star",
         sempre},
        {"profilo",
         "Profilo colore automatico",
         Scheda::generale,
         {"modi", "presetapp", "copiastudio"},
         std::nullopt,
         "Quando cambia la modalità ProArt (dall'app, dalle scorciatoie o dai tasti del monitor) "
         "Velarco assegna a macOS il profilo colore corrispondente, così macOS e monitor restano "
         "allineati.",
         "checkmark.seal.fill",
         modi},
        {"copiastudio",
         "Copia impostazioni Display Studio",
         Scheda::generale,
         {"rgb", "temperatura", "profilo"},
         std::nullopt,
         "Porta il monitor allo standard dello Studio Display: DCI-P3 a 6500K e gamma 2.2 "
         "(Display P3), stessa luminosità in nit e un profilo colore dedicato. Con «Abbina il "
         "bianco» si corregge a vista il bianco e la correzione resta nel profilo.",
         "display.2",
         [modi] { return modi() && StudioDisplay::schermo().has_value(); }},
        {"presetapp",
         "Preset per app",
         Scheda::app,
         {"modi", "profilo"},
         std::nullopt,
         "Ogni app può avere la sua modalità ProArt (es. Photoshop → Adobe RGB): si attiva "
         "quando l'app passa in primo piano e si torna alla modalità di prima quando la si "
         "lascia.",
         "square.stack.3d.up",
         modi},
        {"multiframe",
         "MultiFrame",
         Scheda::finestre,
         {"principale", "rotazione"},
         std::nullopt,
         "Dispone la finestra attiva in una zona dello schermo (colonne, terzi, quadranti, "
         "righe). Dal pannello o dal menu «Disponi finestra». Richiede il permesso "
         "Accessibilità.",
         "rectangle.3.group",
         sempre},
        {"macpc",
         "Mac e PC con una sola tastiera",
         Scheda::macpc,
         {"pbp", "ingresso"},
         std::nullopt,
         "Con Deskflow tastiera e mouse del Mac controllano anche il PC. ⌃⌥⌘I alterna tutto Mac "
         "/ tutto PC (con lo schermo diviso va a tutto schermo sul lato del mouse); il mouse "
         "segue la modalità. Se resta bloccato nel PC: «Riporta il mouse sul Mac». Con il PC "
         "visto sul Mac tramite una scheda di acquisizione HDMI: «Mouse sul PC via acquisizione "
         "HDMI»: un clic nel proiettore di OBS o ⌃⌥⌘W passa al PC, ⌃⌥⌘M torna al Mac.",
         "keyboard",
         [] { return Schermo::deskflowPresente(); }},
        {"displaywidget",
         "DisplayWidget Center",
         std::nullopt,
         {"ripristino"},
         sitoASUS() + std::string(paginaDisplayWidget),
         "Non serve tenerlo aperto: usa lo stesso canale DDC e Velarco si mette in pausa quando "
         "lo vede. Serve solo per configurare la sonda ProArt CaliContrO e per gli "
         "aggiornamenti del firmware.",
         "exclamationmark.triangle",
         sempre},
    };
}

// The key is compared exactly with the model name, so a model spelled differently counts as absent
// and the data sheet page shows its fallback text. The rows are a vector of pairs rather than a
// map because they are shown in the order written here.
const std::map<std::string, Specifiche, std::less<>>& specifiche() {
    // Built on the first call and kept, so the returned reference stays valid between calls,
    // unlike the entry lists, which are rebuilt each time.
    static const std::map<std::string, Specifiche, std::less<>> tabella{
        {"PA27JCV",
         {
             {"Pannello", "27\" IPS, retroilluminazione LED, superficie AGLR"},
             {"Risoluzione", "5120 × 2880 (5K) · 218 PPI · pixel pitch 0,116 mm"},
             {"Frequenza", "60 Hz · Adaptive-Sync"},
             {"Tempo di risposta", "5 ms (GTG)"},
             {"Luminosità", "400 cd/m² tipica · 500 cd/m² picco HDR"},
             {"Contrasto", "1500:1 tipico · 3000:1 massimo"},
             {"Colori", "1,07 miliardi (10 bit)"},
             {"Gamut", "100% sRGB · 99% DCI-P3 · 95% Adobe RGB"},
             {"Precisione colore", "ΔE < 2 · Calman Verified · report di calibrazione di fabbrica"},
             {"HDR", "HDR10 · VESA DisplayHDR 500"},
             {"Angoli di visione", "178° / 178°"},
             {"Modalità ProArt",
              "Native, sRGB, Adobe RGB, DCI-P3, Rec.2020, DICOM, Rec.709, HDR, User mode 1, User "
              "mode 2"},
             {"Temperatura colore", "9300K, 6500K, 5500K, 5000K, DCI-P3, M Model"},
             {"Gamma", "1.8, 2.0, 2.2, 2.4, 2.6"},
             {"Ingressi video", "USB-C (DP Alt Mode, 96 W) · DisplayPort 1.4 · HDMI 2.1 (FRL)"},
             {"Hub USB", "1 × USB-C 3.2 Gen 1 · 3 × USB-A 3.2 Gen 1 · KVM"},
             {"Audio", "Altoparlanti 2 × 2 W · uscita cuffie"},
             {"Ergonomia",
              "Inclinazione +23°/−5° · rotazione ±30° · pivot ±90° · altezza 0–130 mm"},
             {"Montaggio", "VESA 100 × 100 mm"},
             {"Sensori", "Sensore di luce ambientale · rotazione automatica"},
             {"Consumo", "31 W tipico · < 0,5 W in risparmio · 0 W spento"},
             {"Certificazioni",
              "TÜV Low Blue Light e Flicker-free · Mac Compliance · EPEAT Gold · Energy Star"},
             {"Peso", "5,9 kg con base · 4,1 kg senza base"},
         }},
    };
    return tabella;
}

// Each call builds both lists and runs every rule again, so the result describes only that moment.
// With no monitor identified all the rules of voci() are false, and only "man.vl" is left.
std::vector<Capitolo> capitoli() {
    std::vector<Capitolo> elenco{
        {"man.funz", "Funzioni del monitor", "list.bullet.rectangle", voci()},
        {"man.vl", "Funzioni di Velarco", "sparkles", vociVL()},
    };
    for (Capitolo& capitolo : elenco) {
        std::erase_if(capitolo.voci, [](const VoceManuale& voce) { return !voce.mostra(); });
    }
    // Has to follow the filtering above: before it neither chapter is empty.
    std::erase_if(elenco, [](const Capitolo& capitolo) { return capitolo.voci.empty(); });
    return elenco;
}

std::string sitoASUS() {
    std::string sito = Mondo::corrente()
                           .impostazioni()
                           .testo(chiaveSitoASUS)
                           .value_or(std::string(sitoPredefinito));
    while (sito.ends_with('/')) sito.pop_back();
    const bool web = sito.starts_with("https://") || sito.starts_with("http://");
    // Past the scheme, a host: no spaces, no query or fragment of its own.
    const std::size_t host = sito.find("//") + 2;
    // `!web` must come first: without "//" in the text, find returns npos and adding 2 wraps
    // around to 1, so `host` has a meaning only once the scheme has matched. It is then 8 for
    // https and 7 for http. A "?" or "#" is refused because the path appended by the callers would
    // end up inside the query or fragment.
    if (!web || sito.size() <= host ||
        sito.find_first_of(" \t\r\n?#\"<>\\", host) != std::string::npos) {
        return std::string(sitoPredefinito);
    }
    return sito;
}

// Only the model is encoded, since an "&" or "#" in it would cut the searchKey value short.
// "PA27JCV" passes through unchanged.
std::string ricercaASUS(std::string_view modello) {
    return sitoASUS() + "/searchresult?searchType=products&searchKey=" + codificaQuery(modello);
}

// Works byte by byte, so a UTF-8 letter gives one escape per byte: "è" is C3 A8 and becomes
// "%C3%A8". A space becomes "%20", not "+". Text must not be encoded already, or its "%20" would
// turn into "%2520".
std::string codificaQuery(std::string_view testo) {
    constexpr char cifre[] = "0123456789ABCDEF";
    std::string codificato;
    for (const char c : testo) {
        // char may be signed; a byte from 0x80 up would then be negative, and the shift below
        // would give a negative index into `cifre`.
        const auto byte = static_cast<unsigned char>(c);
        // The ranges are spelled out, so the result does not depend on the locale as std::isalnum
        // would.
        const bool libero = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
        if (libero) {
            codificato += c;
        } else {
            codificato += '%';
            // High half first: "/" is 0x2F, which picks cifre[2] and then cifre[15], giving "%2F".
            codificato += cifre[byte >> 4];
            codificato += cifre[byte & 0xF];
        }
    }
    return codificato;
}

}  // namespace velarco::Manuale
