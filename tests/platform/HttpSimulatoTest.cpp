/*
 * Drives the simulated HTTP client with answers scripted per address in the computer's state, on a
 * virtual clock. The fixture scripts one feed answer with a delay. The tests then look at the
 * clock, the recorded requests and the files to see what a call did.
 */
#include "platform/sim/HttpSimulato.h"

#include <gtest/gtest.h>

#include "ComputerDiProva.h"
#include "base/File.h"

namespace velarco {
namespace {

const std::string feed = "https://aggiornamenti.example/api/versione/velarco";

struct HttpSimulatoTest : ::testing::Test {
    HttpSimulatoTest() {
        c.computer->modifica([](auto& s) {
            s.risposteHttp[feed] = {RispostaHttp{200, R"({"versione":"1.10"})"},
                                    std::chrono::seconds(2)};
        });
    }
    ComputerDiProva c;
    // Declared after c because it is bound to an object reached through c.
    Http& http = *c.piattaforma->http;
};

TEST_F(HttpSimulatoTest, AScriptedAnswerArrivesAfterItsDelay) {
    RichiestaHttp richiesta{feed, std::chrono::seconds(20), {{"User-Agent", "Velarco/1.9"}}, true};
    const auto risposta = http.get(richiesta);
    ASSERT_TRUE(risposta);
    EXPECT_EQ(risposta->stato, 200);
    EXPECT_EQ(risposta->corpo, R"({"versione":"1.10"})");
    EXPECT_EQ(c.orologio.adesso(), std::chrono::seconds(2));
    const auto inviate = c.computer->leggi([](const auto& s) { return s.richiesteHttp; });
    ASSERT_EQ(inviate.size(), 1u);
    EXPECT_EQ(inviate[0].intestazioni, richiesta.intestazioni);
    EXPECT_TRUE(inviate[0].senzaCache);
}

TEST_F(HttpSimulatoTest, TooSlowOrUnknownGivesNoAnswer) {
    // The answer needs 2 s and the limit is 1 s, so the clock stops at 1 s. The unknown address
    // below then costs no time.
    EXPECT_FALSE(http.get({feed, std::chrono::seconds(1)}));
    EXPECT_EQ(c.orologio.adesso(), std::chrono::seconds(1));  // gave up at the limit
    EXPECT_FALSE(http.get({"https://altrove.example/"}));
    EXPECT_EQ(c.orologio.adesso(), std::chrono::seconds(1));
}

TEST_F(HttpSimulatoTest, ADownloadLandsInTheFileWithItsStatus) {
    c.computer->modifica([](auto& s) {
        s.risposteHttp["https://x.example/v.dmg"] = {RispostaHttp{404, "assente"}};
    });
    const auto file = c.computer->temporanea() / "v.dmg";
    // A 404 is still an answer, so its body is written and its status returned.
    EXPECT_EQ(http.scarica({"https://x.example/v.dmg"}, file), 404);
    EXPECT_EQ(leggiFile(file), "assente");
    EXPECT_FALSE(http.scarica({"https://x.example/v.dmg"}, c.computer->temporanea() / "no/v.dmg"));
}

}  // namespace
}  // namespace velarco
