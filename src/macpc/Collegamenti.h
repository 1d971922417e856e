#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Orologio.h"
#include "monitor/Opzione.h"
#include "platform/Registro.h"

namespace velarco {

// What the system knows about who is behind each monitor input: this Mac's input, where
// another computer was seen on, where nothing answered. Inputs are named by their VCP 0x60
// code. The record is kept true by the switches and detection runs (they check for a signal
// before committing), by watching input changes made with the monitor's own buttons, and by a
// realignment after display changes, wake and start-up. It is stored in the user defaults and
// mirrored for the user's own switching script.
//
// Every switch and detection run happens on the serial queue "collegamenti.cambi", one at a
// time; a newer switch request replaces one still waiting. Completions and the alert sound
// come on the main queue. The record's lock guards only field accesses: no monitor access and
// no file is touched while it is held. Any thread unless said otherwise.
namespace Collegamenti {

// The persisted connection record.
struct Stato {
    std::optional<int> mac{};          // the input where this Mac is connected
    bool macManuale = false;           // `mac` was chosen by the user
    std::vector<int> presenti{};       // inputs where another computer was seen on, no repeats
    std::vector<int> assenti{};        // inputs found without signal, no repeats
    std::optional<int> altro{};        // the other computer's last successful input
    std::optional<int> diviso{};       // the other input last used for split screen
    std::optional<Istante> rilevato{};  // the last detection run
    std::optional<std::string> cavo{};  // the cable and port the Mac reaches the monitor by
    std::optional<std::map<std::string, int>> perCavo{};  // the Mac's input for each cable

    bool operator==(const Stato&) const = default;

    // `x` has a computer on: appended to `presenti` when missing, out of `assenti`, `altro`.
    void segnaPresente(int x);
    // `x` showed no signal: out of `presenti`, appended to `assenti` when missing.
    void segnaAssente(int x);

    // JSON object text, keys named after the fields; absent optional fields are left out,
    // `rilevato` is seconds since 1 January 2001 00:00:00 UTC, `perCavo` an object.
    std::string codifica() const;
    // Back from that text: `macManuale`, `presenti` and `assenti` are required; anything that
    // is not such an object (wrong types, numbers out of range, not JSON) gives none.
    static std::optional<Stato> decodifica(std::string_view testo);
};

// The other computer's input to use: the stored `altro` when it is among `presenti` other
// than `mac`, else the first of those, else none.
std::optional<int> altroDi(const Stato& stato);

// The user-defaults key of the record, and where a stored value that does not decode is kept
// before the first save replaces it.
inline constexpr std::string_view chiave = "collegamenti";
inline constexpr std::string_view chiaveIlleggibile = "collegamenti.illeggibile";

// The current record, loaded from the user defaults on first use.
Stato stato();
// The last warning for the user, already translated; none after a success.
std::optional<std::string> messaggio();
// A realignment is due (true at start, so the first polling round realigns).
bool daAllineare();
// This Mac's input is known.
bool pronto();
// The monitor's inputs, as pairs of name and code in the monitor's order.
std::vector<Opzione> ingressi();
// The name of the monitor input with that code; "#" and the decimal code for one it lacks.
std::string nome(int code);
// altroDi() of the current record.
std::optional<int> altro();

// Applies `cambio` to a copy of the record and stores it; the one path by which the record
// changes. The Mac's input is remembered for the current cable. Only when something changed
// is the record saved and the user script's inputs file rewritten.
void modifica(const std::function<void(Stato&)>& cambio);
void impostaMessaggio(std::optional<std::string> testo);

// Raises the realignment flag; the polling thread acts on it in its next round.
void richiediAllineamento();
// Realigns the record with what the monitor shows now; the polling thread runs it when the
// flag is set. A monitor that does not answer leaves the flag raised.
void allinea();
// Learns from the input the monitor reports (every read of VCP 0x60 by the value cache): an
// input changed with the monitor's own buttons moves the screen mode, the displays and
// Deskflow along with it.
void osserva(int ingresso);
// The user's choice of this Mac's input.
void impostaMac(int code);

// The identity of the cable and port by which the Mac reaches the monitor: the first active
// DisplayPort link carrying an ASUS EDID. None over HDMI or without such a link.
std::optional<std::string> cavoAttuale();
// The identity of one link: port, "-", "T" (tunnelled) or "D" and the lane count, "-", and
// the EDID's 64-bit FNV-1a in lower-case hexadecimal ("2-D4-1c2f..."); "?" for a missing
// number. None for a link that is not active or does not carry an ASUS EDID.
std::optional<std::string> identitaCavo(const TrasportoDisplayPort& trasporto);

// A switch to `modo` ("mac", "pc" or "pbp"), to input `ingresso` when given. Returns at once.
// `fatto` is called on the main queue with the result, unless a newer request replaced this
// one before it started: then it is never called. A failure plays the alert sound first.
void passa(const std::string& modo, std::optional<int> ingresso = std::nullopt,
           std::function<void(bool riuscito)> fatto = {});
// A detection run: every input tried for a signal. `fatto` comes on the main queue at its end.
void rileva(std::function<void()> fatto = {});

}  // namespace Collegamenti

}  // namespace velarco
