#include "colour/ProfiliColore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../MondoSimulato.h"
#include "../base/ScrittoreUcciso.h"
#include "base/File.h"
#include "base/Lingua.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco::ProfiliColore {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* risorseDWC = "/Applications/DisplayWidget Center.app/Contents/Resources";

const std::vector<std::string> fileASUS = {
    "ASUS_Display_sRGB.icm",  "ASUS_Display_AdobeRGB.icm", "ASUS_Display_Rec2020.icm",
    "ASUS_Display_DCIP3.icm", "ASUS_Display_Rec709.icm",   "ASUS_Display_DisplayP3.icm",
};

// A well-formed ICC profile as the description rewrite reads it: the header, a "desc" tag, a
// white point and a large table, so that writing it takes a while.
std::string profiloIcc(std::string_view descrizione, std::size_t tabella = 64) {
    std::string b(128, '\0');
    auto metti32 = [&b](std::size_t i, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<char>(v >> (24 - 8 * k));
    };
    b.replace(36, 4, "acsp");
    const std::vector<std::pair<std::string, std::string>> tag = {
        {"desc", "desc" + std::string(8, '\0') + std::string(descrizione)},
        {"wtpt", "XYZ " + std::string(16, '\x01')},
        {"A2B0", "mft2" + std::string(tabella, '\x7F')},
    };
    b += std::string(4 + 12 * tag.size(), '\0');
    metti32(128, static_cast<std::uint32_t>(tag.size()));
    for (std::size_t i = 0; i < tag.size(); ++i) {
        while (b.size() % 4 != 0) b += '\0';
        b.replace(132 + 12 * i, 4, tag[i].first);
        metti32(136 + 12 * i, static_cast<std::uint32_t>(b.size()));
        metti32(140 + 12 * i, static_cast<std::uint32_t>(tag[i].second.size()));
        b += tag[i].second;
    }
    metti32(0, static_cast<std::uint32_t>(b.size()));
    return b;
}

// The copy profile that rinomina makes of `sorgente` under `nome`, as file content.
std::optional<std::string> rinominato(const std::string& sorgente, const std::string& nome) {
    const auto* inizio = reinterpret_cast<const std::uint8_t*>(sorgente.data());
    const auto fatto = rinomina({inizio, sorgente.size()}, nome);
    if (!fatto) return std::nullopt;
    return std::string(fatto->begin(), fatto->end());
}

int valoreModo(int codice) {
    return codice * 256 + 0xFF;
}

// What the desktop records for a display: the profile file, none for the factory profile.
using Registrato = std::optional<std::optional<fs::path>>;
Registrato registrato(std::optional<fs::path> profilo) {
    return Registrato(std::in_place, std::move(profilo));
}

// The ASUS monitor plugged and identified on the simulated Mac; the choices' values are put in
// the value cache as the user's writes put them.
class ProfiliColoreTest : public ::testing::Test {
  protected:
    ProfiliColoreTest() {
        Lingua::impostaScelta(Lingua::italiano);
        mondo.collegaMonitor();
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        uuid = *mondo.mondo().piattaforma().display->info(mondo.display)->uuid;
    }

    // DisplayWidget Center's resource folder with a file of its own content for every profile.
    void installaDWC() {
        const fs::path risorse = sorgentiASUS();
        fs::create_directories(risorse);
        for (const std::string& file : fileASUS) {
            std::ofstream(risorse / file, std::ios::binary) << "profilo " << file;
        }
        // The one the copy profile is made from is read as a profile.
        std::ofstream(risorse / "ASUS_Display_DisplayP3.icm", std::ios::binary)
            << profiloIcc("ASUS Display P3");
    }

    static void nellaCache(std::optional<int> modo, std::optional<int> temperatura = std::nullopt,
                           std::optional<int> gamma = std::nullopt) {
        Immagine& immagine = Immagine::shared();
        if (modo) immagine.imposta(Ctrl::modo, *modo);
        if (temperatura) immagine.imposta(Ctrl::temperatura, *temperatura);
        if (gamma) immagine.imposta(Ctrl::gamma, *gamma);
    }

