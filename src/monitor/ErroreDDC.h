#pragma once

#include <string>

namespace velarco {

// Why a DDC/CI operation gave no result.
enum class ErroreDDC {
    // No connection to talk on: no external display, none that opens, none that answered the
    // probe.
    nessunMonitor,
    // The bus or the device is busy: another program on it, DisplayWidget Center running.
    occupato,
    // Another DDC/CI program kept the bus for its own exchanges longer than we wait.
    usatoDaAltri,
    // Nothing acknowledged the transfer (NAK): the monitor is off, its DDC/CI is off, or the
    // cable is out.
    nessunaRisposta,
    // A transfer moved fewer bytes than asked.
    letturaCorta,
    // Any other failure of the bus or its adapter.
    guastoBus,
    // The monitor's null message, its way of having nothing to say: the reply is not ready,
    // or (some firmwares) it lacks the code.
    messaggioNullo,
    // A reply whose checksum does not add up: damaged on the wire.
    checksumErrato,
    // A sound reply about another VCP code, or another offset of the capability string.
    codiceSbagliato,
    // A reply of another shape, or with a result code that means nothing.
    rispostaNonValida,
    // The monitor answered that it lacks the VCP code.
    nonSupportato,
    // The capability string came whole but declares no VCP codes.
    capacitaSenzaVcp,
    // A written value the read-back never confirmed: the monitor did not take it.
    nonConfermato,
    // A write abandoned for a newer value.
    superato,
    // A value outside 0...0xFFFF: nothing was sent.
    fuoriIntervallo,
};

// Whether the reason is the monitor's own answer: it is there and speaking DDC/CI, only
// without the value asked.
bool rispostaDelMonitor(ErroreDDC errore);

// The reason in a few words, in the interface language ("checksum errato").
std::string descrizione(ErroreDDC errore);

}  // namespace velarco
