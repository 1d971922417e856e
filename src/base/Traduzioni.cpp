/*
 * Holds the interface texts as constant pairs of Italian and English and hands them out as one
 * span. `TabellaTraduzioni` indexes that span by the Italian text, so changing an Italian text
 * here means changing it in the same way wherever the program writes it; otherwise the lookup
 * misses and English users see Italian. Texts with arguments carry their placeholders in both
 * languages, numbered where the order matters: "Tutto %2$@ (%1$@)" becomes "%2$@ full screen
 * (%1$@)". The comments between the rows only group them for the reader, and the index ignores the
 * grouping.
 */
#include "base/Traduzioni.h"

namespace velarco {

namespace {
// The Italian text is both what the program writes and the key; English is looked up here.
// A plain array: deducing a std::array of this size exceeds clang's expression nesting limit.
constexpr RigaTraduzione kRighe[]{
    // Status-bar menu
    RigaTraduzione{"In pausa: DisplayWidget Center è aperto",
                   "Paused: DisplayWidget Center is open"},
    RigaTraduzione{"Esci", "Quit"},
    RigaTraduzione{"Monitor simulato…", "Simulated monitor…"},
    RigaTraduzione{"orizzontale", "landscape"},
    RigaTraduzione{"verticale", "portrait"},
    RigaTraduzione{"capovolto", "upside down"},
    RigaTraduzione{"Nessun monitor ASUS collegato", "No ASUS monitor connected"},
    RigaTraduzione{"Aggiorna alla versione %@…", "Update to version %@…"},
    RigaTraduzione{"Apri pannello di controllo…", "Open control panel…"},
    RigaTraduzione{"Monitor principale: %@", "Main display: %@"},
    RigaTraduzione{"Schermo · cambio in corso…", "Display · switching…"},
    RigaTraduzione{"Schermo", "Display"},
    RigaTraduzione{"Tutto Mac (%@)", "Mac full screen (%@)"},
    RigaTraduzione{"Tutto Mac", "Mac full screen"},
    RigaTraduzione{"Tutto PC (%@)", "PC full screen (%@)"},
    RigaTraduzione{"Tutto PC · nessun computer rilevato", "PC full screen · no computer detected"},
    RigaTraduzione{"Schermo diviso (PC | Mac)", "Split screen (PC | Mac)"},
    RigaTraduzione{"Rileva collegamenti", "Detect connections"},
    RigaTraduzione{"Prova gli ingressi del monitor per sapere dove c'è un computer acceso (quelli "
                   "con un computer si vedono per un attimo)",
                   "Tries the monitor inputs to find where a computer is on (inputs with a "
                   "computer show up for a moment)"},
    RigaTraduzione{"Riporta il mouse sul Mac", "Bring the mouse back to the Mac"},
    RigaTraduzione{"Mouse sul PC via acquisizione HDMI", "Mouse on the PC via HDMI capture"},
    RigaTraduzione{"Per il PC visto sul Mac con la scheda di acquisizione: ⌃⌥⌘W passa al PC, ⌃⌥⌘M "
                   "torna al Mac",
                   "For the PC shown on the Mac through the capture card: ⌃⌥⌘W switches to the "
                   "PC, ⌃⌥⌘M back to the Mac"},
    RigaTraduzione{"Rotazione automatica", "Automatic rotation"},
    RigaTraduzione{"Ruota manualmente", "Rotate manually"},
    RigaTraduzione{"Orizzontale (0°)", "Landscape (0°)"},
    RigaTraduzione{"Verticale (90°)", "Portrait (90°)"},
    RigaTraduzione{"Verticale (270°)", "Portrait (270°)"},
    RigaTraduzione{"Capovolto (180°)", "Upside down (180°)"},
    RigaTraduzione{"Verifica aggiornamenti…", "Check for Updates…"},
    RigaTraduzione{"Preferenze…", "Settings…"},
    RigaTraduzione{"Impostazioni Monitor di macOS…", "macOS Displays settings…"},
    RigaTraduzione{"Immagine", "Picture"},
    RigaTraduzione{"Profilo: %@", "Profile: %@"},
    RigaTraduzione{"Abbina il bianco allo Studio Display…", "Match white to the Studio Display…"},
    RigaTraduzione{"Modalità ProArt", "ProArt mode"},
    RigaTraduzione{"%@ attivo: la modalità segue il segnale HDR del Mac",
                   "%@ active: the mode follows the Mac's HDR signal"},
    RigaTraduzione{"Per scegliere una modalità, disattiva HDR in Impostazioni → Monitor",
                   "To choose a mode, turn off HDR in Settings → Displays"},
    RigaTraduzione{"Luminosità", "Brightness"},
    RigaTraduzione{"Contrasto", "Contrast"},
    RigaTraduzione{"Temperatura colore", "Color temperature"},
    RigaTraduzione{"Regolazioni avanzate", "Advanced adjustments"},
    RigaTraduzione{"Saturazione", "Saturation"},
    RigaTraduzione{"Tinta", "Hue"},
    RigaTraduzione{"Nitidezza", "Sharpness"},
    RigaTraduzione{"Filtro luce blu", "Blue light filter"},
    RigaTraduzione{"Guadagno (bilanciamento del bianco)", "Gain (white balance)"},
    RigaTraduzione{"Rosso", "Red"},
    RigaTraduzione{"Verde", "Green"},
    RigaTraduzione{"Blu", "Blue"},
    RigaTraduzione{"Offset (livello del nero)", "Offset (black level)"},
    RigaTraduzione{"Disponi finestra (%@)", "Arrange window (%@)"},
    RigaTraduzione{"Cambia disposizione nel pannello…", "Change layout in the panel…"},
    RigaTraduzione{"È l'ultima versione", "You have the latest version"},
    RigaTraduzione{"Velarco %@ è aggiornata.", "Velarco %@ is up to date."},
    // Rotation preferences
    RigaTraduzione{"Monitor: %@ · lettura orientamento via DDC (VCP 0xAA). Tieni chiuso "
                   "DisplayWidget Center: usa lo stesso canale.",
                   "Monitor: %@ · orientation read via DDC (VCP 0xAA). Keep DisplayWidget Center "
                   "closed: it uses the same channel."},
    RigaTraduzione{"Rotazione automatica attiva", "Automatic rotation on"},
    RigaTraduzione{"Velocità di risposta", "Response speed"},
    RigaTraduzione{"Rapida (¼ s)", "Fast (¼ s)"},
    RigaTraduzione{"Normale (½ s)", "Normal (½ s)"},
    RigaTraduzione{"Risparmio (1 s)", "Power saving (1 s)"},
    RigaTraduzione{"Avvia al login", "Open at login"},
    RigaTraduzione{"Questo computer non ha un modo noto di aprire le app al login.",
                   "This computer has no known way to open apps at login."},
    RigaTraduzione{"Una scelta manuale sospende la rotazione automatica.",
                   "A manual choice pauses automatic rotation."},
    RigaTraduzione{"Sensore non leggibile", "Sensor not readable"},
    RigaTraduzione{"Rotazione e disposizione degli schermi non disponibili in questa sessione "
                   "(Wayland)",
                   "Display rotation and arrangement are not available in this session (Wayland)"},
    RigaTraduzione{"Rotazione e disposizione degli schermi non disponibili: nessun server X con "
                   "RandR",
                   "Display rotation and arrangement are not available: no X server with RandR"},
    RigaTraduzione{"Scorciatoie globali non disponibili in questa sessione (Wayland)",
                   "Global shortcuts are not available in this session (Wayland)"},
    RigaTraduzione{"Scorciatoie globali non disponibili: nessun server X",
                   "Global shortcuts are not available: no X server"},
    RigaTraduzione{"Scorciatoie globali non disponibili: nessun window manager",
                   "Global shortcuts are not available: no window manager"},
    RigaTraduzione{"Modalità per app non disponibili in questa sessione (Wayland)",
                   "Per-app modes are not available in this session (Wayland)"},
    RigaTraduzione{"Modalità per app non disponibili: nessun server X",
                   "Per-app modes are not available: no X server"},
    RigaTraduzione{"Modalità per app non disponibili: nessun window manager",
                   "Per-app modes are not available: no window manager"},
    RigaTraduzione{"Disposizione delle finestre non disponibile in questa sessione (Wayland)",
                   "Window arrangement is not available in this session (Wayland)"},
    RigaTraduzione{"Disposizione delle finestre non disponibile: nessun server X",
                   "Window arrangement is not available: no X server"},
    RigaTraduzione{"Disposizione delle finestre non disponibile: nessun window manager",
                   "Window arrangement is not available: no window manager"},
    RigaTraduzione{"Il clic nel proiettore non è disponibile in questa sessione (Wayland)",
                   "Clicking in the projector is not available in this session (Wayland)"},
    RigaTraduzione{"Il clic nel proiettore non è disponibile: nessun server X",
                   "Clicking in the projector is not available: no X server"},
    RigaTraduzione{"Il clic nel proiettore non è disponibile: nessun window manager",
                   "Clicking in the projector is not available: no window manager"},
    // The colour manager (its name is the argument)
    RigaTraduzione{"%@ non è in esecuzione", "%@ is not running"},
    RigaTraduzione{"%@ non conosce questo schermo", "%@ does not know this display"},
    RigaTraduzione{"%@ ha rifiutato il profilo colore: %@", "%@ refused the color profile: %@"},
    RigaTraduzione{"%@ non ha assegnato il profilo colore: %@",
                   "%@ did not assign the color profile: %@"},
    // Interface language
    RigaTraduzione{"Automatica (lingua del Mac)", "Automatic (Mac language)"},
    // What was asked for and did not happen (UltimoAvviso)
    RigaTraduzione{"Rotazione a %1$d° non riuscita: %2$@ non si avvia",
                   "Rotation to %1$d° failed: %2$@ does not start"},
    RigaTraduzione{"Rotazione a %1$d° rifiutata dallo schermo (%2$@, codice %3$d)",
                   "Rotation to %1$d° refused by the display (%2$@, code %3$d)"},
    RigaTraduzione{"Impostazioni Monitor di macOS non si aprono",
                   "macOS Displays settings do not open"},
    RigaTraduzione{"Link non compreso, nulla è cambiato: %@",
                   "Link not understood, nothing changed: %@"},
    RigaTraduzione{"Velarco già aperta non ha compreso il link: nulla è cambiato",
                   "The running Velarco did not understand the link: nothing changed"},
    RigaTraduzione{"Zona non applicata: %@", "Zone not applied: %@"},
    RigaTraduzione{"Velarco non ha il permesso di spostare le finestre",
                   "Velarco may not move windows"},
    RigaTraduzione{"nessuna finestra di un'altra app da spostare",
                   "no window of another app to move"},
    RigaTraduzione{"nessuno schermo", "no screen"},
    // Command line: commands for the monitor, help, errors
    RigaTraduzione{"manca il comando", "the command is missing"},
    RigaTraduzione{"comando sconosciuto: %@", "unknown command: %@"},
    RigaTraduzione{"manca il CODICE VCP", "the VCP CODE is missing"},
    RigaTraduzione{"CODICE non valido: %@ (0…0xFF, in decimale o esadecimale con 0x)",
                   "invalid CODE: %@ (0…0xFF, decimal or hexadecimal with 0x)"},
    RigaTraduzione{"manca il VALORE", "the VALUE is missing"},
    RigaTraduzione{"VALORE non valido: %@ (0…0xFFFF, in decimale o esadecimale con 0x)",
                   "invalid VALUE: %@ (0…0xFFFF, decimal or hexadecimal with 0x)"},
    RigaTraduzione{"manca il NOME del modo", "the mode NAME is missing"},
    RigaTraduzione{"modo ProArt sconosciuto: %1$@ (modi: %2$@)",
                   "unknown ProArt mode: %1$@ (modes: %2$@)"},
    RigaTraduzione{"argomento in più: %@", "unexpected argument: %@"},
    RigaTraduzione{"riga di comando non valida: %@", "invalid command line: %@"},
    RigaTraduzione{"opzione sconosciuta: %@", "unknown option: %@"},
    RigaTraduzione{"%@ vuole un valore", "%@ needs a value"},
    RigaTraduzione{"argomento inatteso: %@", "unexpected argument: %@"},
    RigaTraduzione{"velarco --help mostra l'aiuto", "velarco --help shows the help"},
    RigaTraduzione{"impossibile avviare l'applicazione: %@", "cannot start the application: %@"},
    RigaTraduzione{"CODICE", "CODE"},
    RigaTraduzione{"VALORE", "VALUE"},
    RigaTraduzione{"NOME", "NAME"},
    RigaTraduzione{"CARTELLA", "DIR"},
    RigaTraduzione{"COMANDO", "COMMAND"},
    RigaTraduzione{"ARGOMENTI", "ARGUMENTS"},
    RigaTraduzione{"Uso:", "Usage:"},
    RigaTraduzione{"Senza comando, Velarco resta nella barra di sistema e guida il monitor ASUS. "
                   "Con un comando parla una volta con il monitor ed esce, senza toccare "
                   "l'istanza in esecuzione.",
                   "Without a command, Velarco stays in the tray and drives the ASUS monitor. "
                   "With a command it talks to the monitor once and exits, leaving a running "
                   "instance alone."},
    RigaTraduzione{"Comandi:", "Commands:"},
    RigaTraduzione{"i monitor trovati: numero, nome, voce, bus, produttore, prodotto, seriale",
                   "the monitors found: number, name, entry, bus, manufacturer, product, serial"},
    RigaTraduzione{"QUALE", "WHICH"},
    RigaTraduzione{"il monitor con cui parlare: il numero di elenca, il connettore (DP-1), il bus "
                   "(/dev/i2c-4 o 4), il seriale EDID o il modello; senza, quello che guida l'app",
                   "the monitor to talk to: its number in list, its connector (DP-1), its bus "
                   "(/dev/i2c-4 or 4), its EDID serial or its model; without it, the one the app "
                   "drives"},
    RigaTraduzione{"%@ indica più monitor:", "%@ names several monitors:"},
    RigaTraduzione{"nessun monitor è %@; i monitor collegati:",
                   "no monitor is %@; the monitors connected:"},
    RigaTraduzione{"guidato: %@", "driven: %@"},
    RigaTraduzione{"seriale %d", "serial %d"},
    RigaTraduzione{"Scegli il monitor", "Choose the monitor"},
    RigaTraduzione{"%@ non è un monitor ASUS che Velarco sa guidare",
                   "%@ is not an ASUS monitor Velarco can drive"},
    RigaTraduzione{"la stringa delle capacità e i codici VCP che dichiara",
                   "the capability string and the VCP codes it declares"},
    RigaTraduzione{"il valore attuale e il massimo di un codice VCP",
                   "a VCP code's current and maximum value"},
    RigaTraduzione{"scrive un valore e lo rilegge; rifiutato se il monitor non dichiara il "
                   "codice o il valore",
                   "writes a value and reads it back; refused when the monitor does not declare "
                   "the code or the value"},
    RigaTraduzione{"sceglie un modo ProArt: %@", "chooses a ProArt mode: %@"},
    RigaTraduzione{"CODICE (0…0xFF) e VALORE (0…0xFFFF) si scrivono in decimale o in "
                   "esadecimale con 0x: 16 e 0x10 sono lo stesso codice.",
                   "CODE (0…0xFF) and VALUE (0…0xFFFF) are written in decimal, or in "
                   "hexadecimal with 0x: 16 and 0x10 are the same code."},
    RigaTraduzione{"Opzioni:", "Options:"},
    RigaTraduzione{"il monitor simulato invece di quello di questo computer",
                   "the simulated monitor instead of this computer's"},
    RigaTraduzione{"un oggetto JSON sull'uscita standard invece del testo",
                   "one JSON object on standard output instead of text"},
    RigaTraduzione{"disegna il menu e le finestre in CARTELLA ed esce",
                   "draws the menu and the windows into DIR and exits"},
    RigaTraduzione{"mostra questo aiuto", "shows this help"},
    RigaTraduzione{"mostra la versione", "shows the version"},
    RigaTraduzione{"installata dal gestore dei pacchetti, che la aggiorna",
                   "installed by the package manager, which updates it"},
    RigaTraduzione{"installata da un archivio di rilascio, si aggiorna da sé",
                   "installed from a release archive, updates itself"},
    RigaTraduzione{"copia di sviluppo, non si aggiorna da sé",
                   "a development copy, never updates itself"},
    RigaTraduzione{"Codici d'uscita:", "Exit codes:"},
    RigaTraduzione{"fatto", "done"},
    RigaTraduzione{"il monitor non ha risposto o non ha preso il valore",
                   "the monitor did not answer or did not take the value"},
    RigaTraduzione{"riga di comando sbagliata", "wrong command line"},
    RigaTraduzione{"nessun monitor trovato", "no monitor found"},
    RigaTraduzione{"rifiutato: il monitor non dichiara il codice, il valore o il modo, o non "
                   "supporta il codice",
                   "refused: the monitor does not declare the code, the value or the mode, or "
                   "does not support the code"},
    RigaTraduzione{"il monitor non supporta il codice %@", "the monitor does not support code %@"},
    RigaTraduzione{"nessuna risposta del monitor per VCP %@",
                   "no answer from the monitor for VCP %@"},
    RigaTraduzione{"nessuna risposta valida del monitor per VCP %1$@: %2$@",
                   "no valid answer from the monitor for VCP %1$@: %2$@"},
    RigaTraduzione{"%1$@, prodotto %2$d, seriale %3$d", "%1$@, product %2$d, serial %3$d"},
    RigaTraduzione{"%1$@, prodotto %2$d", "%1$@, product %2$d"},
    RigaTraduzione{"display sconosciuto", "unknown display"},
    RigaTraduzione{"il monitor non ha dato la sua stringa delle capacità: %@",
                   "the monitor did not give its capability string: %@"},
    RigaTraduzione{"VCP %1$@: attuale %2$d, massimo %3$d", "VCP %1$@: current %2$d, maximum %3$d"},
    RigaTraduzione{"%1$@ non dichiara VCP %2$@", "%1$@ does not declare VCP %2$@"},
    RigaTraduzione{"%1$@ non dichiara il valore %2$@ per VCP %3$@ (dichiarati: %4$@)",
                   "%1$@ does not declare the value %2$@ for VCP %3$@ (declared: %4$@)"},
    RigaTraduzione{"il monitor non ha preso %1$@ per VCP %2$@",
                   "the monitor did not take %1$@ for VCP %2$@"},
    RigaTraduzione{"VCP %1$@ portato a %2$d: attuale %3$d, massimo %4$d",
                   "VCP %1$@ set to %2$d: current %3$d, maximum %4$d"},
    RigaTraduzione{"%@ non ha modi ProArt", "%@ has no ProArt modes"},
    RigaTraduzione{"%1$@ non dichiara il modo %2$@", "%1$@ does not declare the mode %2$@"},
    RigaTraduzione{"il monitor non ha preso il modo %@", "the monitor did not take the mode %@"},
    RigaTraduzione{"Modo ProArt: %@", "ProArt mode: %@"},
    // Why a DDC/CI transfer failed
    RigaTraduzione{"nessun collegamento DDC/CI", "no DDC/CI connection"},
    RigaTraduzione{"il bus è occupato", "the bus is busy"},
    RigaTraduzione{"un altro programma sta usando il monitor",
                   "another program is using the monitor"},
    RigaTraduzione{"nessun riscontro sul bus (NAK)", "nothing acknowledged on the bus (NAK)"},
    RigaTraduzione{"risposta troncata", "reply cut short"},
    RigaTraduzione{"errore del bus I2C", "I2C bus error"},
    RigaTraduzione{"solo il messaggio nullo, niente da dire",
                   "only the null message, nothing to say"},
    RigaTraduzione{"checksum errato", "wrong checksum"},
    RigaTraduzione{"risposta per un altro codice", "reply for another code"},
    RigaTraduzione{"risposta non valida", "invalid reply"},
    RigaTraduzione{"codice non supportato", "code not supported"},
    RigaTraduzione{"stringa delle capacità senza codici VCP",
                   "capability string without VCP codes"},
    RigaTraduzione{"valore non confermato dalla rilettura", "value not confirmed by the read-back"},
    RigaTraduzione{"sostituito da un valore più recente", "replaced by a newer value"},
    RigaTraduzione{"valore fuori intervallo", "value out of range"},
    // Factory reset
    RigaTraduzione{"Ripristinare le impostazioni di fabbrica del monitor?",
                   "Reset the monitor to factory settings?"},
    RigaTraduzione{"Tutte le regolazioni del monitor (modalità, luminosità, colore, lingua "
                   "dell'OSD…) tornano ai valori di fabbrica. Le tarature hardware fatte con "
                   "ProArt Calibration potrebbero andare perse. L'operazione non si può annullare.",
                   "All monitor adjustments (mode, brightness, color, OSD language…) return to "
                   "factory values. Hardware calibrations made with ProArt Calibration may be "
                   "lost. This cannot be undone."},
    RigaTraduzione{"Ripristina", "Reset"},
    RigaTraduzione{"Annulla", "Cancel"},
    // Control panel: tabs, sidebar and section titles
    RigaTraduzione{"Generale", "General"},
    RigaTraduzione{"Colore", "Color"},
    RigaTraduzione{"Ingressi", "Inputs"},
    RigaTraduzione{"Preset per app", "Per-app presets"},
    RigaTraduzione{"Rotazione", "Rotation"},
    RigaTraduzione{"Sistema", "System"},
    RigaTraduzione{"Manuale", "Manual"},
    RigaTraduzione{"Monitor collegato", "Monitor connected"},
    RigaTraduzione{"Monitor non collegato", "Monitor not connected"},
    RigaTraduzione{"Nessun monitor ASUS", "No ASUS monitor"},
    RigaTraduzione{"Collega un monitor ASUS", "Connect an ASUS monitor"},
    RigaTraduzione{"Il monitor non risponde: %@", "The monitor does not answer: %@"},
    RigaTraduzione{"ruotato %d°", "rotated %d°"},
    RigaTraduzione{"tutto PC", "PC full screen"},
    RigaTraduzione{"schermo diviso", "split screen"},
    RigaTraduzione{"tutto Mac", "Mac full screen"},
    RigaTraduzione{"Monitor principale", "Main display"},
    RigaTraduzione{"Profili", "Profiles"},
    RigaTraduzione{"Bilanciamento RGB", "RGB balance"},
    RigaTraduzione{"Mac e PC", "Mac and PC"},
    RigaTraduzione{"Ingresso", "Input"},
    RigaTraduzione{"Lingua", "Language"},
    RigaTraduzione{"Aggiornamenti", "Updates"},
    RigaTraduzione{"Informazioni e ripristino", "Information and reset"},
    // Control panel: the sidebar's foot, and the "About" box
    RigaTraduzione{"Informazioni su Velarco", "About Velarco"},
    RigaTraduzione{"Nessuna area di notifica: Velarco resta in questa finestra. Su GNOME "
                   "l'icona arriva con l'estensione AppIndicator.",
                   "No system tray: Velarco stays in this window. On GNOME, the icon comes with "
                   "the AppIndicator extension."},
    RigaTraduzione{"Controllo dei monitor ASUS via DDC/CI.",
                   "Control of ASUS monitors over DDC/CI."},
    RigaTraduzione{"Licenza MIT", "MIT licence"},
    // Control panel: general tab
    RigaTraduzione{"principale (barra dei menu e Dock)", "main (menu bar and Dock)"},
    RigaTraduzione{"È collegato un solo monitor.", "Only one display is connected."},
    RigaTraduzione{"Applica", "Apply"},
    RigaTraduzione{"Applicato %@", "Applied %@"},
    RigaTraduzione{"Abbina il bianco…", "Match white…"},
    RigaTraduzione{"Confronta a vista il bianco dei due monitor e correggi il ProArt",
                   "Compare the white of the two displays by eye and correct the ProArt"},
    RigaTraduzione{"Profilo colore di macOS", "macOS color profile"},
    RigaTraduzione{"Abbina automaticamente alla modalità ProArt",
                   "Match automatically to the ProArt mode"},
    RigaTraduzione{
        "sRGB → sRGB · Adobe RGB → Adobe RGB · BT.2020, Rec.709 → profili ASUS · DCI-P3 a 6500K e "
        "gamma 2.2 → «%@» · Native, DICOM, User, HDR → predefinito del monitor",
        "sRGB → sRGB · Adobe RGB → Adobe RGB · BT.2020, Rec.709 → ASUS profiles · DCI-P3 at 6500K "
        "and gamma 2.2 → “%@” · Native, DICOM, User, HDR → monitor default"},
    RigaTraduzione{"Per un confronto fedele disattiva True Tone sullo Studio Display (Impostazioni "
                   "→ Monitor).",
                   "For an accurate comparison turn off True Tone on the Studio Display (Settings "
                   "→ Displays)."},
    // Control panel: picture and colour tabs
    RigaTraduzione{"%@ attivo: in HDR la modalità segue il segnale del Mac. Per sceglierne "
                   "un'altra disattiva HDR in Impostazioni → Monitor.",
                   "%@ active: in HDR the mode follows the Mac's signal. To choose another one "
                   "turn off HDR in Settings → Displays."},
    RigaTraduzione{"Guadagno · bilanciamento del bianco", "Gain · white balance"},
    RigaTraduzione{"Offset · livello del nero", "Offset · black level"},
    // Control panel: inputs tab
    RigaTraduzione{"Tutto PC", "PC full screen"},
    RigaTraduzione{"Diviso PC | Mac", "Split PC | Mac"},
    RigaTraduzione{"questo Mac", "this Mac"},
    RigaTraduzione{"computer acceso", "computer on"},
    RigaTraduzione{"niente collegato", "nothing connected"},
    RigaTraduzione{"non provato", "not tried"},
    RigaTraduzione{"cambio in corso…", "switching…"},
    RigaTraduzione{"Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti».",
                   "This Mac's input hasn't been detected yet: use “Detect connections”."},
    RigaTraduzione{"Mac su %@ · nessun altro computer rilevato",
                   "Mac on %@ · no other computer detected"},
    RigaTraduzione{"Mac su %@ · altro computer su %@", "Mac on %@ · other computer on %@"},
    RigaTraduzione{"Scorciatoie: ⌃⌥⌘P schermo diviso · ⌃⌥⌘I cambia ingresso",
                   "Shortcuts: ⌃⌥⌘P split screen · ⌃⌥⌘I switch input"},
    RigaTraduzione{"Scorciatoia: ⌃⌥⌘I cambia ingresso", "Shortcut: ⌃⌥⌘I switch input"},
    RigaTraduzione{"Se il mouse resta bloccato nel PC: rimette Deskflow in modalità Mac senza "
                   "cambiare il monitor",
                   "If the mouse gets stuck on the PC: puts Deskflow back in Mac mode without "
                   "changing the monitor"},
    RigaTraduzione{
        "Per il PC visto sul Mac con la scheda di acquisizione (OBS o QuickTime): ⌃⌥⌘W passa mouse "
        "e tastiera al PC, ⌃⌥⌘M li riporta sul Mac (valgono anche con la tastiera sul PC). Il "
        "monitor non cambia; cambiando modalità del monitor si spegne.",
        "For the PC shown on the Mac through the capture card (OBS or QuickTime): ⌃⌥⌘W moves mouse "
        "and keyboard to the PC, ⌃⌥⌘M brings them back to the Mac (they also work with the "
        "keyboard on the PC). The monitor does not change; switching the monitor mode turns it "
        "off."},
    RigaTraduzione{"Passa al PC con un clic nel proiettore di OBS",
                   "Switch to the PC by clicking in the OBS projector"},
    RigaTraduzione{"Un clic nella finestra «Proiettore» di OBS, ovunque sia e comunque sia grande, "
                   "porta mouse e tastiera sul PC nel punto cliccato; ⌃⌥⌘M li riporta sul Mac. "
                   "Serve il permesso Accessibilità.",
                   "A click in the OBS “Projector” window, wherever it is and whatever its size, "
                   "moves mouse and keyboard to the clicked point on the PC; ⌃⌥⌘M brings them back "
                   "to the Mac. Requires the Accessibility permission."},
    RigaTraduzione{"Il Mac è su", "The Mac is on"},
    RigaTraduzione{"non rilevato", "not detected"},
    RigaTraduzione{
        "Il monitor accetta un ingresso solo se lì c'è un computer acceso: Velarco lo controlla a "
        "ogni cambio (menu, scorciatoie, ⌃⌥⌘I) e, se non c'è segnale, lo dice e non cambia niente. "
        "Gli ingressi usati si imparano da soli, anche quando li cambi dall'OSD.",
        "The monitor accepts an input only if a computer is on there: Velarco checks it at every "
        "switch (menu, shortcuts, ⌃⌥⌘I) and, if there's no signal, says so and changes nothing. "
        "Inputs in use are learned automatically, even when you switch them from the OSD."},
    // Control panel: MultiFrame and per-app presets tabs
    RigaTraduzione{
        "Scegli una disposizione, poi clicca una zona: la finestra dell'ultima app usata si sposta "
        "lì, sullo schermo dove si trova. Le zone sono anche nel menu della barra (Disponi "
        "finestra).",
        "Choose a layout, then click a zone: the window of the last app you used moves there, on "
        "the display it is on. The zones are also in the menu bar menu (Arrange window)."},
    RigaTraduzione{
        "Scegli una disposizione, poi clicca una zona: la finestra dell'ultima app usata si sposta "
        "lì, sullo schermo dove si trova. Le zone sono anche nel menu dell'icona di Velarco "
        "(Disponi finestra).",
        "Choose a layout, then click a zone: the window of the last app you used moves there, on "
        "the display it is on. The zones are also in the menu of Velarco's icon (Arrange "
        "window)."},
    RigaTraduzione{"Disposizione", "Layout"},
    RigaTraduzione{"Zone", "Zones"},
    RigaTraduzione{
        "Per spostare le finestre Velarco ha bisogno del permesso Accessibilità (Impostazioni di "
        "Sistema → Privacy e sicurezza). Al primo clic su una zona macOS lo chiede.",
        "To move windows Velarco needs the Accessibility permission (System Settings → Privacy & "
        "Security). macOS asks for it the first time you click a zone."},
    RigaTraduzione{"Concedi il permesso…", "Grant permission…"},
    RigaTraduzione{"Cambia modalità ProArt quando un'app passa in primo piano",
                   "Change ProArt mode when an app comes to the front"},
    RigaTraduzione{"Quando lasci l'app torna la modalità di prima. Il profilo colore di macOS "
                   "segue la modalità. In HDR non cambia nulla.",
                   "When you leave the app the previous mode comes back. The macOS color profile "
                   "follows the mode. Nothing changes in HDR."},
    RigaTraduzione{"Togli questa app", "Remove this app"},
    RigaTraduzione{
        "Nessuna app. Esempio: Photoshop → Adobe RGB, Safari → sRGB, Final Cut → Rec.709.",
        "No apps. Example: Photoshop → Adobe RGB, Safari → sRGB, Final Cut → Rec.709."},
    RigaTraduzione{"Aggiungi app…", "Add app…"},
    // Control panel: rotation and system tabs
    RigaTraduzione{"Rotazione automatica (sensore del monitor)",
                   "Automatic rotation (monitor sensor)"},
    RigaTraduzione{"Questo monitor non ha il sensore di rotazione: la rotazione si sceglie a mano.",
                   "This monitor has no rotation sensor: choose the rotation by hand."},
    RigaTraduzione{"Lingua dell'app", "App language"},
    RigaTraduzione{"Risparmio energetico del monitor", "Monitor power saving"},
    RigaTraduzione{"Lingua dell'OSD", "OSD language"},
    RigaTraduzione{"Modello", "Model"},
    RigaTraduzione{"Numero di serie", "Serial number"},
    RigaTraduzione{"Connettore", "Connector"},
    RigaTraduzione{"Ore di utilizzo", "Hours of use"},
    RigaTraduzione{"Profilo colore macOS", "macOS color profile"},
    RigaTraduzione{"Funzioni dichiarate dal monitor", "Functions declared by the monitor"},
    RigaTraduzione{"lette", "read"},
    RigaTraduzione{"in lettura…", "reading…"},
    RigaTraduzione{"Riporta il monitor alle impostazioni di fabbrica",
                   "Return the monitor to factory settings"},
    RigaTraduzione{"Ripristina…", "Reset…"},
    // Mac/PC switching and detection messages
    RigaTraduzione{
        "Nessun altro computer rilevato sul monitor: accendilo e usa «Rileva collegamenti».",
        "No other computer detected on the monitor: turn it on and use “Detect connections”."},
    RigaTraduzione{
        "Il monitor non mostra il Mac su %@: controlla il cavo o scegli l'ingresso del Mac.",
        "The monitor doesn't show the Mac on %@: check the cable or choose the Mac's input."},
    RigaTraduzione{"Nessun segnale su %@: il computer è spento o scollegato.",
                   "No signal on %@: the computer is off or disconnected."},
    RigaTraduzione{
        "Lo schermo diviso non si è acceso con questi ingressi: il monitor resta sul Mac.",
        "Split screen didn't turn on with these inputs: the monitor stays on the Mac."},
    RigaTraduzione{"Il monitor non risponde: riprova tra qualche secondo.",
                   "The monitor isn't responding: try again in a few seconds."},
    RigaTraduzione{"Con lo schermo diviso acceso non si possono provare gli ingressi: passa a "
                   "«Tutto Mac» e riprova.",
                   "Inputs can't be tried while split screen is on: switch to “Mac full screen” "
                   "and try again."},
    RigaTraduzione{"Nessun altro computer acceso sul monitor.",
                   "No other computer is on at the monitor."},
    // Colour profiles
    RigaTraduzione{"%@ (predefinito del monitor)", "%@ (monitor default)"},
    // Studio Display copy
    RigaTraduzione{"Copia impostazioni Display Studio", "Copy Studio Display settings"},
    RigaTraduzione{"DCI-P3 · 6500K · gamma 2.2 · profilo colore «%@»",
                   "DCI-P3 · 6500K · gamma 2.2 · color profile “%@”"},
    RigaTraduzione{"bianco corretto R %d G %d B %d", "white corrected R %d G %d B %d"},
    RigaTraduzione{"luminosità %d%% (Studio Display al %d%%, circa %d nit)",
                   "brightness %d%% (Studio Display at %d%%, about %d nits)"},
    // White matching
    RigaTraduzione{"Bianco", "White"},
    RigaTraduzione{"Grigio 75%", "Gray 75%"},
    RigaTraduzione{"Grigio 50%", "Gray 50%"},
    RigaTraduzione{"Grigio 25%", "Gray 25%"},
    RigaTraduzione{"Abbina il bianco", "Match white"},
    RigaTraduzione{
        "Guarda insieme i due monitor e correggi il ProArt finché i due bianchi sembrano uguali. "
        "Se il ProArt è più caldo abbassa il Rosso o alza il Blu; se tende al verde o al magenta "
        "regola il Verde.",
        "Look at both displays and correct the ProArt until the two whites look the same. If the "
        "ProArt is warmer lower Red or raise Blue; if it leans green or magenta adjust Green."},
    RigaTraduzione{"Bianco del monitor · guadagno", "Monitor white · gain"},
    RigaTraduzione{"Pareggia la luminosità (stessi nit)", "Match brightness (same nits)"},
    RigaTraduzione{"Guadagni neutri (200)", "Neutral gains (200)"},
    RigaTraduzione{"Salvato", "Saved"},
    RigaTraduzione{"Salva nel profilo", "Save to profile"},
    RigaTraduzione{"Chiudi", "Close"},
    // Window layouts and zones
    RigaTraduzione{"Due colonne", "Two columns"},
    RigaTraduzione{"Sinistra", "Left"},
    RigaTraduzione{"Destra", "Right"},
    RigaTraduzione{"Tre colonne", "Three columns"},
    RigaTraduzione{"Centro", "Center"},
    RigaTraduzione{"Terzo sinistro", "Left third"},
    RigaTraduzione{"Due terzi destri", "Right two thirds"},
    RigaTraduzione{"Due terzi sinistri", "Left two thirds"},
    RigaTraduzione{"Terzo destro", "Right third"},
    RigaTraduzione{"Quattro quadranti", "Four quarters"},
    RigaTraduzione{"Alto sinistra", "Top left"},
    RigaTraduzione{"Alto destra", "Top right"},
    RigaTraduzione{"Basso sinistra", "Bottom left"},
    RigaTraduzione{"Basso destra", "Bottom right"},
    RigaTraduzione{"Due righe", "Two rows"},
    RigaTraduzione{"Sopra", "Top"},
    RigaTraduzione{"Sotto", "Bottom"},
    RigaTraduzione{"Schermo intero", "Full screen"},
    RigaTraduzione{"Tutto lo schermo", "Whole screen"},
    // Per-app presets: choosing apps
    RigaTraduzione{"Aggiungi", "Add"},
    RigaTraduzione{"Scegli le app che devono usare una modalità ProArt quando sono in primo piano",
                   "Choose the apps that should use a ProArt mode when they are in front"},
    RigaTraduzione{"Cerca", "Search"},
    RigaTraduzione{"Nessuna applicazione trovata", "No applications found"},
    // Shortcut actions
    RigaTraduzione{"Monitor principale successivo", "Next main display"},
    RigaTraduzione{"Spazio", "Space"},
    RigaTraduzione{"Apri pannello di controllo", "Open control panel"},
    RigaTraduzione{"Luminosità +10", "Brightness +10"},
    RigaTraduzione{"Luminosità −10", "Brightness −10"},
    RigaTraduzione{"Modalità %@", "%@ mode"},
    RigaTraduzione{"Zona %d · %@", "Zone %d · %@"},
    RigaTraduzione{"non usata nella disposizione attuale", "not used in the current layout"},
    // macOS shortcut names
    RigaTraduzione{"Spostamento della tastiera", "Keyboard navigation"},
    RigaTraduzione{"Inverti i colori", "Invert colors"},
    RigaTraduzione{"Finestra successiva", "Next window"},
    RigaTraduzione{"Istantanea dello schermo", "Screenshot"},
    RigaTraduzione{"Istantanea dello schermo negli appunti", "Screenshot to clipboard"},
    RigaTraduzione{"Istantanea di una porzione", "Screenshot of a selection"},
    RigaTraduzione{"Istantanea di una porzione negli appunti", "Selection screenshot to clipboard"},
    RigaTraduzione{"Finestre dell'app", "Application windows"},
    RigaTraduzione{"Mostra la scrivania", "Show desktop"},
    RigaTraduzione{"Mostra/nascondi il Dock", "Show/hide the Dock"},
    RigaTraduzione{"Sorgente di input precedente", "Previous input source"},
    RigaTraduzione{"Sorgente di input successiva", "Next input source"},
    RigaTraduzione{"Ricerca nel Finder", "Finder search"},
    RigaTraduzione{"Spazio a sinistra", "Space to the left"},
    RigaTraduzione{"Spazio a destra", "Space to the right"},
    RigaTraduzione{"Mostra il menu Aiuto", "Show the Help menu"},
    RigaTraduzione{"Centro notifiche", "Notification Center"},
    RigaTraduzione{"Non disturbare", "Do Not Disturb"},
    RigaTraduzione{"Istantanea e registrazione", "Screenshot and recording"},
    RigaTraduzione{"Nota rapida", "Quick Note"},
    RigaTraduzione{"Cambia app", "Switch apps"},
    RigaTraduzione{"Blocca lo schermo", "Lock screen"},
    RigaTraduzione{"Esci dall'account", "Log out"},
    RigaTraduzione{"Uscita forzata", "Force Quit"},
    RigaTraduzione{"Tutto schermo", "Full screen"},
    RigaTraduzione{"Emoji e simboli", "Emoji & Symbols"},
    RigaTraduzione{"Nascondi le altre app", "Hide other apps"},
    RigaTraduzione{"Riduci tutte le finestre", "Minimize all windows"},
    RigaTraduzione{"Chiudi tutte le finestre", "Close all windows"},
    // Shortcut conflicts
    RigaTraduzione{"Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧).",
                   "Use at least one modifier key (⌘ ⌥ ⌃ ⇧)."},
    RigaTraduzione{"%@ si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥.",
                   "%@ is used in apps (Copy, Paste, Save…): add ⌃ or ⌥."},
    RigaTraduzione{"Già usata in Velarco per «%@».", "Already used in Velarco for “%@”."},
    RigaTraduzione{
        "Già usata dal programma delle scorciatoie Mac/PC (⌃⌥⌘P schermo diviso, ⌃⌥⌘I cambia "
        "ingresso).",
        "Already used by the Mac/PC shortcuts program (⌃⌥⌘P split screen, ⌃⌥⌘I switch input)."},
    RigaTraduzione{"Già usata da macOS: %@.", "Already used by macOS: %@."},
    RigaTraduzione{"Già usata da un'altra app.", "Already used by another app."},
    // Preferences window and shortcut editor
    RigaTraduzione{"Preferenze Velarco", "Velarco Settings"},
    RigaTraduzione{"Scorciatoie", "Shortcuts"},
    RigaTraduzione{
        "Clicca una casella e premi la combinazione. ⌫ la cancella, ⎋ annulla. Prima di salvarla "
        "Velarco controlla che non sia già usata da macOS, da un'altra app o da un'altra funzione.",
        "Click a box and press the combination. ⌫ clears it, ⎋ cancels. Before saving it Velarco "
        "checks that it isn't already used by macOS, another app or another function."},
    RigaTraduzione{"Le scorciatoie funzionano con qualsiasi app in primo piano. Con il mouse sul "
                   "PC (Deskflow) valgono solo ⌃⌥⌘P e ⌃⌥⌘I del programma delle scorciatoie Mac/PC.",
                   "Shortcuts work with any app in front. With the mouse on the PC (Deskflow) only "
                   "⌃⌥⌘P and ⌃⌥⌘I of the Mac/PC shortcuts program work."},
    RigaTraduzione{"Premi i tasti…", "Press the keys…"},
    RigaTraduzione{"Nessuna", "None"},
    RigaTraduzione{"Togli la scorciatoia", "Remove the shortcut"},
    RigaTraduzione{"macOS non l'ha accettata: probabilmente un'altra app la usa già.",
                   "macOS didn't accept it: another app probably uses it already."},
    // Manual: chapters and entry titles
    RigaTraduzione{"Funzioni del monitor", "Monitor functions"},
    RigaTraduzione{"Funzioni di Velarco", "Velarco functions"},
    RigaTraduzione{"Luminosità, contrasto e nitidezza", "Brightness, contrast and sharpness"},
    RigaTraduzione{"Saturazione, tinta e filtro luce blu", "Saturation, hue and blue light filter"},
    RigaTraduzione{"Schermo diviso (PBP)", "Split screen (PBP)"},
    RigaTraduzione{"Lingua dell'OSD e risparmio energetico", "OSD language and power saving"},
    RigaTraduzione{"Ripristino impostazioni di fabbrica", "Factory reset"},
    RigaTraduzione{"Profilo colore automatico", "Automatic color profile"},
    RigaTraduzione{"Mac e PC con una sola tastiera", "Mac and PC with one keyboard"},
    // Manual: entry texts
    RigaTraduzione{
        "Preimpostazioni di colore del monitor: Native (gamut pieno del pannello), sRGB (web e uso "
        "generale), Adobe RGB (fotografia e stampa), DCI-P3 (cinema), BT.2020 e Rec.709 (video), "
        "DICOM (immagini mediche), User mode (regolazioni libere). Ogni modalità abilita solo i "
        "controlli che ASUS prevede per quella modalità: gli altri appaiono disattivati. In HDR la "
        "modalità segue il segnale del Mac.",
        "The monitor's color presets: Native (full panel gamut), sRGB (web and general use), Adobe "
        "RGB (photography and print), DCI-P3 (cinema), BT.2020 and Rec.709 (video), DICOM (medical "
        "imaging), User mode (free adjustments). Each mode enables only the controls ASUS allows "
        "for it: the others appear disabled. In HDR the mode follows the Mac's signal."},
    RigaTraduzione{"Regolazioni di base dell'immagine, nella scheda Immagine. I cursori inviano il "
                   "valore al monitor e lo verificano rileggendolo.",
                   "Basic picture adjustments, in the Picture tab. The sliders send the value to "
                   "the monitor and check it by reading it back."},
    RigaTraduzione{
        "Bianco del monitor: valori più bassi (5000K) danno un bianco più caldo, più alti (9300K) "
        "più freddo. 6500K corrisponde al bianco D65 usato da sRGB, Display P3 e Rec.709.",
        "The monitor's white: lower values (5000K) give a warmer white, higher ones (9300K) a "
        "cooler one. 6500K is the D65 white used by sRGB, Display P3 and Rec.709."},
    RigaTraduzione{"Curva di risposta dei toni: 2.2 è lo standard per Mac, web e foto; 2.4 per il "
                   "video in ambiente scuro; 2.6 per il cinema digitale (DCI).",
                   "Tone response curve: 2.2 is the standard for Mac, web and photos; 2.4 for "
                   "video in a dark room; 2.6 for digital cinema (DCI)."},
    RigaTraduzione{
        "Saturazione e tinta spostano intensità e tonalità dei colori. Il filtro luce blu riduce "
        "la componente blu per affaticare meno la vista (sconsigliato per lavori sul colore).",
        "Saturation and hue shift the intensity and tone of colors. The blue light filter reduces "
        "blue to ease eye strain (not recommended for color work)."},
    RigaTraduzione{"Guadagno R/G/B: corregge il bianco (alte luci). Offset R/G/B: corregge il "
                   "livello del nero (ombre). 200 è il valore neutro.",
                   "R/G/B gain: corrects the white (highlights). R/G/B offset: corrects the black "
                   "level (shadows). 200 is the neutral value."},
    RigaTraduzione{
        "Sceglie la sorgente video del monitor tra quelle disponibili (USB-C, HDMI, DisplayPort).",
        "Chooses the monitor's video source among those available (USB-C, HDMI, DisplayPort)."},
    RigaTraduzione{"Mostra due sorgenti affiancate: con Velarco il PC a sinistra e il Mac a "
                   "destra. Si attiva con ⌃⌥⌘P o dalla scheda Ingressi.",
                   "Shows two sources side by side: with Velarco the PC on the left and the Mac on "
                   "the right. Turn it on with ⌃⌥⌘P or from the Inputs tab."},
    RigaTraduzione{
        "Il monitor ha un sensore di orientamento: ruotandolo, Velarco ruota di conseguenza "
        "l'immagine del Mac. Una scelta manuale sospende la rotazione automatica.",
        "The monitor has an orientation sensor: when you rotate it, Velarco rotates the Mac's "
        "picture to match. A manual choice pauses automatic rotation."},
    RigaTraduzione{
        "Lingua dei menu del monitor e modalità di risparmio energetico, nella scheda Sistema.",
        "Language of the monitor's menus and power saving mode, in the System tab."},
    RigaTraduzione{"Volume degli altoparlanti e dell'uscita cuffie del monitor.",
                   "Volume of the monitor's speakers and headphone output."},
    RigaTraduzione{"Riporta tutte le regolazioni del monitor ai valori di fabbrica. Chiede "
                   "conferma e non si può annullare.",
                   "Returns all monitor adjustments to factory values. It asks for confirmation "
                   "and cannot be undone."},
    RigaTraduzione{"Sceglie quale monitor ha la barra dei menu e il Dock, mantenendo la "
                   "disposizione impostata in Impostazioni → Monitor.",
                   "Chooses which display has the menu bar and the Dock, keeping the arrangement "
                   "set in Settings → Displays."},
    RigaTraduzione{"Quando cambia la modalità ProArt (dall'app, dalle scorciatoie o dai tasti del "
                   "monitor) Velarco assegna a macOS il profilo colore corrispondente, così macOS "
                   "e monitor restano allineati.",
                   "When the ProArt mode changes (from the app, the shortcuts or the monitor's "
                   "buttons) Velarco assigns the matching color profile in macOS, so macOS and the "
                   "monitor stay in step."},
    RigaTraduzione{
        "Porta il monitor allo standard dello Studio Display: DCI-P3 a 6500K e gamma 2.2 (Display "
        "P3), stessa luminosità in nit e un profilo colore dedicato. Con «Abbina il bianco» si "
        "corregge a vista il bianco e la correzione resta nel profilo.",
        "Brings the monitor to the Studio Display's standard: DCI-P3 at 6500K and gamma 2.2 "
        "(Display P3), the same brightness in nits and a dedicated color profile. With “Match "
        "white” you correct the white by eye and the correction stays in the profile."},
    RigaTraduzione{
        "Ogni app può avere la sua modalità ProArt (es. Photoshop → Adobe RGB): si attiva quando "
        "l'app passa in primo piano e si torna alla modalità di prima quando la si lascia.",
        "Each app can have its own ProArt mode (e.g. Photoshop → Adobe RGB): it turns on when the "
        "app comes to the front and the previous mode returns when you leave it."},
    RigaTraduzione{
        "Dispone la finestra attiva in una zona dello schermo (colonne, terzi, quadranti, righe). "
        "Dal pannello o dal menu «Disponi finestra». Richiede il permesso Accessibilità.",
        "Places the active window in a zone of the screen (columns, thirds, quarters, rows). From "
        "the panel or the “Arrange window” menu. Requires the Accessibility permission."},
    RigaTraduzione{
        "Con Deskflow tastiera e mouse del Mac controllano anche il PC. ⌃⌥⌘I alterna tutto Mac / "
        "tutto PC (con lo schermo diviso va a tutto schermo sul lato del mouse); il mouse segue la "
        "modalità. Se resta bloccato nel PC: «Riporta il mouse sul Mac». Con il PC visto sul Mac "
        "tramite una scheda di acquisizione HDMI: «Mouse sul PC via acquisizione HDMI»: un clic "
        "nel proiettore di OBS o ⌃⌥⌘W passa al PC, ⌃⌥⌘M torna al Mac.",
        "With Deskflow the Mac's keyboard and mouse also control the PC. ⌃⌥⌘I switches Mac full "
        "screen / PC full screen (in split screen it goes full screen on the mouse's side); the "
        "mouse follows the mode. If it gets stuck on the PC: “Bring the mouse back to the Mac”. "
        "With the PC shown on the Mac through an HDMI capture card: “Mouse on the PC via HDMI "
        "capture”: a click in the OBS projector or ⌃⌥⌘W switches to the PC, ⌃⌥⌘M back to the Mac."},
    RigaTraduzione{
        "Non serve tenerlo aperto: usa lo stesso canale DDC e Velarco si mette in pausa quando lo "
        "vede. Serve solo per configurare la sonda ProArt CaliContrO e per gli aggiornamenti del "
        "firmware.",
        "No need to keep it open: it uses the same DDC channel and Velarco pauses when it sees it. "
        "It is only needed to set up the ProArt CaliContrO probe and for firmware updates."},
    // Manual: entry texts in a Linux desktop's words
    RigaTraduzione{
        "Preimpostazioni di colore del monitor: Native (gamut pieno del pannello), sRGB (web e uso "
        "generale), Adobe RGB (fotografia e stampa), DCI-P3 (cinema), BT.2020 e Rec.709 (video), "
        "DICOM (immagini mediche), User mode (regolazioni libere). Ogni modalità abilita solo i "
        "controlli che ASUS prevede per quella modalità: gli altri appaiono disattivati. In HDR la "
        "modalità segue il segnale di %@.",
        "The monitor's color presets: Native (full panel gamut), sRGB (web and general use), Adobe "
        "RGB (photography and print), DCI-P3 (cinema), BT.2020 and Rec.709 (video), DICOM (medical "
        "imaging), User mode (free adjustments). Each mode enables only the controls ASUS allows "
        "for it: the others appear disabled. In HDR the mode follows the signal of %@."},
    RigaTraduzione{"Mostra due sorgenti affiancate: con Velarco il PC a sinistra e %@ a destra. Si "
                   "attiva con Ctrl+Alt+Super+P o dalla scheda Ingressi.",
                   "Shows two sources side by side: with Velarco the PC on the left and %@ on the "
                   "right. Turn it on with Ctrl+Alt+Super+P or from the Inputs tab."},
    RigaTraduzione{
        "Il monitor ha un sensore di orientamento: ruotandolo, Velarco ruota di conseguenza "
        "l'immagine di %@. Una scelta manuale sospende la rotazione automatica.",
        "The monitor has an orientation sensor: when you rotate it, Velarco rotates the picture of "
        "%@ to match. A manual choice pauses automatic rotation."},
    RigaTraduzione{"Sceglie quale monitor è il principale, mantenendo la disposizione impostata "
                   "nelle impostazioni dello schermo.",
                   "Chooses which display is the main one, keeping the arrangement set in the "
                   "display settings."},
    RigaTraduzione{"Quando cambia la modalità ProArt (dall'app, dalle scorciatoie o dai tasti del "
                   "monitor) Velarco assegna al monitor il profilo colore corrispondente nel "
                   "gestore del colore, così sistema e monitor restano allineati.",
                   "When the ProArt mode changes (from the app, the shortcuts or the monitor's "
                   "buttons) Velarco assigns the matching color profile in the color manager, so "
                   "the system and the monitor stay in step."},
    RigaTraduzione{
        "Dispone la finestra attiva in una zona dello schermo (colonne, terzi, quadranti, righe). "
        "Dal pannello o dal menu dell'icona di Velarco («Disponi finestra»). Richiede il permesso "
        "del desktop di spostare le finestre.",
        "Places the active window in a zone of the screen (columns, thirds, quarters, rows). From "
        "the panel or the Velarco icon's menu (“Arrange window”). Requires the desktop's "
        "permission to move windows."},
    RigaTraduzione{
        "Con Deskflow tastiera e mouse di %1$@ controllano anche il PC. Ctrl+Alt+Super+I alterna "
        "tutto %1$@ / tutto PC (con lo schermo diviso va a tutto schermo sul lato del mouse); il "
        "mouse segue la modalità. Se resta bloccato nel PC: «Riporta il mouse su %1$@». Con il PC "
        "visto su %1$@ tramite una scheda di acquisizione HDMI: «Mouse sul PC via acquisizione "
        "HDMI»: un clic nel proiettore di OBS o Ctrl+Alt+Super+W passa al PC, Ctrl+Alt+Super+M "
        "torna a %1$@.",
        "With Deskflow the keyboard and mouse of %1$@ also control the PC. Ctrl+Alt+Super+I "
        "switches %1$@ full screen / PC full screen (in split screen it goes full screen on the "
        "mouse's side); the mouse follows the mode. If it gets stuck on the PC: “Bring the mouse "
        "back to %1$@”. With the PC shown on %1$@ through an HDMI capture card: “Mouse on the PC "
        "via HDMI capture”: a click in the OBS projector or Ctrl+Alt+Super+W switches to the PC, "
        "Ctrl+Alt+Super+M back to %1$@."},
    // Manual: the monitor's data sheet
    RigaTraduzione{"Pannello", "Panel"},
    RigaTraduzione{"27\" IPS, retroilluminazione LED, superficie AGLR",
                   "27\" IPS, LED backlight, AGLR surface"},
    RigaTraduzione{"Risoluzione", "Resolution"},
    RigaTraduzione{"5120 × 2880 (5K) · 218 PPI · pixel pitch 0,116 mm",
                   "5120 × 2880 (5K) · 218 PPI · 0.116 mm pixel pitch"},
    RigaTraduzione{"Frequenza", "Refresh rate"},
    RigaTraduzione{"Tempo di risposta", "Response time"},
    RigaTraduzione{"400 cd/m² tipica · 500 cd/m² picco HDR",
                   "400 cd/m² typical · 500 cd/m² HDR peak"},
    RigaTraduzione{"1500:1 tipico · 3000:1 massimo", "1500:1 typical · 3000:1 maximum"},
    RigaTraduzione{"Colori", "Colors"},
    RigaTraduzione{"1,07 miliardi (10 bit)", "1.07 billion (10-bit)"},
    RigaTraduzione{"Precisione colore", "Color accuracy"},
    RigaTraduzione{"ΔE < 2 · Calman Verified · report di calibrazione di fabbrica",
                   "ΔE < 2 · Calman Verified · factory calibration report"},
    RigaTraduzione{"Angoli di visione", "Viewing angles"},
    RigaTraduzione{"Ingressi video", "Video inputs"},
    RigaTraduzione{"Hub USB", "USB hub"},
    RigaTraduzione{"Altoparlanti 2 × 2 W · uscita cuffie", "2 × 2 W speakers · headphone out"},
    RigaTraduzione{"Ergonomia", "Ergonomics"},
    RigaTraduzione{"Inclinazione +23°/−5° · rotazione ±30° · pivot ±90° · altezza 0–130 mm",
                   "Tilt +23°/−5° · swivel ±30° · pivot ±90° · height 0–130 mm"},
    RigaTraduzione{"Montaggio", "Mounting"},
    RigaTraduzione{"Sensori", "Sensors"},
    RigaTraduzione{"Sensore di luce ambientale · rotazione automatica",
                   "Ambient light sensor · auto rotation"},
    RigaTraduzione{"Consumo", "Power consumption"},
    RigaTraduzione{"31 W tipico · < 0,5 W in risparmio · 0 W spento",
                   "31 W typical · < 0.5 W power saving · 0 W off"},
    RigaTraduzione{"Certificazioni", "Certifications"},
    RigaTraduzione{
        "TÜV Low Blue Light e Flicker-free · Mac Compliance · EPEAT Gold · Energy Star",
        "TÜV Low Blue Light and Flicker-free · Mac Compliance · EPEAT Gold · Energy Star"},
    RigaTraduzione{"Peso", "Weight"},
    RigaTraduzione{"5,9 kg con base · 4,1 kg senza base",
                   "5.9 kg with stand · 4.1 kg without stand"},
    // Manual viewer
    RigaTraduzione{"Indietro", "Back"},
    RigaTraduzione{"Il tuo monitor", "Your monitor"},
    RigaTraduzione{"Specifiche tecniche", "Technical specifications"},
    RigaTraduzione{"Nessun monitor ASUS collegato.", "No ASUS monitor connected."},
    RigaTraduzione{
        "Il manuale mostra solo le funzioni che il monitor collegato dichiara di supportare.",
        "The manual shows only the functions that the connected monitor declares it supports."},
    RigaTraduzione{"Apri nella scheda %@", "Open in the %@ tab"},
    RigaTraduzione{"Approfondisci sul sito ASUS…", "Learn more on the ASUS website…"},
    RigaTraduzione{"Vedi anche", "See also"},
    RigaTraduzione{"Fonte: specifiche tecniche ufficiali ASUS.",
                   "Source: official ASUS technical specifications."},
    RigaTraduzione{
        "Specifiche di %@ non incluse: le trovi sul sito ASUS.",
        "Specifications for %@ are not included: you can find them on the ASUS website."},
    RigaTraduzione{"Pagina del monitor sul sito ASUS…", "Monitor page on the ASUS website…"},
    // Updates
    RigaTraduzione{"Download non riuscito: riprova più tardi.",
                   "Download failed: please try again later."},
    RigaTraduzione{"La firma dell'aggiornamento non è valida: installazione annullata.",
                   "The update's signature is not valid: installation cancelled."},
    RigaTraduzione{"Il file scaricato non è un aggiornamento valido di Velarco.",
                   "The downloaded file is not a valid Velarco update."},
    RigaTraduzione{"Impossibile controllare gli aggiornamenti: verifica la connessione.",
                   "Could not check for updates: check your connection."},
    RigaTraduzione{"Aggiornare Velarco alla versione %@?", "Update Velarco to version %@?"},
    RigaTraduzione{"Versione installata: %@. L'app si chiude, si aggiorna e si riapre da sola.",
                   "Installed version: %@. The app quits, updates and reopens by itself."},
    RigaTraduzione{"Aggiorna", "Update"},
    RigaTraduzione{"Versione installata", "Installed version"},
    RigaTraduzione{"Verifica aggiornamenti", "Check for updates"},
    RigaTraduzione{"Controllo in corso…", "Checking…"},
    RigaTraduzione{"Disponibile la versione %@", "Version %@ is available"},
    RigaTraduzione{"Aggiorna alla %@", "Update to %@"},
    RigaTraduzione{"Scaricamento…", "Downloading…"},
    RigaTraduzione{"Installazione: l'app si riaprirà da sola…",
                   "Installing: the app will reopen by itself…"},
    RigaTraduzione{"Aggiornato dal gestore dei pacchetti", "Updated by the package manager"},
    RigaTraduzione{"build di sviluppo", "development build"},
    RigaTraduzione{"%@ di %@", "%@ of %@"},
    // One instance per user: later launches and the runtime folder
    RigaTraduzione{"Velarco è già aperta ma non risponde: chiudila e riprova",
                   "Velarco is already running but does not answer: quit it and try again"},
    RigaTraduzione{"Il percorso %@ supera i 107 byte che un socket consente: Velarco funziona, "
                   "ma le aperture successive non possono raggiungerla e si chiudono dicendolo",
                   "The path %@ is longer than the 107 bytes a socket allows: Velarco runs, but "
                   "later launches cannot reach it and exit saying so"},
    RigaTraduzione{"Velarco è già aperta, ma il percorso %@ supera i 107 byte che un socket "
                   "consente: impossibile passarle gli argomenti",
                   "Velarco is already running, but the path %@ is longer than the 107 bytes a "
                   "socket allows: the arguments cannot be handed to it"},
    RigaTraduzione{"Velarco era già aperta: pannello portato in primo piano",
                   "Velarco was already running: panel brought forward"},
    RigaTraduzione{"Velarco era già aperta: URL consegnato",
                   "Velarco was already running: URL handed over"},
    RigaTraduzione{"Velarco è già aperta sull'altro computer (simulato o reale): chiudila",
                   "Velarco is already running on the other computer (simulated or real): quit "
                   "it first"},
    RigaTraduzione{"Velarco già aperta ha rifiutato gli argomenti",
                   "The running Velarco refused the arguments"},
    RigaTraduzione{"Argomenti troppo lunghi da passare a Velarco già aperta",
                   "The arguments are too long to hand to the running Velarco"},
    RigaTraduzione{"Impossibile ricevere i lanci successivi su %@: %@",
                   "Cannot receive later launches on %@: %@"},
    RigaTraduzione{"Impossibile usare il file di blocco %@: %@", "Cannot use the lock file %@: %@"},
    RigaTraduzione{"%@: accesso negato. Aggiungi il tuo utente al gruppo i2c, o installa la "
                   "regola udev di Velarco",
                   "%@: access denied. Add your user to the i2c group, or install Velarco's "
                   "udev rule"},
    RigaTraduzione{"%@ manca: carica il modulo i2c-dev (sudo modprobe i2c-dev)",
                   "%@ is missing: load the i2c-dev module (sudo modprobe i2c-dev)"},
    RigaTraduzione{"%@ è occupato da un driver del sistema", "%@ is held by a system driver"},
    RigaTraduzione{"%@ è tenuto da un driver del sistema: Velarco lo usa lo stesso",
                   "%@ is held by a system driver: Velarco uses it anyway"},
    RigaTraduzione{"%@ non si apre: %@", "%@ cannot be opened: %@"},
    RigaTraduzione{"Il monitor è già usato da Velarco aperta: chiudila, o usa il suo menu",
                   "The monitor is in use by the running Velarco: quit it, or use its menu"},
    RigaTraduzione{"Un altro programma di Velarco usa il bus del monitor: riprova",
                   "Another Velarco program is using the monitor's bus: try again"},
    RigaTraduzione{"occupato: Velarco aperta o un altro programma usa il monitor",
                   "busy: the running Velarco or another program is using the monitor"},
    RigaTraduzione{"Un altro programma sta usando il monitor",
                   "Another program is using the monitor"},
    RigaTraduzione{"La cartella %@ non è utilizzabile: %@", "The folder %@ cannot be used: %@"},
    RigaTraduzione{"%@ non è una cartella (o è un collegamento): per sicurezza Velarco non la usa",
                   "%@ is not a folder (or is a link): Velarco does not use it, for safety"},
    RigaTraduzione{"La cartella %@ appartiene a un altro utente: per sicurezza Velarco non la usa",
                   "The folder %@ belongs to another user: Velarco does not use it, for safety"},
    RigaTraduzione{"La cartella %@ ha i permessi %@ invece di 0700: per sicurezza Velarco non la "
                   "usa",
                   "The folder %@ has mode %@ instead of 0700: Velarco does not use it, for "
                   "safety"},
    // Settings file
    RigaTraduzione{"Impossibile leggere le impostazioni da %@ (%@): Velarco usa i valori "
                   "predefiniti e lascia il file com'è.",
                   "Cannot read the settings from %@ (%@): Velarco uses the defaults and leaves "
                   "the file as it is."},
    RigaTraduzione{"Impossibile salvare le impostazioni in %@ (%@): le modifiche valgono fino "
                   "all'uscita e Velarco riprova alla prossima.",
                   "Cannot save the settings to %@ (%@): changes last until you quit, and "
                   "Velarco tries again at the next one."},
    RigaTraduzione{"Le impostazioni in %@ erano illeggibili: il file è stato spostato in %@ e "
                   "Velarco riparte dai valori predefiniti.",
                   "The settings in %@ could not be read: the file was moved to %@ and Velarco "
                   "starts again from the defaults."},
    RigaTraduzione{"Alcune impostazioni in %@ non erano valide e sono state ignorate; il file "
                   "com'era è conservato in %@.",
                   "Some settings in %@ were not valid and were ignored; the file as it was is "
                   "kept at %@."},
    // The Linux desktop's words in place of the Mac's (ParoleDesktop); the last argument is this
    // computer's name
    RigaTraduzione{"Impostazioni schermo…", "Display Settings…"},
    RigaTraduzione{"Nessun programma delle impostazioni dello schermo: installa quello del tuo "
                   "desktop o arandr",
                   "No display settings program: install your desktop's or arandr"},
    RigaTraduzione{"Tutto %2$@ (%1$@)", "%2$@ full screen (%1$@)"},
    RigaTraduzione{"Tutto %@", "%@ full screen"},
    RigaTraduzione{"Schermo diviso (PC | %@)", "Split screen (PC | %@)"},
    RigaTraduzione{"Riporta il mouse su %@", "Bring the mouse back to %@"},
    RigaTraduzione{"Se il mouse resta bloccato nel PC: rimette Deskflow in modalità %@ senza "
                   "cambiare il monitor",
                   "If the mouse gets stuck on the PC: puts Deskflow back in %@ mode without "
                   "changing the monitor"},
    RigaTraduzione{"Per il PC visto su %1$@ con la scheda di acquisizione: Ctrl+Alt+Super+W passa "
                   "al PC, Ctrl+Alt+Super+M torna a %1$@",
                   "For the PC shown on %1$@ through the capture card: Ctrl+Alt+Super+W switches "
                   "to the PC, Ctrl+Alt+Super+M back to %1$@"},
    RigaTraduzione{"%1$@ attivo: la modalità segue il segnale HDR di %2$@",
                   "%1$@ active: the mode follows the HDR signal of %2$@"},
    RigaTraduzione{"Per scegliere una modalità, disattiva HDR nelle impostazioni dello schermo",
                   "To choose a mode, turn off HDR in the display settings"},
    RigaTraduzione{"Lo schermo diviso non si è acceso con questi ingressi: il monitor resta su %@.",
                   "Split screen didn't turn on with these inputs: the monitor stays on %@."},
    RigaTraduzione{"Ingresso di %@ non ancora rilevato: usa «Rileva collegamenti».",
                   "The input of %@ hasn't been detected yet: use “Detect connections”."},
    RigaTraduzione{
        "Il monitor non mostra %2$@ su %1$@: controlla il cavo o scegli l'ingresso di %2$@.",
        "The monitor doesn't show %2$@ on %1$@: check the cable or choose the input of %2$@."},
    RigaTraduzione{"Con lo schermo diviso acceso non si possono provare gli ingressi: passa a "
                   "«Tutto %@» e riprova.",
                   "Inputs can't be tried while split screen is on: switch to “%@ full screen” "
                   "and try again."},
    RigaTraduzione{"Automatica (lingua del sistema)", "Automatic (system language)"},
    RigaTraduzione{"principale", "primary"},
    RigaTraduzione{"Profilo colore", "Color profile"},
    RigaTraduzione{"Per un confronto fedele disattiva True Tone sullo Studio Display.",
                   "For an accurate comparison turn off True Tone on the Studio Display."},
    RigaTraduzione{"%1$@ attivo: in HDR la modalità segue il segnale di %2$@. Per sceglierne "
                   "un'altra disattiva HDR nelle impostazioni dello schermo.",
                   "%1$@ active: in HDR the mode follows the signal of %2$@. To choose another "
                   "one turn off HDR in the display settings."},
    RigaTraduzione{"%@ e PC", "%@ and PC"},
    RigaTraduzione{"Diviso PC | %@", "Split PC | %@"},
    RigaTraduzione{"questo computer", "this computer"},
    RigaTraduzione{"tutto %@", "%@ full screen"},
    RigaTraduzione{"%@ è su", "%@ is on"},
    RigaTraduzione{"%2$@ su %1$@ · nessun altro computer rilevato",
                   "%2$@ on %1$@ · no other computer detected"},
    RigaTraduzione{"%3$@ su %1$@ · altro computer su %2$@",
                   "%3$@ on %1$@ · other computer on %2$@"},
    RigaTraduzione{
        "Per il PC visto su %1$@ con la scheda di acquisizione (OBS): Ctrl+Alt+Super+W passa mouse "
        "e tastiera al PC, Ctrl+Alt+Super+M li riporta su %1$@ (valgono anche con la tastiera sul "
        "PC). Il monitor non cambia; cambiando modalità del monitor si spegne.",
        "For the PC shown on %1$@ through the capture card (OBS): Ctrl+Alt+Super+W moves mouse "
        "and keyboard to the PC, Ctrl+Alt+Super+M brings them back to %1$@ (they also work with "
        "the keyboard on the PC). The monitor does not change; switching the monitor mode turns it "
        "off."},
    RigaTraduzione{"Un clic nella finestra «Proiettore» di OBS, ovunque sia e comunque sia grande, "
                   "porta mouse e tastiera sul PC nel punto cliccato; Ctrl+Alt+Super+M li riporta "
                   "su %@. Serve il permesso del desktop.",
                   "A click in the OBS “Projector” window, wherever it is and whatever its size, "
                   "moves mouse and keyboard to the clicked point on the PC; Ctrl+Alt+Super+M "
                   "brings them back to %@. Requires the desktop's permission."},
    RigaTraduzione{"Per spostare le finestre Velarco ha bisogno del permesso del desktop, che "
                   "finora non l'ha concesso.",
                   "To move windows Velarco needs the desktop's permission, which it hasn't given "
                   "so far."},
    RigaTraduzione{"Quando lasci l'app torna la modalità di prima. Il profilo colore segue la "
                   "modalità. In HDR non cambia nulla.",
                   "When you leave the app the previous mode comes back. The color profile "
                   "follows the mode. Nothing changes in HDR."},
    RigaTraduzione{"Già usata dal sistema: %@.", "Already used by the desktop: %@."},
    RigaTraduzione{"Il sistema non l'ha accettata: probabilmente un'altra app la usa già.",
                   "The desktop didn't accept it: another app probably uses it already."},
    RigaTraduzione{
        "Clicca una casella e premi la combinazione. Backspace la cancella, Esc annulla. Prima di "
        "salvarla Velarco controlla che non sia già usata dal sistema, da un'altra app o da "
        "un'altra funzione.",
        "Click a box and press the combination. Backspace clears it, Esc cancels. Before saving "
        "it Velarco checks that it isn't already used by the desktop, another app or another "
        "function."},
    RigaTraduzione{"Già usata dal programma delle scorciatoie %@/PC (Ctrl+Alt+Super+P schermo "
                   "diviso, Ctrl+Alt+Super+I cambia ingresso).",
                   "Already used by the %@/PC shortcuts program (Ctrl+Alt+Super+P split screen, "
                   "Ctrl+Alt+Super+I switch input)."},
    RigaTraduzione{"Le scorciatoie funzionano con qualsiasi app in primo piano. Con il mouse sul "
                   "PC (Deskflow) valgono solo Ctrl+Alt+Super+P e Ctrl+Alt+Super+I del programma "
                   "delle scorciatoie %@/PC.",
                   "Shortcuts work with any app in front. With the mouse on the PC (Deskflow) "
                   "only Ctrl+Alt+Super+P and Ctrl+Alt+Super+I of the %@/PC shortcuts program "
                   "work."},
    RigaTraduzione{"Usa almeno un tasto modificatore (Ctrl, Alt, Maiusc, Super).",
                   "Use at least one modifier key (Ctrl, Alt, Shift, Super)."},
    RigaTraduzione{"%1$@ si usa già nelle app o nel desktop: aggiungi Ctrl o Alt.",
                   "%1$@ is already used in apps or by the desktop: add Ctrl or Alt."},
    RigaTraduzione{"Scorciatoie: Ctrl+Alt+Super+P schermo diviso · Ctrl+Alt+Super+I cambia "
                   "ingresso",
                   "Shortcuts: Ctrl+Alt+Super+P split screen · Ctrl+Alt+Super+I switch input"},
    RigaTraduzione{"Scorciatoia: Ctrl+Alt+Super+I cambia ingresso",
                   "Shortcut: Ctrl+Alt+Super+I switch input"},
    RigaTraduzione{
        "Il monitor accetta un ingresso solo se lì c'è un computer acceso: Velarco lo controlla a "
        "ogni cambio (menu, scorciatoie, Ctrl+Alt+Super+I) e, se non c'è segnale, lo dice e non "
        "cambia niente. Gli ingressi usati si imparano da soli, anche quando li cambi dall'OSD.",
        "The monitor accepts an input only if a computer is on there: Velarco checks it at every "
        "switch (menu, shortcuts, Ctrl+Alt+Super+I) and, if there's no signal, says so and "
        "changes nothing. Inputs in use are learned automatically, even when you switch them from "
        "the OSD."},
    // The desktops' everyday shortcuts.
    RigaTraduzione{"Cambia finestra", "Switch windows"},
    RigaTraduzione{"Chiudi la finestra", "Close the window"},
    RigaTraduzione{"Terminale", "Terminal"},
    RigaTraduzione{"Spazio di lavoro a sinistra", "Workspace to the left"},
    RigaTraduzione{"Spazio di lavoro a destra", "Workspace to the right"},
    RigaTraduzione{"Spazio di lavoro sopra", "Workspace above"},
    RigaTraduzione{"Spazio di lavoro sotto", "Workspace below"},
    RigaTraduzione{"Esegui un comando", "Run a command"},
    RigaTraduzione{"Menu delle applicazioni", "Applications menu"},
    // How the desktop names keys and modifiers.
    RigaTraduzione{"Maiusc", "Shift"},
    RigaTraduzione{"Invio", "Return"},
    RigaTraduzione{"Canc", "Delete"},
    RigaTraduzione{"Fine", "End"},
    RigaTraduzione{"PagSu", "Page Up"},
    RigaTraduzione{"PagGiù", "Page Down"},
    // The simulated monitor's window
    RigaTraduzione{"Monitor simulato", "Simulated monitor"},
    RigaTraduzione{"Supporto:", "Stand:"},
    RigaTraduzione{"Tasto ingresso:", "Input button:"},
    RigaTraduzione{"Computer acceso:", "Computer on:"},
    RigaTraduzione{"aperto", "open"},
    RigaTraduzione{"Schermi:", "Displays:"},
    RigaTraduzione{"Sospendi", "Sleep"},
    RigaTraduzione{"Risveglia", "Wake"},
    RigaTraduzione{"Spegni", "Turn off"},
    RigaTraduzione{"Riaccendi", "Turn on"},
    RigaTraduzione{"collegato", "connected"},
    RigaTraduzione{"Luminosità dello Studio Display", "Studio Display brightness"},
    RigaTraduzione{"Nessun monitor in questo scenario", "No monitor in this scenario"},
    RigaTraduzione{"spento", "off"},
    RigaTraduzione{"mostra %@", "shows %@"},
    RigaTraduzione{"cerca %@…", "looking for %@…"},
};

}  // namespace

// Gives the rows in the order they are written, which matters only if an Italian text appears
// twice, since the index built from them keeps the first. Texts that differ just in case, such as
// "Tutto PC" and "tutto PC", are separate keys, each with its own English.
std::span<const RigaTraduzione> righeTraduzioni() {
    // The array converts to a span that takes its length from the array type, so adding or
    // removing a row needs no change here. Nothing is copied: the array has static storage, and
    // the span and the views taken from its rows stay valid for the whole run.
    return kRighe;
}

}  // namespace velarco