    // What the desktop has for the monitor's display: none when nothing was ever assigned,
    // a value holding none for the factory profile.
    Registrato profiloAssegnato() {
        return mondo.computer->leggi([&](const ComputerSimulato::Stato& s) -> Registrato {
            const auto trovato = s.profili.find(uuid);
            if (trovato == s.profili.end()) return std::nullopt;
            return registrato(trovato->second);
        });
    }
    // Puts a marker in the desktop's record, to see whether anything assigns over it.
    void segnaAssegnato() {
        mondo.computer->modifica(
            [&](ComputerSimulato::Stato& s) { s.profili[uuid] = fs::path("/segnaposto"); });
    }
    bool segnaposto() { return profiloAssegnato() == registrato(fs::path("/segnaposto")); }

    void attendi(Durata durata) {
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + durata);
    }

    MondoSimulato mondo;
    std::string uuid;
};

TEST(ProfiliColoreScelta, ChoiceForTheCachedValues) {
    struct Caso {
        std::optional<int> modo, temperatura, gamma;
        std::optional<Scelta> attesa;
    };
    const std::vector<Caso> casi = {
        {std::nullopt, 5, 0x7800, std::nullopt},
        {valoreModo(5), std::nullopt, std::nullopt, Scelta::asus("ASUS_Display_sRGB.icm")},
        {valoreModo(8), {}, {}, Scelta::asus("ASUS_Display_AdobeRGB.icm")},
        {valoreModo(9), {}, {}, Scelta::asus("ASUS_Display_Rec2020.icm")},
        {valoreModo(14), {}, {}, Scelta::asus("ASUS_Display_Rec709.icm")},
        // The low byte of the mode value carries nothing.
        {5 * 256, {}, {}, Scelta::asus("ASUS_Display_sRGB.icm")},
        // DCI-P3 waits for both the temperature and the gamma.
        {valoreModo(10), std::nullopt, 0x7800, std::nullopt},
        {valoreModo(10), 5, std::nullopt, std::nullopt},
        {valoreModo(10), 5, 0x7800, Scelta::copiaStudio()},
        {valoreModo(10), 5, 0x78FF, Scelta::copiaStudio()},
        {valoreModo(10), 5, 0x7900, Scelta::asus("ASUS_Display_DCIP3.icm")},
        {valoreModo(10), 5, 0x77FF, Scelta::asus("ASUS_Display_DCIP3.icm")},
        {valoreModo(10), 6, 0x7800, Scelta::asus("ASUS_Display_DCIP3.icm")},
        {valoreModo(10), 4, 0x7850, Scelta::asus("ASUS_Display_DCIP3.icm")},
        // Native, DICOM, the User modes, the HDR modes and unknown codes.
        {valoreModo(1), {}, {}, Scelta::fabbrica()},
        {valoreModo(11), {}, {}, Scelta::fabbrica()},
        {valoreModo(22), {}, {}, Scelta::fabbrica()},
        {valoreModo(23), {}, {}, Scelta::fabbrica()},
        {valoreModo(15), {}, {}, Scelta::fabbrica()},
        {valoreModo(20), {}, {}, Scelta::fabbrica()},
        {valoreModo(0), {}, {}, Scelta::fabbrica()},
        {valoreModo(200), {}, {}, Scelta::fabbrica()},
        // Only the high byte of a 16-bit value is the code.
        {0x10000 + valoreModo(5), {}, {}, Scelta::asus("ASUS_Display_sRGB.icm")},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(sceltaPer(caso.modo, caso.temperatura, caso.gamma), caso.attesa)
            << "modo " << caso.modo.value_or(-1) << " temperatura " << caso.temperatura.value_or(-1)
            << " gamma " << caso.gamma.value_or(-1);
    }
}

