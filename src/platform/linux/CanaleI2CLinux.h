#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

#include "platform/ServiziAV.h"
#include "platform/linux/ChiamateI2C.h"

namespace velarco {

// The DDC/CI channel of one DRM connector: its bus opened through i2c-dev. A write is the
// data address followed by the bytes, in one write(); a read is one read() of the length
// asked. A call cut short by a signal is made again; a short transfer is a failure, and so is
// a failed call, told apart by its errno (EBUSY and EAGAIN busy; ENXIO, EREMOTEIO and EIO not
// acknowledged). The channel adds no delays: the protocol's timing belongs to its caller.
//
// An exchange holds an exclusive flock on the descriptor, as the other DDC/CI programs of a
// Linux desktop take it around theirs; a kernel without flock on the node leaves the bus
// unguarded rather than unusable.
//
// The descriptor is closed when the channel is destroyed or unplugged; from then on every
// transfer fails. Thread-safe.
class CanaleI2CLinux final : public CanaleI2C {
  public:
    // Takes `fd`, an open i2c-dev descriptor already addressed to `chip`. `collegato` tells,
    // after a failed transfer, whether the connector still holds a display: when it does not,
    // the channel unplugs itself.
    CanaleI2CLinux(ChiamateI2C& chiamate, int fd, std::uint8_t chip,
                   std::function<bool()> collegato);
    ~CanaleI2CLinux() override;
    CanaleI2CLinux(const CanaleI2CLinux&) = delete;
    CanaleI2CLinux& operator=(const CanaleI2CLinux&) = delete;

    EsitoI2C scrivi(std::uint8_t chip, std::uint8_t indirizzoDati,
                    std::span<const std::uint8_t> dati) override;
    EsitoI2C leggi(std::uint8_t chip, std::uint8_t indirizzoDati,
                   std::span<std::uint8_t> dati) override;
    EsitoI2C prenota() override;
    void libera() override;

    // The display went away: closes the descriptor now.
    void scollega();

  private:
    // With the lock held: the descriptor addressed to `chip`, or why it is not.
    EsitoI2C indirizza(std::uint8_t chip);
    // With the lock held, right after a read or write call: how the transfer of `chiesti`
    // bytes went.
    EsitoI2C esito(ssize_t trasferiti, std::size_t chiesti);
    // After a failure, with the lock held.
    void verificaCollegamento();
    void chiudi();

    ChiamateI2C& chiamate_;
    std::function<bool()> collegato_;
    std::mutex mutex_;
    int fd_;
    std::uint8_t chip_;
    bool prenotato_ = false;  // this channel holds the flock
};

}  // namespace velarco
