/*
 * Runs the command Profili::applica in a simulated world and checks what reaches the monitor, the
 * computer and the settings. The fixture identifies the ProArt first; a test then plugs a Studio
 * Display or saves a correction if it needs one, and calls the command. The monitor writes are
 * queued, so a test must run the queues, with pompa or eseguiFino, before it looks at the bus log.
 * The profile assignment and the time of the command can be read as soon as the call returns. The
 * last test builds its own world around a settings file and has to install and remove it by hand.
 */
#include "colour/Profili.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../MondoSimulato.h"
#include "base/ImpostazioniFile.h"
#include "base/Lingua.h"
#include "colour/ProfiliColore.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using Guadagni = std::array<int, 3>;
// A Set VCP frame as the monitor saw it: code and value.
using Scrittura = std::pair<int, int>;

// A ProArt PA27JCV identified on the laptop, the Studio Display plugged only when a test asks.
class ProfiliTest : public ::testing::Test {
  protected:
    // `mondo` is a member, so it is already built when this body runs. The language is fixed
    // because tests compare whole Italian sentences, and pompa lets the queued identification
    // finish before the test starts.
    ProfiliTest() {
        Lingua::impostaScelta(Lingua::italiano);
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
    }

    // Without a value the display is there but its backlight cannot be read, which is a different
    // case from no display at all.
    void collegaStudio(std::optional<double> luminosita = 0.5) {
        ComputerSimulato::DisplaySimulato studio = ComputerSimulato::studioDisplay();
        studio.luminosita = luminosita;
        mondo.computer->collegaDisplay(std::move(studio));
    }

    // The copy profile as an earlier run left it in the profile folder: the command assigns
    // it without building it again.
    std::filesystem::path copiaGiaFatta() {
        const std::filesystem::path file = ProfiliColore::cartella() / ProfiliColore::fileCustom();
        // An ofstream does not create missing folders. The temporary stream below closes at the
        // end of its statement, so the file is complete when the path is returned.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "profilo";
        return file;
    }

    // The profile the simulated computer holds for the ProArt, looked up by the display's uuid.
    // Nothing comes back if the display has no uuid or no profile was assigned to it.
    std::optional<std::filesystem::path> profiloDelMonitor() {
        const std::optional<InfoDisplay> info =
            mondo.mondo().piattaforma().display->info(mondo.display);
        if (!info || !info->uuid) return std::nullopt;
        // The return type is spelled out because the two returns, nullopt and a path, would not
        // deduce to one type.
        return mondo.computer->leggi(
            [&](const ComputerSimulato::Stato& s) -> std::optional<std::filesystem::path> {
                const auto trovato = s.profili.find(*info->uuid);
                if (trovato == s.profili.end()) return std::nullopt;
                return trovato->second;
            });
    }

    // Every Set VCP frame the host wrote, in order.
    std::vector<Scrittura> scritture() const {
        std::vector<Scrittura> viste;
        const RegistroBus registro = mondo.monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            // A Set VCP frame is six bytes: 0x80 plus the length 4, opcode 3, the code, the
            // value's high and low byte, a checksum. So 84 03 c 00 4B gives {c, 75}. Requests to
            // read have another length and opcode and are left out.
            if (t.scrittura && t.byte.size() == 6 && t.byte[0] == 0x84 && t.byte[1] == 0x03)
                viste.emplace_back(t.byte[2], t.byte[3] << 8 | t.byte[4]);
        }
        return viste;
    }

    // The codes the host asked the monitor for (Get VCP) from `da` on.
    std::set<int> lettureDa(Durata da) const {
        std::set<int> codici;
        const RegistroBus registro = mondo.monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            // A Get VCP request is four bytes: 0x80 plus the length 2, opcode 1, the code, a
            // checksum. The start time is included, and the set drops repeated requests for one
            // code.
            if (t.quando >= da && t.scrittura && t.byte.size() == 4 && t.byte[0] == 0x82 &&
                t.byte[1] == 0x01)
                codici.insert(t.byte[2]);
        }
        return codici;
    }

    // Writes the setting directly, past salvaCorrezione, so that a test can store values of the
    // wrong type or length.
    void salva(Valore valore) {
        mondo.impostazioni().imposta(Profili::chiaveGuadagni, std::move(valore));
    }

    MondoSimulato mondo{ModelloMonitor::pa27jcv()};
};