TEST_F(ProfiliColoreTest, NamesAndKeys) {
    const std::string modello = MonitorASUS::shared().modello();
    struct Caso {
        Scelta scelta;
        std::string chiave, nome;
    };
    const std::vector<Caso> casi = {
        {Scelta::asus("ASUS_Display_sRGB.icm"), "ASUS_Display_sRGB.icm", "sRGB (ASUS)"},
        {Scelta::asus("ASUS_Display_AdobeRGB.icm"), "ASUS_Display_AdobeRGB.icm",
         "Adobe RGB (ASUS)"},
        {Scelta::asus("ASUS_Display_Rec2020.icm"), "ASUS_Display_Rec2020.icm", "BT.2020 (ASUS)"},
        {Scelta::asus("ASUS_Display_DCIP3.icm"), "ASUS_Display_DCIP3.icm", "DCI-P3 (ASUS)"},
        {Scelta::asus("ASUS_Display_Rec709.icm"), "ASUS_Display_Rec709.icm", "Rec.709 (ASUS)"},
        {Scelta::asus("ASUS_Display_DisplayP3.icm"), "ASUS_Display_DisplayP3.icm",
         "Display P3 (ASUS)"},
        {Scelta::fabbrica(), "fabbrica", modello + " (predefinito del monitor)"},
        {Scelta::copiaStudio(), modello + "-Copia-Studio-Display-Velarco.icc",
         modello + " \u2013 Copia Studio Display (Velarco)"},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(caso.scelta.chiave(), caso.chiave);
        EXPECT_EQ(caso.scelta.nome(), caso.nome);
        // What the menu and the panel show once that key is stored.
        impostaAssegnato(caso.chiave);
        EXPECT_EQ(nomeAssegnato(), caso.nome);
    }
    EXPECT_EQ(nomeCustom(), Scelta::copiaStudio().nome());
    impostaAssegnato(std::nullopt);
    EXPECT_FALSE(mondo.impostazioni().valore(chiaveAssegnato));
    EXPECT_EQ(nomeAssegnato(), "\u2014");

    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(Scelta::fabbrica().nome(), modello + " (monitor default)");
    Lingua::impostaScelta(Lingua::italiano);
}

TEST_F(ProfiliColoreTest, FoldersComeFromThePlatform) {
    EXPECT_EQ(cartella(), mondo.home() / "Library/ColorSync/Profiles");
    EXPECT_EQ(sorgentiASUS(), mondo.computer->sistema(risorseDWC));
}

TEST_F(ProfiliColoreTest, AutomaticUnlessABooleanFalseIsStored) {
    EXPECT_TRUE(automatico());
    mondo.impostazioni().imposta(chiaveAutomatico, std::string("no"));
    EXPECT_TRUE(automatico());
    mondo.impostazioni().imposta(chiaveAutomatico, std::int64_t{0});
    EXPECT_TRUE(automatico());
    impostaAutomatico(false);
    EXPECT_FALSE(automatico());
}

// A mode changed on the monitor is followed on the second periodic check that agrees; a third
// does nothing, the stored key matching.
TEST_F(ProfiliColoreTest, PeriodicCheckAssignsOnTheSecondAgreeingCheckOnly) {
    installaDWC();
    nellaCache(valoreModo(5));
    allinea(false);
    EXPECT_FALSE(profiloAssegnato());
    EXPECT_FALSE(assegnato());

    allinea(false);
    const fs::path copia = cartella() / "ASUS_Display_sRGB.icm";
    EXPECT_EQ(profiloAssegnato(), registrato(copia));
    EXPECT_EQ(assegnato(), "ASUS_Display_sRGB.icm");
    EXPECT_EQ(leggiFile(copia), "profilo ASUS_Display_sRGB.icm");

    segnaAssegnato();
    allinea(false);
    EXPECT_TRUE(segnaposto());

    // Another mode: one check records it, the next assigns.
    nellaCache(valoreModo(1));
    allinea(false);
    EXPECT_TRUE(segnaposto());
    allinea(false);
    EXPECT_EQ(profiloAssegnato(), registrato(std::nullopt));
    EXPECT_EQ(assegnato(), "fabbrica");
}

