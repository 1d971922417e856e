// The emulated i2c-dev as a program of the field meets it: a child process making the kernel's
// calls on a node of the fake root, answered by the LD_PRELOAD library.
#include <gtest/gtest.h>
#include <linux/i2c.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AmbientePreload.h"
#include "Esadecimale.h"
#include "Figlio.h"
#include "MacchinaLinux.h"

namespace velarco {
namespace {

using Json = nlohmann::json;

class I2cFintoPreload : public ::testing::Test {
  protected:
    // The ProArt's EDID with three extension blocks, each filled with its own number: four
    // blocks, so the last two sit in the second segment.
    I2cFintoPreload() : edid(edidProArt(1).byte()) {
        edid[126] = 3;
        for (std::uint8_t blocco = 1; blocco <= 3; ++blocco) edid.insert(edid.end(), 128, blocco);
        radice.aggiungi({.nome = "card0-DP-1", .edid = edid, .bus = 3});
    }

    Figlio esegui(std::vector<std::string> argomenti) {
        argomenti.insert(argomenti.begin(), {VELARCO_SONDA_I2C, (radice / "dev/i2c-3").string()});
        return Figlio::esegui(
            argomenti,
            ambientePreload(radice.percorso(), "3=PA27JCV"),
            std::chrono::seconds(60));
    }

    std::vector<std::uint8_t> edid;
    RadiceFinta radice;
};

TEST_F(I2cFintoPreload, AnswersTheCallsOfTheKernelsI2cDev) {
    const Figlio figlio = esegui({});
    ASSERT_EQ(figlio.stato, 0) << figlio.errori;
    const Json r = Json::parse(figlio.uscita);
    // Plain I2C and SMBus by emulation, as a GPU's DDC bus offers.
    EXPECT_EQ(r["funzioni"], I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL);
    const std::vector<std::uint8_t> primi(edid.begin(), edid.begin() + 256);
    const std::vector<std::uint8_t> ultimi(edid.begin() + 256, edid.end());
    const std::vector<std::uint8_t> secondo(edid.begin() + 128, edid.begin() + 256);
    EXPECT_EQ(r["edid"], esadecimale(primi));
    EXPECT_EQ(r["segmento1"], (Json{{"messaggi", 3}, {"letti", esadecimale(ultimi)}}));
    EXPECT_EQ(r["dopoSegmento"], (Json{{"messaggi", 2}, {"letti", esadecimale(secondo)}}));
    EXPECT_EQ(r["forza"], 0);
    EXPECT_EQ(r["richiesta"]["messaggi"], 1);
    // Brightness 50 of 100, checksum included.
    EXPECT_EQ(r["risposta"], (Json{{"messaggi", 1}, {"letti", "6e880200100000640032f2"}}));
    EXPECT_EQ(r["troppi"], (Json{{"errno", EINVAL}}));
    EXPECT_EQ(r["chipFuori"], EINVAL);
    EXPECT_EQ(r["altraRichiesta"], ENOTTY);
}

// A termination handler that writes to its pipe while the signal interrupted a thread inside
// a bus call must not wait for that thread.
TEST_F(I2cFintoPreload, ASignalHandlerWritesWhileAThreadIsInsideABusCall) {
    const Figlio figlio = esegui(
        {"traffico", "200", std::to_string(::testing::UnitTest::GetInstance()->random_seed())});
    EXPECT_EQ(figlio.stato, 0) << figlio.errori;
    EXPECT_EQ(figlio.uscita, "200\n");
}

}  // namespace
}  // namespace velarco