TEST_F(ProfiliTest, WritesTheStandardTheBrightnessAndTheGainsInThisOrder) {
    collegaStudio(0.5);
    Profili::salvaCorrezione(96, 100, 92);

    Profili::applica();
    mondo.pompa();

    // The vectors must match frame by frame, so an extra write or a changed order fails too. The
    // brightness of 75 comes from the Studio Display's 0.5.
    const std::vector<Scrittura> attese{
        {Ctrl::modo, 0x0AFF}, {Ctrl::temperatura, 5}, {Ctrl::gamma, 0x7800}, {Ctrl::luminosita, 75},
        {Ctrl::gainR, 96},    {Ctrl::gainG, 100},     {Ctrl::gainB, 92}};
    EXPECT_EQ(scritture(), attese);
}

TEST_F(ProfiliTest, AssignsTheCopyAndRemembersWhen) {
    collegaStudio();
    const std::filesystem::path copia = copiaGiaFatta();
    // Taken before the command. The clock is virtual and nothing moves it in between, so the saved
    // time can be compared for equality.
    const Istante allora = mondo.orologio().data();

    Profili::applica();

    EXPECT_EQ(profiloDelMonitor(), copia);
    EXPECT_EQ(ProfiliColore::assegnato(), ProfiliColore::fileCustom());
    EXPECT_EQ(Profili::ultimoApplicato(), allora);
}

TEST_F(ProfiliTest, RereadsEveryControlSixSecondsLater) {
    collegaStudio();
    const Durata inizio = mondo.adesso();

    Profili::applica();
    // Stops one millisecond short of the reread. Contrast is the probe because the command does
    // not write it, so no read-back of a write can ask for it.
    mondo.code().eseguiFino(mondo.orologio(), inizio + 6s - 1ms);
    // The writes read back what they wrote; nothing else is read before the 6 s.
    EXPECT_FALSE(lettureDa(inizio).contains(Ctrl::contrasto));

    const Durata sei = inizio + 6s;
    mondo.code().eseguiFino(mondo.orologio(), inizio + 20s);
    std::set<int> attese;
    // Asks only for what this monitor supports. The final comparison is between whole sets, so
    // both a control left out and an unexpected read fail.
    for (Ctrl c : Ctrl::allCases) {
        if (MonitorASUS::shared().supporta(c.rawValue())) attese.insert(c.rawValue());
    }
    // The brightness, confirmed last (after the three slow writes), is still in the 2 s every
    // confirmed write keeps reads away; the polling reads it later.
    attese.erase(Ctrl::luminosita);
    EXPECT_EQ(lettureDa(sei), attese);
}

TEST_F(ProfiliTest, WithoutAStudioDisplaySetsTheStandardAndAssignsAnyway) {
    Profili::salvaCorrezione(96, 100, 92);
    const std::filesystem::path copia = copiaGiaFatta();

    Profili::applica();
    mondo.pompa();

    // The same sequence as with a Studio Display, minus the brightness: six frames instead of
    // seven.
    const std::vector<Scrittura> attese{{Ctrl::modo, 0x0AFF},  {Ctrl::temperatura, 5},
                                        {Ctrl::gamma, 0x7800}, {Ctrl::gainR, 96},
                                        {Ctrl::gainG, 100},    {Ctrl::gainB, 92}};
    EXPECT_EQ(scritture(), attese);
    EXPECT_EQ(profiloDelMonitor(), copia);
    EXPECT_FALSE(Profili::luminositaProArt());
    EXPECT_EQ(Profili::dettaglio(), "DCI-P3 · 6500K · gamma 2.2 · profilo colore «" +
                                        ProfiliColore::nomeCustom() +
                                        "» · bianco corretto R 96 G 100 B 92");
}

TEST_F(ProfiliTest, ACopyThatCannotBeBuiltDoesNotStopTheCommand) {
    // No earlier copy and no DisplayWidget Center to build one from.
    collegaStudio();

    Profili::applica();
    mondo.pompa();

    EXPECT_FALSE(profiloDelMonitor());
    EXPECT_FALSE(ProfiliColore::assegnato());
    // Mode, temperature, gamma and brightness. No correction was saved, so no gains follow.
    EXPECT_EQ(scritture().size(), 4u);
    // The time is recorded even though no profile could be assigned.
    EXPECT_TRUE(Profili::ultimoApplicato());
}