TEST_F(ProfiliColoreTest, NoDecisionLeavesTheConfirmationAlone) {
    installaDWC();
    nellaCache(valoreModo(5));
    allinea(false);
    // DCI-P3 without a temperature yet: no choice, the sRGB candidate stays.
    nellaCache(valoreModo(10));
    allinea(false);
    EXPECT_FALSE(profiloAssegnato());
    nellaCache(valoreModo(5));
    allinea(false);
    EXPECT_EQ(assegnato(), "ASUS_Display_sRGB.icm");
}

TEST_F(ProfiliColoreTest, PeriodicCheckDoesNothingWhenAutomaticIsOff) {
    installaDWC();
    impostaAutomatico(false);
    nellaCache(valoreModo(8));
    for (int i = 0; i < 3; ++i) allinea(false);
    EXPECT_FALSE(profiloAssegnato());
    // A forced alignment assigns whatever the setting.
    allinea(true);
    EXPECT_EQ(assegnato(), "ASUS_Display_AdobeRGB.icm");
}

// A choice of the user's assigns 3 s later without confirmation, even when the key matches.
TEST_F(ProfiliColoreTest, ChoiceAssignsThreeSecondsLaterEvenWhenTheKeyMatches) {
    installaDWC();
    nellaCache(valoreModo(9));
    impostaAssegnato(std::string("ASUS_Display_Rec2020.icm"));
    segnaAssegnato();
    allineaDopoScelta();
    attendi(2900ms);
    EXPECT_TRUE(segnaposto());
    attendi(200ms);
    EXPECT_EQ(profiloAssegnato(), registrato(cartella() / "ASUS_Display_Rec2020.icm"));

    // Nothing is scheduled while automatic assignment is off.
    impostaAutomatico(false);
    segnaAssegnato();
    allineaDopoScelta();
    attendi(10s);
    EXPECT_TRUE(segnaposto());
}

TEST_F(ProfiliColoreTest, TurningAutomaticOnAlignsAtOnce) {
    installaDWC();
    impostaAutomatico(false);
    nellaCache(valoreModo(14));
    impostaAssegnato(std::string("ASUS_Display_Rec709.icm"));
    segnaAssegnato();
    impostaAutomatico(true);
    EXPECT_EQ(profiloAssegnato(), registrato(cartella() / "ASUS_Display_Rec709.icm"));
}

// Without DisplayWidget Center's resources every ASUS choice fails and the factory profile
// still works; nothing stored changes on a failure.
TEST_F(ProfiliColoreTest, WithoutDisplayWidgetCenterOnlyTheFactoryProfileWorks) {
    impostaAssegnato(std::string("fabbrica"));
    for (const std::string& file : fileASUS) {
        EXPECT_FALSE(assegna(Scelta::asus(file))) << file;
    }
    EXPECT_FALSE(assegna(Scelta::copiaStudio()));
    EXPECT_FALSE(creaCustom());
    EXPECT_EQ(assegnato(), "fabbrica");
    EXPECT_FALSE(profiloAssegnato());
    EXPECT_FALSE(fs::exists(cartella() / "ASUS_Display_sRGB.icm"));
    EXPECT_TRUE(!fs::exists(cartella()) || fs::is_empty(cartella()));

    // The periodic check keeps trying a choice it could not assign.
    nellaCache(valoreModo(5));
    allinea(false);
    allinea(false);
    EXPECT_EQ(assegnato(), "fabbrica");
    installaDWC();
    allinea(false);
    EXPECT_EQ(assegnato(), "ASUS_Display_sRGB.icm");

    EXPECT_TRUE(assegna(Scelta::fabbrica()));
    EXPECT_EQ(profiloAssegnato(), registrato(std::nullopt));
    EXPECT_EQ(assegnato(), "fabbrica");
}

