// The DDC bus shared with the other DDC/CI programs of a Linux desktop, which hold an exclusive
// flock on /dev/i2c-N for each exchange of theirs: a test holding the node's flock stands for
// one of them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MacchinaLinux.h"
#include "base/BloccoEsclusivo.h"
#include "monitor/DDC.h"

namespace velarco {
namespace {

// The ProArt on bus 3, chosen, and its bus log.
class CondivisioneBus : public ::testing::Test {
  protected:
    CondivisioneBus() : m("3=PA27JCV") {
        m.scrivania();
        DDC::scegliDisplay(IdentitaDisplay{1715, 0x27A1, 1});
        monitor = m.bus().stacca(3);
        m.bus().attacca(3, monitor);
    }

    // Another program takes the bus now.
    void altroProgrammaPrende() {
        altro.emplace(m.radice / "dev/i2c-3");
        ASSERT_EQ(altro->stato(), BloccoEsclusivo::Stato::preso);
    }
    std::vector<RegistroBus::Trasferimento> trasferimenti() {
        const RegistroBus registro = monitor->registro();
        return {registro.trasferimenti().begin(), registro.trasferimenti().end()};
    }

    MacchinaLinux m;
    std::shared_ptr<MonitorSimulato> monitor;
    std::optional<BloccoEsclusivo> altro;
};

TEST_F(CondivisioneBus, AnotherProgramsExchangeIsWaitedOutAndNoFrameOfOursFallsInsideIt) {
    struct Caso {
        const char* nome;
        std::function<bool()> operazione;
    };
    const std::vector<Caso> casi{
        {"get", [] { return DDC::get(0x10).has_value(); }},
        {"set", [] { return DDC::set(0x10, 70).has_value(); }},
        {"capabilities", [] { return DDC::capabilities().has_value(); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        monitor->svuotaRegistro();
        altroProgrammaPrende();
        const Durata lascia = m.orologio().adesso() + 500ms;
        m.orologio().programma(lascia, [this] { altro.reset(); });
        EXPECT_TRUE(caso.operazione());
        const auto fatti = trasferimenti();
        ASSERT_FALSE(fatti.empty());
        EXPECT_GE(fatti.front().quando, lascia);
        // Nothing of ours keeps the bus once the operation is over.
        altroProgrammaPrende();
        altro.reset();
    }
}

TEST_F(CondivisioneBus, AHolderThatNeverLetsGoMakesTheOperationBusyWithinItsBound) {
    struct Caso {
        const char* nome;
        std::function<std::optional<ErroreDDC>()> operazione;
    };
    const std::vector<Caso> casi{
        {"get", [] { return DDC::get(0x10).errore(); }},
        {"set", [] { return DDC::set(0x10, 70).errore(); }},
        {"capabilities", [] { return DDC::capabilities().errore(); }},
    };
    ASSERT_TRUE(DDC::get(0x10));  // the channel is found and cached
    altroProgrammaPrende();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        monitor->svuotaRegistro();
        const Durata inizio = m.orologio().adesso();
        EXPECT_EQ(caso.operazione(), ErroreDDC::usatoDaAltri);
        // One bounded wait, not one per try.
        EXPECT_LE(m.orologio().adesso() - inizio, 2s);
        EXPECT_TRUE(trasferimenti().empty());
        EXPECT_EQ(DDC::silenzio(), ErroreDDC::usatoDaAltri);
    }
    // Once it lets go the same channel answers again.
    altro.reset();
    EXPECT_TRUE(DDC::get(0x10));
    EXPECT_EQ(DDC::silenzio(), std::nullopt);
}

}  // namespace
}  // namespace velarco