TEST_F(ProfiliTest, TheProArtBrightnessFromTheStudioDisplaysNits) {
    // The ProArt needs one and a half times the Studio Display's fraction, as a rounded percentage
    // capped at 100: 0.333 gives 49.95 and so 50, 2/3 lands exactly on 100, 0.7 would be 105 and
    // stays at 100.
    const struct {
        double studio;
        int proArt;
    } casi[] = {
        {0.0, 0}, {0.5, 75}, {0.6, 90}, {0.333, 50}, {0.7, 100}, {2.0 / 3.0, 100}, {1.0, 100},
    };
    collegaStudio();
    for (const auto& caso : casi) {
        // Changes the display that is already plugged in. The queues are not run afterwards, so
        // the new value must be read from the computer at the call.
        mondo.computer->modifica([&](ComputerSimulato::Stato& s) {
            for (auto& d : s.display) {
                if (d.nome == "Studio Display") d.luminosita = caso.studio;
            }
        });
        EXPECT_EQ(Profili::luminositaStudio(), caso.studio);
        EXPECT_EQ(Profili::luminositaProArt(), caso.proArt) << caso.studio;
    }
}

TEST_F(ProfiliTest, NoBrightnessToRead) {
    // No Studio Display.
    EXPECT_FALSE(Profili::luminositaStudio());
    // One whose backlight cannot be read.
    collegaStudio(std::nullopt);
    EXPECT_FALSE(Profili::luminositaStudio());
    // The brightness service missing.
    mondo.computer->modifica([](ComputerSimulato::Stato& s) {
        s.serviziLuminosita = false;
        // Gives the backlight a value again, so that the missing service is the only reason left
        // for having no reading.
        for (auto& d : s.display) d.luminosita = 0.5;
    });
    EXPECT_FALSE(Profili::luminositaStudio());
    EXPECT_FALSE(Profili::luminositaProArt());
    EXPECT_EQ(Profili::dettaglio(),
              "DCI-P3 · 6500K · gamma 2.2 · profilo colore «" + ProfiliColore::nomeCustom() + "»");
}

TEST_F(ProfiliTest, ReadsTheFirstStudioDisplayThatAnswers) {
    collegaStudio(std::nullopt);
    ComputerSimulato::DisplaySimulato secondo = ComputerSimulato::studioDisplay();
    // The copy starts out the same as the first display, so id, uuid and serial are changed to
    // keep the two apart.
    secondo.info.id = 4;
    secondo.info.uuid = "SECONDO-STUDIO-DISPLAY";
    secondo.info.seriale = 2;
    secondo.trasporto.reset();
    secondo.nome = "Studio Display (2)";
    secondo.luminosita = 0.4;
    mondo.computer->collegaDisplay(std::move(secondo));

    // The first display is found but gives no reading, so the search must go on to the second: 0.4
    // × 1.5 is 60%.
    EXPECT_EQ(Profili::luminositaStudio(), 0.4);
    EXPECT_EQ(Profili::luminositaProArt(), 60);
}

TEST_F(ProfiliTest, TheDescriptionTellsTheCorrectionAndTheBrightness) {
    collegaStudio(0.5);
    Profili::salvaCorrezione(96, 100, 92);
    const std::string nome = ProfiliColore::nomeCustom();

    EXPECT_EQ(Profili::dettaglio(), "DCI-P3 · 6500K · gamma 2.2 · profilo colore «" + nome +
                                        "» · bianco corretto R 96 G 100 B 92 · luminosità 75% "
                                        "(Studio Display al 50%, circa 300 nit)");
    // The language is looked up at the call: the same state now gives English words and quotation
    // marks, with the numbers unchanged.
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(Profili::dettaglio(), "DCI-P3 · 6500K · gamma 2.2 · color profile “" + nome +
                                        "” · white corrected R 96 G 100 B 92 · brightness 75% "
                                        "(Studio Display at 50%, about 300 nits)");
}

