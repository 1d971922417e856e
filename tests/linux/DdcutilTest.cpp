// Debian's ddcutil, a DDC/CI client we did not write, against the emulated i2c-dev: in a private
// mount namespace the fake root's sys/ and dev/ stand over the real ones, so that it finds the
// simulated monitor where it looks on a real machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "AmbientePreload.h"
#include "Figlio.h"
#include "MacchinaLinux.h"

namespace velarco {
namespace {

#ifdef VELARCO_APP

using Json = nlohmann::json;

constexpr const char* ddcutil = "/usr/bin/ddcutil";

class Ddcutil : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(ddcutil)) {
            motivoSalto = "ddcutil is not installed (scripts/setup installs it)";
        } else if (Figlio::esegui({"/usr/bin/unshare", "-m", "/bin/true"}, {}).stato != 0) {
            motivoSalto = "a private mount namespace is not allowed here (unshare -m needs root)";
        }
    }

    void SetUp() override {
        if (!motivoSalto.empty()) GTEST_SKIP() << motivoSalto;
        radice.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte(), .bus = 3});
    }

    std::vector<std::string> ambiente(const std::string& dove) const {
        std::vector<std::string> tutto = ambientePreload(dove, "3=PA27JCV");
        tutto.insert(tutto.end(), {"LANGUAGE=en", "LC_ALL=C"});
        return tutto;
    }

    // ddcutil with `argomenti`, the fake sys/ and dev/ bound over the real ones; the real
    // /dev/null stays, for the emulation's own use.
    Figlio esegui(const std::vector<std::string>& argomenti) const {
        const std::string r = radice.percorso().string();
        std::string comando = "set -e; : > '" + r + "/dev/null'; mount --bind /dev/null '" + r +
                              "/dev/null'; mount --rbind '" + r + "/dev' /dev; mount --rbind '" +
                              r + "/sys' /sys; exec " + ddcutil;
        for (const std::string& a : argomenti) comando += " '" + a + "'";
        return Figlio::esegui(
            {"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh", "-c", comando},
            ambiente("/"), std::chrono::seconds(60));
    }

    // `velarco` with `argomenti` on the fake root, as on any machine.
    Json velarco(const std::vector<std::string>& argomenti) const {
        std::vector<std::string> tutti{VELARCO_APP};
        tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
        tutti.push_back("--json");
        const std::string home = (radice / "home").string();
        std::vector<std::string> variabili = ambiente(radice.percorso().string());
        variabili.insert(variabili.end(), {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                           "XDG_RUNTIME_DIR=" + home, "QT_QPA_PLATFORM=offscreen"});
        std::filesystem::create_directories(home);
        std::filesystem::permissions(home, std::filesystem::perms::owner_all);
        const Figlio figlio = Figlio::esegui(tutti, variabili);
        EXPECT_EQ(figlio.stato, 0) << figlio.errori;
        return Json::parse(figlio.uscita, nullptr, false);
    }

    static std::string motivoSalto;
    RadiceFinta radice;
};

std::string Ddcutil::motivoSalto;

// The lines of `testo` that match `forma`, each as its groups.
std::vector<std::smatch> righe(const std::string& testo, const std::regex& forma) {
    std::vector<std::smatch> trovate;
    for (auto i = std::sregex_iterator(testo.begin(), testo.end(), forma);
         i != std::sregex_iterator(); ++i) {
        trovate.push_back(*i);
    }
    return trovate;
}

// "0x10" as ddcutil writes a code: "10".
std::string comeDdcutil(const std::string& codice) {
    return codice.substr(2);
}

TEST_F(Ddcutil, FindsTheEmulatedMonitorWithItsModel) {
    const Figlio trovati = esegui({"detect"});
    ASSERT_EQ(trovati.stato, 0) << trovati.errori;
    EXPECT_TRUE(std::regex_search(trovati.uscita, std::regex("I2C bus: +/dev/i2c-3\n")))
        << trovati.uscita;
    EXPECT_TRUE(std::regex_search(trovati.uscita, std::regex("Model: +ASUS PA27JCV\n")))
        << trovati.uscita;
}