TEST_F(ProfiliColoreTest, AnExistingCopyIsKeptAndADeletedOneMadeAgain) {
    installaDWC();
    const fs::path copia = cartella() / "ASUS_Display_DCIP3.icm";
    fs::create_directories(cartella());
    std::ofstream(copia, std::ios::binary) << "copia dell'utente";
    EXPECT_TRUE(assegna(Scelta::asus("ASUS_Display_DCIP3.icm")));
    EXPECT_EQ(leggiFile(copia), "copia dell'utente");

    fs::remove(copia);
    EXPECT_TRUE(assegna(Scelta::asus("ASUS_Display_DCIP3.icm")));
    EXPECT_EQ(leggiFile(copia), "profilo ASUS_Display_DCIP3.icm");
}

TEST_F(ProfiliColoreTest, ARefusedAssignmentStoresNothing) {
    installaDWC();
    impostaAssegnato(std::string("fabbrica"));
    mondo.computer->modifica([](ComputerSimulato::Stato& s) { s.rifiutaProfili = true; });
    EXPECT_FALSE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    EXPECT_FALSE(assegna(Scelta::fabbrica()));
    EXPECT_EQ(assegnato(), "fabbrica");
}

TEST(ProfiliColoreSenzaMonitor, NothingIsAssignedWithoutTheMonitor) {
    MondoSimulato mondo;
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    EXPECT_FALSE(assegna(Scelta::fabbrica()));
    Immagine::shared().imposta(Ctrl::modo, valoreModo(1));
    allinea(true);
    EXPECT_FALSE(assegnato());
}

// The copy profile is ASUS's Display P3 profile under a description of its own, made once and
// then kept as it is.
TEST_F(ProfiliColoreTest, TheCopyProfileIsDisplayP3UnderItsOwnNameMadeOnce) {
    installaDWC();
    const std::optional<fs::path> copia = creaCustom();
    ASSERT_TRUE(copia);
    EXPECT_EQ(*copia, cartella() / fileCustom());
    const std::string sorgente = *leggiFile(sorgentiASUS() / "ASUS_Display_DisplayP3.icm");
    const std::optional<std::string> atteso = rinominato(sorgente, nomeCustom());
    ASSERT_TRUE(atteso);
    EXPECT_EQ(leggiFile(*copia), atteso);

    ASSERT_TRUE(scriviAtomico(*copia, "copia dell'utente"));
    EXPECT_EQ(creaCustom(), copia);
    EXPECT_TRUE(assegna(Scelta::copiaStudio()));
    EXPECT_EQ(leggiFile(*copia), "copia dell'utente");
    EXPECT_EQ(profiloAssegnato(), registrato(*copia));
    EXPECT_EQ(assegnato(), fileCustom());
    EXPECT_EQ(nomeAssegnato(), nomeCustom());
}

// A Display P3 profile that is not a well-formed profile gives no copy, and nothing is written.
TEST_F(ProfiliColoreTest, AMalformedDisplayP3GivesNoCopyProfile) {
    installaDWC();
    impostaAssegnato(std::string("fabbrica"));
    std::string senzaTag = profiloIcc("P3");
    senzaTag.replace(128, 4, std::string(4, '\0'));
    for (const std::string& sorgente : {std::string(132, '\0'), senzaTag}) {
        ASSERT_TRUE(scriviAtomico(sorgentiASUS() / "ASUS_Display_DisplayP3.icm", sorgente));
        EXPECT_FALSE(creaCustom());
        EXPECT_FALSE(assegna(Scelta::copiaStudio()));
        EXPECT_FALSE(fs::exists(cartella() / fileCustom()));
        EXPECT_EQ(assegnato(), "fabbrica");
        EXPECT_FALSE(profiloAssegnato());
    }
}