TEST_F(ProfiliTest, ACorrectionIsExactlyThreeIntegers) {
    // The value beyond an int is 2^40, whose low 32 bits are zero: cut down to an int it would
    // look like a valid gain of 0, so the range must be checked before converting.
    const struct {
        const char* nome;
        Valore salvato;
        std::optional<Guadagni> letta;
    } casi[] = {
        {"three", std::vector<std::int64_t>{96, 100, 92}, Guadagni{96, 100, 92}},
        {"four", std::vector<std::int64_t>{96, 100, 92, 90}, std::nullopt},
        {"two", std::vector<std::int64_t>{96, 100}, std::nullopt},
        {"none", std::vector<std::int64_t>{}, std::nullopt},
        {"beyond an int", std::vector<std::int64_t>{96, std::int64_t{1} << 40, 92}, std::nullopt},
        {"a text", std::string("[96, 100, 92]"), std::nullopt},
        {"a number", std::int64_t{96}, std::nullopt},
    };
    for (const auto& caso : casi) {
        salva(caso.salvato);
        EXPECT_EQ(Profili::correzione(), caso.letta) << caso.nome;
    }
    // A missing key is the last case; until here each row overwrote the one before.
    mondo.impostazioni().rimuovi(Profili::chiaveGuadagni);
    EXPECT_FALSE(Profili::correzione());
}

TEST_F(ProfiliTest, AnInvalidCorrectionLeavesTheGainsAlone) {
    // The first three numbers would make a valid correction, but a list of four is refused whole
    // and not shortened.
    salva(std::vector<std::int64_t>{96, 100, 92, 90});

    Profili::applica();
    mondo.pompa();

    for (const Scrittura& s : scritture()) {
        EXPECT_NE(s.first, Ctrl::gainR);
        EXPECT_NE(s.first, Ctrl::gainG);
        EXPECT_NE(s.first, Ctrl::gainB);
    }
}

TEST_F(ProfiliTest, SavesOnlyThreeKnownGainsAndClears) {
    Profili::salvaCorrezione(96, 100, 92);
    // One gain is unknown, so the call changes nothing: the correction saved before stays, neither
    // mixed with 90 and 80 nor cleared.
    Profili::salvaCorrezione(90, std::nullopt, 80);
    EXPECT_EQ(Profili::correzione(), (Guadagni{96, 100, 92}));
    EXPECT_EQ(mondo.impostazioni().interi(Profili::chiaveGuadagni),
              (std::vector<std::int64_t>{96, 100, 92}));

    Profili::cancellaCorrezione();
    // Clearing removes the key itself and does not leave an empty list behind.
    EXPECT_FALSE(mondo.impostazioni().valore(Profili::chiaveGuadagni));
    EXPECT_FALSE(Profili::correzione());
}

// The settings file as a person may have edited it: a gain that is not an integer leaves no
// correction, in a world that reads its defaults from that file.
TEST(ProfiliSettingsFile, AGainThatIsNotAnIntegerIsNoCorrection) {
    // Declared first and so destroyed last: the folder outlives the world that uses the files in
    // it.
    CartellaTemporanea cartella;
    const std::filesystem::path file = cartella.percorso() / "impostazioni.json";
    // The key is written out as it stands in the file, so renaming Profili::chiaveGuadagni means
    // changing it here too. The stream closes with this statement, before ImpostazioniFile is
    // given the path.
    std::ofstream(file) << R"({"profiloStudioGuadagni": {"tipo": "interi", )"
                           R"("valore": [96, 99.5, 92]}})";
    std::filesystem::create_directories(cartella.percorso() / "computer");

    auto orologio = std::make_unique<OrologioVirtuale>();
    // The queues and the computer are built on the clock object itself. Moving the unique_ptr into
    // Mondo later hands over ownership but leaves the object where it is.
    auto code = std::make_unique<CodeManuali>(*orologio);
    auto computer = std::make_shared<ComputerSimulato>(*orologio, code->principale(),
                                                       cartella.percorso() / "computer");
    Mondo mondo(creaPiattaformaSimulata(computer), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniFile>(file));
    // The functions of Profili take no world as an argument, so this one must be installed before
    // they are called.
    Mondo::installa(&mondo);

    EXPECT_FALSE(Profili::correzione());
    EXPECT_EQ(Profili::dettaglio().find("bianco corretto"), std::string::npos);

    // Must come before `mondo` goes out of scope, or the installed pointer would outlive it. The
    // checks above are EXPECTs, so a failed one still gets here.
    Mondo::installa(nullptr);
}

}  // namespace
}  // namespace velarco
