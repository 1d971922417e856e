#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/OrologioVirtuale.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/ServiziAVSimulati.h"

namespace velarco::banco {

using Byte = std::vector<std::uint8_t>;

constexpr std::uint8_t usbC = 0x1A, displayPort = 0x0F, hdmi = 0x11;

// Frames built by hand, checksum as DDC/CI defines it: the XOR of the destination 0x6E, the
// source 0x51 and every byte from the length byte on.
inline Byte conChecksum(Byte frame) {
    std::uint8_t x = 0x6E ^ 0x51;
    for (std::uint8_t b : frame) x ^= b;
    frame.push_back(x);
    return frame;
}
inline Byte chiediVcp(std::uint8_t codice) {
    return conChecksum({0x82, 0x01, codice});
}
inline Byte impostaVcp(std::uint8_t codice, std::uint16_t valore) {
    return conChecksum({0x84, 0x03, codice, static_cast<std::uint8_t>(valore >> 8),
                        static_cast<std::uint8_t>(valore & 0xFF)});
}
inline Byte chiediCapacita(std::uint16_t offset) {
    return conChecksum(
        {0x83, 0xF3, static_cast<std::uint8_t>(offset >> 8), static_cast<std::uint8_t>(offset)});
}

// A monitor's reply checks out when the XOR of 0x50 and all its bytes up to its checksum is 0.
inline bool checksumRispostaValido(const Byte& risposta) {
    const std::size_t fine = (risposta[1] & 0x7F) + 3u;
    if (fine > risposta.size()) return false;
    std::uint8_t x = 0x50;
    for (std::size_t i = 0; i < fine; ++i) x ^= risposta[i];
    return x == 0;
}

inline bool eMessaggioNullo(const Byte& risposta) {
    return risposta.size() >= 3 && risposta[0] == 0x6E && risposta[1] == 0x80 &&
           risposta[2] == 0xBE;
}

// A host on the monitor's USB-C cable, with a computer on behind USB-C, in virtual time.
class BancoDdc : public ::testing::Test {
  protected:
    BancoDdc() { usa(ModelloMonitor::pa27jcv()); }

    void usa(ModelloMonitor modello) {
        monitor = std::make_shared<MonitorSimulato>(orologio, std::move(modello));
        monitor->impostaComputer(usbC, true);
        av = std::make_unique<ServiziAVSimulati>();
        canale = av->apri({av->collega(monitor, usbC), "External"});
    }

    bool scrivi(const Byte& frame) { return canale->scrivi(0x37, 0x51, frame) == EsitoI2C::fatto; }
    std::optional<Byte> leggi(std::size_t n) {
        Byte byte(n, 0xEE);
        if (canale->leggi(0x37, 0x51, byte) != EsitoI2C::fatto) return std::nullopt;
        return byte;
    }
    // One Get VCP exchange as the transport makes it: request, 60 ms, 11 bytes.
    std::optional<Byte> scambio(std::uint8_t codice) {
        if (!scrivi(chiediVcp(codice))) return std::nullopt;
        orologio.avanza(std::chrono::milliseconds(60));
        return leggi(11);
    }
    // The current value of a valid Get VCP reply, none for anything else.
    std::optional<std::uint16_t> cur(std::uint8_t codice) {
        auto r = scambio(codice);
        if (!r || (*r)[0] != 0x6E || (*r)[1] != 0x88 || (*r)[2] != 0x02 || (*r)[3] != 0x00 ||
            (*r)[4] != codice || !checksumRispostaValido(*r)) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>((*r)[8] << 8 | (*r)[9]);
    }
    void imposta(std::uint8_t codice, std::uint16_t valore) {
        ASSERT_TRUE(scrivi(impostaVcp(codice, valore)));
    }

    OrologioVirtuale orologio;
    std::shared_ptr<MonitorSimulato> monitor;
    std::unique_ptr<ServiziAVSimulati> av;
    std::shared_ptr<CanaleI2C> canale;
};

}  // namespace velarco::banco