TEST_F(Ddcutil, ReadsTheSameCapabilitiesAsVelarco) {
    const Figlio letto = esegui({"--bus", "3", "capabilities", "--verbose"});
    ASSERT_EQ(letto.stato, 0) << letto.errori;
    const Json nostro = velarco({"capacita"});
    std::smatch testo;
    ASSERT_TRUE(std::regex_search(letto.uscita, testo,
                                  std::regex("Unparsed capabilities string: ([^\n]*)\n")));
    EXPECT_EQ(testo[1], nostro["testo"]);
    // Every code in the same order, with the same values where it lists some.
    std::vector<std::string> codici, nostriCodici;
    for (const std::smatch& riga : righe(letto.uscita, std::regex("Feature: ([0-9A-F]{2}) "))) {
        codici.push_back(riga[1]);
    }
    for (const auto& [codice, valori] : nostro["vcp"].items()) {
        nostriCodici.push_back(comeDdcutil(codice));
    }
    EXPECT_EQ(codici, nostriCodici);
    const std::regex conValori(
        "Feature: ([0-9A-F]{2}) [^\n]*\n +Values \\(unparsed\\): ([^\n]*)\n");
    const std::vector<std::smatch> elencati = righe(letto.uscita, conValori);
    EXPECT_FALSE(elencati.empty()) << letto.uscita;
    for (const std::smatch& riga : elencati) {
        std::string nostri;
        for (const Json& valore : nostro["vcp"]["0x" + riga[1].str()]) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02X", valore.get<int>());
            nostri += (nostri.empty() ? "" : " ") + std::string(byte);
        }
        EXPECT_EQ(riga[2], nostri) << riga[1];
    }
}

TEST_F(Ddcutil, ReadsTheSameValuesAsVelarco) {
    const Figlio letto = esegui({"--bus", "3", "getvcp", "10", "12", "14", "60", "E3", "--terse"});
    ASSERT_EQ(letto.stato, 0) << letto.errori;
    // "VCP 10 C 50 100" for a continuous code; "VCP 14 CNC x00 x11 x00 x05" (maximum and
    // current, high and low bytes) for a non-continuous one; "VCP 60 SNC x1a" for a simple one.
    const auto forma = std::regex(
        "VCP ([0-9A-F]{2}) (?:C (\\d+) (\\d+)|CNC x(\\w\\w) x(\\w\\w) x(\\w\\w) "
        "x(\\w\\w)|SNC x(\\w\\w))\n");
    const std::vector<std::smatch> valori = righe(letto.uscita, forma);
    ASSERT_EQ(valori.size(), 5u) << letto.uscita;
    for (const std::smatch& v : valori) {
        SCOPED_TRACE(v[0].str());
        const Json nostro = velarco({"leggi", "0x" + v[1].str()});
        const auto byte = [&](int i) { return std::stoi(v[i].str(), nullptr, 16); };
        if (v[2].matched) {
            EXPECT_EQ(nostro["cur"], std::stoi(v[2].str()));
            EXPECT_EQ(nostro["max"], std::stoi(v[3].str()));
        } else if (v[4].matched) {
            EXPECT_EQ(nostro["max"], byte(4) * 256 + byte(5));
            EXPECT_EQ(nostro["cur"], byte(6) * 256 + byte(7));
        } else {
            EXPECT_EQ(nostro["cur"].get<int>() & 0xFF, byte(8));
        }
    }
}

// ddcutil reads a written value back after its own short wait, as real monitors allow.
TEST_F(Ddcutil, ASetValueVerifiesAtItsDefaultTiming) {
    const Figlio scritto = esegui({"--bus", "3", "setvcp", "10", "40"});
    EXPECT_EQ(scritto.stato, 0) << scritto.uscita << scritto.errori;
    EXPECT_EQ(scritto.uscita + scritto.errori, "");
}

#endif  // VELARCO_APP

}  // namespace
}  // namespace velarco
