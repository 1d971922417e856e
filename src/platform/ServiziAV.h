#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/IdentitaDisplay.h"

namespace velarco {

// How one I2C transfer went.
enum class EsitoI2C {
    fatto,      // every byte moved
    nessunAck,  // nothing acknowledged (NAK): no device there, or it did not answer
    occupato,   // the bus or the device was busy; a moment later may do
    corto,      // fewer bytes moved than asked
    guasto,     // any other failure of the bus or its adapter
    conteso,    // another program holds the bus for an exchange of its own
};

// The I2C channel of one display connection, the one DDC/CI travels on.
class CanaleI2C {
public:
    virtual ~CanaleI2C() = default;

    // Writes `dati` (from the DDC/CI length byte on) to `chip` at `indirizzoDati`
    // (DDC/CI: chip 0x37, data address 0x51). Anything but `fatto` says why the bus refused
    // the bytes.
    virtual EsitoI2C scrivi(std::uint8_t chip, std::uint8_t indirizzoDati,
                            std::span<const std::uint8_t> dati) = 0;

    // Reads exactly `dati.size()` bytes into `dati`. Anything but `fatto` says why it failed;
    // the buffer's contents are then unspecified.
    virtual EsitoI2C leggi(std::uint8_t chip, std::uint8_t indirizzoDati,
                           std::span<std::uint8_t> dati) = 0;

    // Other DDC/CI programs may share the bus: an exchange (a request, its wait and its reply)
    // is made between prenota() and libera(), so that no other program's frames fall inside
    // it. `fatto` once the bus is this exchange's; `conteso` at once while another program
    // holds it (waiting is the caller's). Where nobody else can reach the bus there is nothing
    // to take.
    virtual EsitoI2C prenota() { return EsitoI2C::fatto; }
    // Ends the exchange a successful prenota() began.
    virtual void libera() {}
};

// One AV service: an entry per display connection that can carry DDC/CI.
struct VoceServizioAV {
    std::string id;         // stable within a run
    std::string posizione;  // the entry's "Location": "External" for an external display
    // The display on the other end of the connection; none when the platform cannot tell.
    std::optional<IdentitaDisplay> display{};
    // Where its DDC/CI travels, for people ("/dev/i2c-5"); empty when the platform has no name.
    std::string bus{};
    // The display's own name, as its EDID gives it ("ASUS PA27JCV"); empty when it gives none.
    std::string nome{};
};

// A display connection's bus that exists but cannot be used, so the user can be told what to
// fix; or one used in spite of its trouble, so the user knows.
struct ProblemaAccesso {
    std::string dispositivo;  // "/dev/i2c-5", as on the machine
    int errore = 0;           // the errno of the failed open or addressing
    // Used anyway: the address a kernel driver holds (EBUSY) was taken with force.
    bool forzato = false;

    bool operator==(const ProblemaAccesso&) const = default;
};

// The AV services of the machine.
class ServiziAV {
public:
    virtual ~ServiziAV() = default;

    // Every AV service entry, in the platform's order.
    virtual std::vector<VoceServizioAV> elenca() = 0;

    // A channel for one entry, or none when it cannot be created. The channel stays usable
    // while the caller holds it; after an unplug its transfers just fail.
    virtual std::shared_ptr<CanaleI2C> apri(const VoceServizioAV& voce) = 0;

    // The buses that exist but could not be used the last time a channel was opened on them,
    // and those used only by force, in device order; none where the platform has no such
    // notion.
    virtual std::vector<ProblemaAccesso> problemiAccesso() { return {}; }
};

}  // namespace velarco
