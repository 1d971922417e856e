// The colour profiles where no DisplayWidget Center exists (a Linux desktop): every ASUS mode's
// profile, and the Studio Display copy's, made by us in the user's folder, reused while right.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../MondoSimulato.h"
#include "../StessiByte.h"
#include "base/File.h"
#include "colour/ProfiliColore.h"
#include "colour/ProfiliStandard.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

// A namespace of its own: the colour tests are compiled as one unit.
namespace velarco::ProfiliColore::senzaDisplayWidget {
namespace {

namespace fs = std::filesystem;
using Byte = std::vector<std::uint8_t>;

struct ChiudiProfilo {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profilo = std::unique_ptr<void, ChiudiProfilo>;

Byte byteDi(const fs::path& file) {
    const std::optional<std::string> letto = leggiFile(file);
    return letto ? Byte(letto->begin(), letto->end()) : Byte{};
}

Profilo apri(const Byte& b) {
    return Profilo(cmsOpenProfileFromMem(b.data(), static_cast<cmsUInt32Number>(b.size())));
}

// The description LittleCMS reads from a profile file, as UTF-16 units.
std::u16string descrizioneDi(const fs::path& file) {
    const Profilo profilo = apri(byteDi(file));
    if (!profilo) return u"(non si apre)";
    const auto* mlu =
        static_cast<const cmsMLU*>(cmsReadTag(profilo.get(), cmsSigProfileDescriptionTag));
    wchar_t testo[256] = {};
    if (!mlu || cmsMLUgetWide(mlu, "en", "US", testo, sizeof testo) == 0) return u"(nessuna)";
    return std::u16string(testo, testo + std::wcslen(testo));
}

std::u16string utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The green tone curve of a profile file at 0.5.
double curvaAMeta(const fs::path& file) {
    const Profilo profilo = apri(byteDi(file));
    const auto* curva =
        profilo ? static_cast<const cmsToneCurve*>(cmsReadTag(profilo.get(), cmsSigGreenTRCTag))
                : nullptr;
    return curva ? cmsEvalToneCurveFloat(curva, 0.5f) : -1;
}

ino_t inode(const fs::path& file) {
    struct stat s {};
    return ::stat(file.c_str(), &s) == 0 ? s.st_ino : 0;
}

int valoreModo(int codice) {
    return codice * 256 + 0xFF;
}

// A Display P3 profile as a system might install one: LittleCMS's own build at ICC v2, under a
// name of its own.
Byte displayP3DiSistema() {
    const cmsCIExyY d65{0.3127, 0.3290, 1};
    const cmsCIExyYTRIPLE p3{{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
    const double parametri[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curva = cmsBuildParametricToneCurve(nullptr, 4, parametri);
    cmsToneCurve* curve[3] = {curva, curva, curva};
    const Profilo profilo(cmsCreateRGBProfile(&d65, &p3, curve));
    cmsFreeToneCurve(curva);
    cmsSetProfileVersion(profilo.get(), 2.4);
    cmsUInt32Number n = 0;
    cmsSaveProfileToMem(profilo.get(), nullptr, &n);
    Byte b(n);
    cmsSaveProfileToMem(profilo.get(), b.data(), &n);
    return b;
}

bool scrivi(const fs::path& file, const Byte& b) {
    return scriviAtomico(file, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// The simulated computer with the monitor, as a desktop without DisplayWidget Center.
class ProfiliSenzaDWCTest : public ::testing::Test {
  protected:
    explicit ProfiliSenzaDWCTest(
        std::optional<ComputerSimulato::DisplaySimulato> schermo = std::nullopt) {
        mondo.mondo().piattaforma().haDisplayWidgetCenter = false;
        mondo.collegaMonitor(ModelloMonitor::pa27jcv(), std::move(schermo));
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        modello = MonitorASUS::shared().modello();
    }

    std::optional<fs::path> assegnatoAlDisplay() {
        const std::string uuid = *mondo.mondo().piattaforma().display->info(mondo.display)->uuid;
        return mondo.computer->leggi([&](const ComputerSimulato::Stato& s) {
            const auto trovato = s.profili.find(uuid);
            return trovato == s.profili.end() ? std::nullopt : trovato->second;
        });
    }

    MondoSimulato mondo;
    std::string modello;
};

TEST_F(ProfiliSenzaDWCTest, EveryASUSChoiceGetsOurProfileOfItsStandard) {
    EXPECT_EQ(modello, "PA27JCV");
    const struct {
        const char* file;
        const char* spazio;
    } casi[] = {
        {"ASUS_Display_sRGB.icm", "sRGB"},       {"ASUS_Display_AdobeRGB.icm", "Adobe RGB"},
        {"ASUS_Display_Rec2020.icm", "BT.2020"}, {"ASUS_Display_DCIP3.icm", "DCI-P3"},
        {"ASUS_Display_Rec709.icm", "Rec.709"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.file);
        ASSERT_TRUE(assegna(Scelta::asus(caso.file)));
        const fs::path file = cartella() / caso.file;
        EXPECT_EQ(assegnatoAlDisplay(), file);
        EXPECT_EQ(assegnato(), caso.file);
        EXPECT_EQ(descrizioneDi(file), u"PA27JCV \u2013 " + utf16(caso.spazio) + u" (Velarco)");
        EXPECT_TRUE(
            ProfiliStandard::eDelloStandard(byteDi(file), *ProfiliStandard::perFile(caso.file)));
    }
    // Nothing is looked for where DisplayWidget Center would keep its files.
    EXPECT_FALSE(fs::exists(sorgentiASUS()));
    EXPECT_TRUE(assegna(Scelta::fabbrica()));
    EXPECT_EQ(assegnatoAlDisplay(), std::nullopt);
}

// Made once and reused; made again when missing, damaged or no longer what the mode needs.
TEST_F(ProfiliSenzaDWCTest, OurProfileIsRewrittenOnlyWhenItDiffers) {
    const fs::path srgb = cartella() / "ASUS_Display_sRGB.icm";
    ASSERT_TRUE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    const Byte intero = byteDi(srgb);
    const ino_t primo = inode(srgb);
    ASSERT_TRUE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    EXPECT_EQ(inode(srgb), primo);

    ASSERT_TRUE(scrivi(srgb, Byte(intero.begin(), intero.begin() + intero.size() / 2)));
    ASSERT_TRUE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    EXPECT_TRUE(stessiByte(byteDi(srgb), intero));
    fs::remove(srgb);
    ASSERT_TRUE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    EXPECT_TRUE(stessiByte(byteDi(srgb), intero));
}

// DCI-P3 is shown at the monitor's current gamma; a gamma that is none of the choices leaves
// the standard's 2.6.
TEST_F(ProfiliSenzaDWCTest, TheDCIP3ProfileFollowsTheMonitorsGamma) {
    const fs::path dci = cartella() / "ASUS_Display_DCIP3.icm";
    const struct {
        int gamma;
        double potenza;
    } casi[] = {{0x8C00, 2.4}, {0x50FF, 1.8}, {0x7800, 2.2}, {0xA000, 2.6}, {0x7300, 2.6}};
    Immagine::shared().imposta(Ctrl::modo, valoreModo(10));
    Immagine::shared().imposta(Ctrl::temperatura, 6);  // not 6500 K: ASUS's DCI-P3, not the copy
    for (const auto& caso : casi) {
        Immagine::shared().imposta(Ctrl::gamma, caso.gamma);
        allinea(true);
        EXPECT_EQ(assegnato(), "ASUS_Display_DCIP3.icm");
        EXPECT_NEAR(curvaAMeta(dci), std::pow(0.5, caso.potenza),
                    0.005 * std::pow(0.5, caso.potenza))
            << std::hex << caso.gamma;
    }
}

// A folder that cannot be written (a file in its place): no assignment, nothing stored, the
// file left as it was; the factory profile still works.
TEST_F(ProfiliSenzaDWCTest, AFolderThatCannotBeWrittenAssignsNothing) {
    ASSERT_TRUE(scriviAtomico(cartella(), "non una cartella"));
    impostaAssegnato(std::string("fabbrica"));
    EXPECT_FALSE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    EXPECT_FALSE(assegna(Scelta::copiaStudio()));
    EXPECT_FALSE(creaCustom());
    EXPECT_EQ(assegnato(), "fabbrica");
    EXPECT_EQ(assegnatoAlDisplay(), std::nullopt);
    EXPECT_EQ(leggiFile(cartella()), "non una cartella");
    EXPECT_TRUE(assegna(Scelta::fabbrica()));
}

// The copy profile: the system's Display P3 under the copy's name where one is installed, else
// our Display P3; what another profile of the system is does not count.
TEST_F(ProfiliSenzaDWCTest, TheCopyProfileIsMadeFromTheSystemsDisplayP3OrOurs) {
    const ProfiliStandard::Standard& p3 = *ProfiliStandard::perFile("ASUS_Display_DisplayP3.icm");
    const fs::path sistema = mondo.computer->sistema("/usr/share/color/icc/colord");
    ASSERT_TRUE(
        scrivi(sistema / "sRGB.icc",
               *ProfiliStandard::crea(*ProfiliStandard::perFile("ASUS_Display_sRGB.icm"), "sRGB")));
    ASSERT_TRUE(scriviAtomico(sistema / "rotto.icc", "non un profilo"));

    const std::optional<fs::path> copia = creaCustom();
    ASSERT_TRUE(copia);
    EXPECT_EQ(*copia, cartella() / fileCustom());
    EXPECT_EQ(descrizioneDi(*copia), u"PA27JCV \u2013 Copia Studio Display (Velarco)");
    EXPECT_TRUE(ProfiliStandard::eDelloStandard(byteDi(*copia), p3));
    const Byte nostra = byteDi(*copia);
    EXPECT_EQ(creaCustom(), copia);
    EXPECT_TRUE(stessiByte(byteDi(*copia), nostra));

    const Byte diSistema = displayP3DiSistema();
    ASSERT_TRUE(
        scrivi(mondo.computer->sistema("/usr/local/share/color/icc/Display P3.ICC"), diSistema));
    ASSERT_TRUE(assegna(Scelta::copiaStudio()));
    EXPECT_EQ(assegnatoAlDisplay(), copia);
    EXPECT_EQ(assegnato(), fileCustom());
    const std::optional<Byte> atteso = rinomina(diSistema, nomeCustom());
    ASSERT_TRUE(atteso);
    EXPECT_TRUE(stessiByte(byteDi(*copia), *atteso));
}

// A monitor whose name reads as a path: every profile stays a file of the user's folder.
class ProfiliNomeStranoTest : public ProfiliSenzaDWCTest,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    ProfiliNomeStranoTest() : ProfiliSenzaDWCTest(ComputerSimulato::asus(GetParam())) {}
};

TEST_P(ProfiliNomeStranoTest, EveryProfileStaysInTheUsersFolder) {
    EXPECT_EQ(modello, GetParam());
    ASSERT_TRUE(assegna(Scelta::copiaStudio()));
    ASSERT_TRUE(assegna(Scelta::asus("ASUS_Display_sRGB.icm")));
    std::vector<fs::path> fatti;
    for (const auto& voce : fs::recursive_directory_iterator(mondo.home())) {
        if (voce.is_regular_file()) fatti.push_back(voce.path());
    }
    const std::vector<fs::path> attesi = {cartella() / "ASUS_Display_sRGB.icm",
                                          cartella() / fileCustom()};
    EXPECT_EQ(std::set<fs::path>(fatti.begin(), fatti.end()),
              std::set<fs::path>(attesi.begin(), attesi.end()));
    EXPECT_EQ(descrizioneDi(cartella() / "ASUS_Display_sRGB.icm"),
              utf16(modello) + u" \u2013 sRGB (Velarco)");
    EXPECT_EQ(descrizioneDi(cartella() / fileCustom()),
              utf16(modello) + u" \u2013 Copia Studio Display (Velarco)");
}

INSTANTIATE_TEST_SUITE_P(Nomi, ProfiliNomeStranoTest,
                         ::testing::Values("../../../PA27", "/tmp/PA27", "PA27\\..\\x", ".."));

}  // namespace
}  // namespace velarco::ProfiliColore::senzaDisplayWidget