// Writers killed at random system calls while they copy the ASUS profiles and make the copy
// profile, 200 in all over four folders at once: every profile in the folder is always whole
// (the ASUS file as DisplayWidget Center has it, the copy as rinomina makes it) or absent.
TEST(ProfiliColoreScritture, WritersKilledAtRandomPointsLeaveEveryProfileWholeOrAbsent) {
    constexpr int corsie = 4;
    constexpr int giriPerCorsia = 50;
    MondoSimulato mondo(ModelloMonitor::pa27jcv());
    MonitorASUS::shared().aggiorna();
    mondo.pompa();

    // What each file must hold when it is there. Large profiles, so that writes take a while.
    std::map<std::string, std::string> attesi;
    for (const std::string& file : fileASUS) attesi[file] = profiloIcc(file, 256 * 1024);
    const std::string displayP3 = attesi.at("ASUS_Display_DisplayP3.icm");
    attesi.erase("ASUS_Display_DisplayP3.icm");
    attesi[fileCustom()] = *rinominato(displayP3, nomeCustom());

    CartellaTemporanea radice;
    struct Corsia {
        fs::path cartella;
        std::uint32_t seme;
        int interi = 0;         // profiles found whole after a kill
        int conTemporaneo = 0;  // kills that left a temporary file behind
    };
    std::vector<Corsia> tutte;
    for (int c = 0; c < corsie; ++c) {
        const fs::path cartella = radice / std::to_string(c);
        const fs::path risorse = cartella / "sistema" / fs::path(risorseDWC).relative_path();
        for (const auto& [file, contenuto] : attesi) {
            if (file != fileCustom()) {
                ASSERT_TRUE(scriviAtomico(risorse / file, contenuto));
            }
        }
        ASSERT_TRUE(scriviAtomico(risorse / "ASUS_Display_DisplayP3.icm", displayP3));
        tutte.push_back({cartella, 20261231u + static_cast<std::uint32_t>(c)});
    }

    auto percorri = [&](Corsia& corsia) {
        std::mt19937 caso(corsia.seme);
        const fs::path profili = corsia.cartella / "home/Library/ColorSync/Profiles";
        for (int giro = 0; giro < giriPerCorsia; ++giro) {
            ScrittoreUcciso scrittore(SCRITTORE_PROFILI, {corsia.cartella.string()});
            ASSERT_TRUE(scrittore.avviato());
            // Ready, then a round or none before the kill.
            const int giri = 1 + static_cast<int>(caso() % 2);
            for (int i = 0; i < giri; ++i) EXPECT_TRUE(scrittore.salvato()) << "giro " << giro;
            scrittore.uccidiDopo(static_cast<int>(caso() % 400));

            std::error_code errore;
            bool temporaneo = false;
            for (const auto& voce : fs::directory_iterator(profili, errore)) {
                const std::string nome = voce.path().filename().string();
                if (nome.starts_with(".") && nome.find(".tmp-") != std::string::npos) {
                    temporaneo = true;
                    continue;
                }
                const auto atteso = attesi.find(nome);
                ASSERT_NE(atteso, attesi.end()) << nome;
                EXPECT_EQ(leggiFile(voce.path()), atteso->second) << nome << " giro " << giro;
                ++corsia.interi;
            }
            corsia.conTemporaneo += temporaneo;
        }
    };
    std::vector<std::thread> fili;
    for (Corsia& corsia : tutte) fili.emplace_back([&percorri, &corsia] { percorri(corsia); });
    for (std::thread& filo : fili) filo.join();

    // Kills landed both inside writes and between them: otherwise this test would prove little.
    int interi = 0, conTemporaneo = 0;
    for (const Corsia& corsia : tutte) {
        interi += corsia.interi;
        conTemporaneo += corsia.conTemporaneo;
    }
    EXPECT_GT(interi, 0);
    EXPECT_GT(conTemporaneo, 0);
}

}  // namespace
}  // namespace velarco::ProfiliColore
