/*
 * Checks how the I2C channel turns failed system calls into an EsitoI2C. A fake adapter, handed to
 * the channel in place of the real calls, fails in one chosen way, and the tests compare what the
 * channel's reads and writes report.
 */
#include "platform/linux/CanaleI2CLinux.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace velarco {
namespace {

// An adapter on which every transfer ends the same way: the errno given, or one byte short
// when it is 0. Addressing another chip fails with the errno too.
class AdattatoreGuasto final : public ChiamateI2C {
  public:
    explicit AdattatoreGuasto(int errore) : errore_(errore) {}

    int apri(const char*) override { return descrittore; }
    int indirizza(int, std::uint8_t) override { return fallisce(); }
    int forza(int, std::uint8_t) override { return fallisce(); }
    int blocca(int, int) override { return 0; }
    ssize_t leggi(int, void*, std::size_t quanti) override { return trasferisce(quanti); }
    ssize_t scrivi(int, const void*, std::size_t quanti) override { return trasferisce(quanti); }
    int chiudi(int) override { return 0; }

    // Just a number to hand to the channel: the fake ignores the descriptor it is given.
    static constexpr int descrittore = 1000;

  private:
    int fallisce() const {
        // When the transfers are to be short there is no errno to give, so addressing fails with
        // EIO.
        errno = errore_ != 0 ? errore_ : EIO;
        return -1;
    }
    ssize_t trasferisce(std::size_t quanti) const {
        // One byte less than asked: 10 for the reply of 11 below. errno is left alone, since a
        // short transfer is not a failed call.
        if (errore_ == 0) return static_cast<ssize_t>(quanti) - 1;
        return fallisce();
    }

    int errore_;
};

TEST(CanaleI2CLinux, AFailedTransferSaysWhyFromItsErrno) {
    struct Caso {
        int errore;  // 0: a short transfer
        EsitoI2C esito;
    };
    const std::vector<Caso> casi{
        {EBUSY, EsitoI2C::occupato},  {EAGAIN, EsitoI2C::occupato},
        {ENXIO, EsitoI2C::nessunAck}, {EREMOTEIO, EsitoI2C::nessunAck},
        {EIO, EsitoI2C::nessunAck},   {ETIMEDOUT, EsitoI2C::guasto},
        {ENODEV, EsitoI2C::guasto},   {0, EsitoI2C::corto},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.errore == 0 ? "short" : std::strerror(caso.errore));
        AdattatoreGuasto adattatore(caso.errore);
        CanaleI2CLinux canale(adattatore, AdattatoreGuasto::descrittore, 0x37, {});
        std::vector<std::uint8_t> risposta(11);
        // Chip 0x37 is the one the channel was made with. The short case relies on it not being
        // addressed again: the fake would refuse with EIO, and the result would be nessunAck
        // instead of corto.
        EXPECT_EQ(canale.scrivi(0x37, 0x51, std::vector<std::uint8_t>{0x82, 0x01, 0x10, 0xAC}),
                  caso.esito);
        EXPECT_EQ(canale.leggi(0x37, 0x51, risposta), caso.esito);
    }
}

TEST(CanaleI2CLinux, AnotherChipThatCannotBeAddressedSaysWhy) {
    AdattatoreGuasto adattatore(EBUSY);
    CanaleI2CLinux canale(adattatore, AdattatoreGuasto::descrittore, 0x37, {});
    // 0x50 differs from the channel's own 0x37, so the chip has to be addressed first, and the
    // fake refuses that with EBUSY.
    EXPECT_EQ(canale.scrivi(0x50, 0x00, std::vector<std::uint8_t>{0x00}), EsitoI2C::occupato);
}

}  // namespace
}  // namespace velarco
