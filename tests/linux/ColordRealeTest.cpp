// GestioneColoreColord against Debian's colord daemon, on a private system bus.
#include <gtest/gtest.h>

#include <fstream>

#include "../Stampe.h"
#include "../base/CartellaTemporanea.h"
#include "ChiamateContate.h"
#include "ColordReale.h"
#include "EdidDiProva.h"
#include "MacchinaLinux.h"
#include "ProfiloDiProva.h"
#include "RadiceFinta.h"
#include "base/Md5.h"
#include "colour/ProfiliColore.h"
#include "descrizioni/AvvisiPiattaforma.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/linux/ChiamateColordSdBus.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/GestioneColoreColord.h"

namespace velarco {
namespace {

using namespace std::chrono_literals;

// One daemon for the whole test program.
ColordReale& colord() {
    // Built at the first call and destroyed at program exit, where its destructor kills the
    // daemon. As the tests share it, devices and profiles from an earlier test may still be there.
    static ColordReale daemon;
    return daemon;
}

// Joins the real daemon to a fake display root with two monitors of one model. `gestione` is the
// object under test, while `osservatore` looks at colord over its own connection, so what a test
// reads does not come from the object it is checking.
class ColordRealeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // avvia() returns at once when the daemon is already running, and starts it again if an
        // earlier test left it stopped.
        if (!colord().avvia()) GTEST_SKIP() << "colord cannot run here: " << colord().motivo();
        std::filesystem::create_directories(cartella / "icc");
        ASSERT_TRUE(scriviProfiloDiProva(srgb, L"PA27JCV \u2013 sRGB (prova)"));
        ASSERT_TRUE(scriviProfiloDiProva(p3, L"PA27JCV \u2013 DCI-P3 (prova)"));
        radice.aggiungi({.nome = "card0-DP-1", .edid = edid.byte()});
        radice.aggiungi({.nome = "card0-DP-2", .edid = altroEdid.byte()});
        // Only the calls made by `gestione` pass through the counter; those of `osservatore` leave
        // `chiamate` alone.
        gestione = std::make_unique<GestioneColoreColord>(
            std::make_unique<ChiamateContate>(
                std::make_unique<ChiamateColordSdBus>(colord().indirizzo()), chiamate),
            [this](const std::string& uuid) {
                // Looks the UUID up under the fake root, so the outputs found are the two added
                // above and not those of the machine running the test.
                return UscitaDisplay::perUuid(radice.percorso(), uuid);
            },
            cartella / "icc");
    }

    // The default profile's file of the device colord has for this output.
    std::optional<std::string> predefinito(const std::string& uscita) {
        // Goes from output name to device, from device to its first profile, and from there to the
        // file. A missing device, an empty list or a failed call all give nullopt.
        const auto dispositivo = osservatore.trovaDispositivoPerProprieta("XRANDR_name", uscita);
        if (!dispositivo) return std::nullopt;
        const auto profili = osservatore.profiliDispositivo(*dispositivo.valore);
        if (!profili || profili.valore->empty()) return std::nullopt;
        const auto p = osservatore.profilo(profili.valore->front());
        return p ? p.valore->file : std::nullopt;
    }

    const EdidDiProva edid{"AUS", 0x27A1, 4242, "ASUS PA27JCV"};
    // Differs from the first only in its serial number, 4343 against 4242, which is also the last
    // part of the device id the tests look for.
    const EdidDiProva altroEdid{"AUS", 0x27A1, 4343, "ASUS PA27JCV"};
    // As the X server names the outputs, which is how the displays' UUIDs are made there.
    const std::string uuid = DisplayDrm::uuidDi("DP-1", edid.byte());
    const std::string altroUuid = DisplayDrm::uuidDi("DP-2", altroEdid.byte());
    // Declared before the two paths below, whose initialisers use it.
    CartellaTemporanea cartella;
    const std::filesystem::path srgb = cartella / "icc/PA27JCV-sRGB.icc";
    const std::filesystem::path p3 = cartella / "icc/PA27JCV-DCI-P3.icc";
    RadiceFinta radice;
    // Declared before `gestione` so that it is destroyed after it: the counter inside holds a
    // reference to this integer.
    int chiamate = 0;
    std::unique_ptr<GestioneColoreColord> gestione;
    // Built before SetUp() has started colord. That works because the address belongs to the
    // private bus, which exists apart from the daemon and stays the same when colord is restarted.
    ChiamateColordSdBus osservatore{colord().indirizzo()};
};

// One display through a whole cycle: first profile, replacement, repeated request, removal. After
// each change the default is read back from colord.
TEST_F(ColordRealeTest, RegistraIlDisplayAssegnaSostituisceERipristina) {
    ASSERT_TRUE(gestione->assegnaProfilo(uuid, srgb)) << rigaProblemaColore(*gestione->problema());
    EXPECT_EQ(predefinito("DP-1"), srgb.string());
    EXPECT_EQ(gestione->descrizioneAssegnata(), "PA27JCV \u2013 sRGB (prova)");
    // The device is the one a display helper would key by the EDID.
    const auto perId = osservatore.trovaDispositivoPerId("xrandr-AUS-ASUS PA27JCV-4242");
    ASSERT_TRUE(perId);
    // Looking up by id, by output name and by the MD5 of the EDID must lead to the same object
    // path, so that there is one device and not several for the display.
    EXPECT_EQ(perId.valore, osservatore.trovaDispositivoPerProprieta("XRANDR_name", "DP-1").valore);
    EXPECT_EQ(perId.valore,
              osservatore.trovaDispositivoPerProprieta("OutputEdidMd5", md5Esadecimale(edid.byte()))
                  .valore);

    ASSERT_TRUE(gestione->assegnaProfilo(uuid, p3)) << rigaProblemaColore(*gestione->problema());
    EXPECT_EQ(predefinito("DP-1"), p3.string());
    EXPECT_EQ(gestione->descrizioneAssegnata(), "PA27JCV \u2013 DCI-P3 (prova)");

    // Asked again for what it has: not one call.
    const int prima = chiamate;
    EXPECT_TRUE(gestione->assegnaProfilo(uuid, p3));
    EXPECT_EQ(chiamate, prima);

    // nullopt as the profile means giving the assignment up.
    ASSERT_TRUE(gestione->assegnaProfilo(uuid, std::nullopt))
        << rigaProblemaColore(*gestione->problema());
    const std::optional<std::string> rimasto = predefinito("DP-1");
    // colord may still have a default for the display, since it also reads the system's standard
    // profiles; what matters is that it is not one from our folder.
    if (rimasto) {
        EXPECT_NE(std::filesystem::path(*rimasto).parent_path(), cartella / "icc");
    }
    EXPECT_EQ(gestione->problema(), std::nullopt);
}

TEST_F(ColordRealeTest, UsaIlDispositivoCheUnAiutanteHaGiàFattoPerLUscita) {
    // The device has an output name but no EDID properties, so the name is what it can be
    // recognised by.
    const auto fatto = osservatore.creaDispositivo("xrandr-Aiutante-PA27",
                                                   {{"Kind", "display"}, {"XRANDR_name", "DP-2"}});
    ASSERT_TRUE(fatto) << fatto.errore.messaggio;
    ASSERT_TRUE(gestione->assegnaProfilo(altroUuid, srgb))
        << rigaProblemaColore(*gestione->problema());
    const auto profili = osservatore.profiliDispositivo(*fatto.valore);
    ASSERT_TRUE(profili && !profili.valore->empty());
    EXPECT_EQ(osservatore.profilo(profili.valore->front()).valore->file, srgb.string());
    // 4343 is the serial of the monitor on DP-2: a device with this id would mean that a second
    // one had been registered beside the helper's.
    EXPECT_EQ(osservatore.trovaDispositivoPerId("xrandr-AUS-ASUS PA27JCV-4343").errore.nome,
              ChiamateColord::nonTrovato);
    // The helper's device keeps our profile after we are gone.
    gestione.reset();
    const auto dopo = osservatore.profiliDispositivo(*fatto.valore);
    ASSERT_TRUE(dopo && !dopo.valore->empty());
    EXPECT_EQ(osservatore.profilo(dopo.valore->front()).valore->file, srgb.string());
}

// Stops colord twice: first between two requests for the same profile, then during a request,
// which has to fail and succeed when repeated after the restart.
TEST_F(ColordRealeTest, ColordFermatoLoDiceUnaVoltaERiavviatoAssegna) {
    ASSERT_TRUE(gestione->assegnaProfilo(uuid, srgb)) << rigaProblemaColore(*gestione->problema());
    // A restart takes with it everything colord had for us: the same profile is assigned anew.
    colord().ferma();
    ASSERT_TRUE(colord().avvia()) << colord().motivo();
    // The same arguments as before the restart. Without a restart such a repeat costs no call, so
    // this fails if the remembered assignment outlives the daemon that held it.
    ASSERT_TRUE(gestione->assegnaProfilo(uuid, srgb)) << rigaProblemaColore(*gestione->problema());
    EXPECT_EQ(predefinito("DP-1"), srgb.string());

    colord().ferma();
    EXPECT_FALSE(gestione->assegnaProfilo(uuid, p3));
    ASSERT_TRUE(gestione->problema());
    EXPECT_EQ(rigaProblemaColore(*gestione->problema()), "colord non è in esecuzione");
    // The failed request leaves the description of the last profile that was assigned.
    EXPECT_EQ(gestione->descrizioneAssegnata(), "PA27JCV \u2013 sRGB (prova)");
    ASSERT_TRUE(colord().avvia()) << colord().motivo();
    ASSERT_TRUE(gestione->assegnaProfilo(uuid, p3)) << rigaProblemaColore(*gestione->problema());
    EXPECT_EQ(predefinito("DP-1"), p3.string());
    EXPECT_EQ(gestione->problema(), std::nullopt);
}

TEST_F(ColordRealeTest, UnFileCheNonÈUnProfiloVieneRifiutato) {
    const std::filesystem::path storto = cartella / "icc/storto.icc";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the assignment opens the file.
    std::ofstream(storto) << "questo non è un profilo ICC";
    EXPECT_FALSE(gestione->assegnaProfilo(uuid, storto));
    ASSERT_TRUE(gestione->problema());
    EXPECT_EQ(gestione->problema()->tipo, ProblemaColore::Tipo::profiloRifiutato);
    EXPECT_FALSE(gestione->problema()->dettaglio.empty());
    // Nothing had been assigned before, so the refusal must leave no description behind.
    EXPECT_EQ(gestione->descrizioneAssegnata(), std::nullopt);
}

// The whole path on the Linux backend: two identical ProArt monitors on the fake root, the one
// that answers DDC/CI chosen; a mode picked as the menu picks it is followed 3 s later by its
// profile as the default of that display's colord device, and by nothing while colord is
// away.
TEST(ColordRealeProArt, LaModalitaSceltaDiventaIlProfiloDelDisplayTreSecondiDopo) {
    // This test does not use the fixture, so it makes its own check that colord can run.
    if (!colord().avvia()) GTEST_SKIP() << "colord cannot run here: " << colord().motivo();
    MacchinaLinux m("3=PA27JCV");
    m.scrivania();
    // Puts a manager tied to the private bus in the platform before the monitor is looked for, so
    // the profiles go to the test's colord.
    m.piattaforma().gestioneColore = std::make_unique<GestioneColoreColord>(
        std::make_unique<ChiamateColordSdBus>(colord().indirizzo()),
        [&m](const std::string& uuid) { return UscitaDisplay::perUuid(m.radice.percorso(), uuid); },
        m.piattaforma().cartelle->profiliColore());
    MonitorASUS::shared().aggiorna();
    m.code().eseguiFino(m.orologio(), m.orologio().adesso() + 5s);
    // The monitor must have been found by now, as the modes below are set on it.
    ASSERT_TRUE(MonitorASUS::shared().displayID());
    // No DisplayWidget Center here: the mode's profiles are Velarco's own.
    // The device colord has for the monitor that answers, on DP-1.
    ChiamateColordSdBus osservatore(colord().indirizzo());
    // The output is called card0-DP-1 here and DP-1 in the fixture, so devices left in the shared
    // daemon by the tests above do not match this lookup.
    const auto predefinito = [&]() -> std::optional<std::string> {
        const auto d = osservatore.trovaDispositivoPerProprieta("XRANDR_name", "card0-DP-1");
        if (!d) return std::nullopt;
        const auto profili = osservatore.profiliDispositivo(*d.valore);
        if (!profili || profili.valore->empty()) return std::nullopt;
        return osservatore.profilo(profili.valore->front()).valore->file;
    };
    const auto scegli = [&](int codice) {
        // The mode code goes in the high byte and 255 in the low one: mode 5 is sent as 5 * 256 +
        // 255 = 1535, mode 8 as 2303.
        Immagine::shared().imposta(Ctrl::modo, codice * 256 + 255);
        ProfiliColore::allineaDopoScelta();
    };
    // Each wait starts from the clock's present time, so waits in a row add up.
    const auto attendi = [&](Durata d) {
        m.code().eseguiFino(m.orologio(), m.orologio().adesso() + d);
    };
    const std::filesystem::path cartella = ProfiliColore::cartella();

    scegli(5);
    // The two waits enclose the 3 s delay: no default yet at 2.9 s, the sRGB profile in place at
    // 3.1 s.
    attendi(2900ms);
    EXPECT_EQ(predefinito(), std::nullopt) << "not before 3 s";
    attendi(200ms);
    EXPECT_EQ(predefinito(), (cartella / "ASUS_Display_sRGB.icm").string());
    EXPECT_EQ(ProfiliColore::assegnato(), "ASUS_Display_sRGB.icm");
    EXPECT_EQ(ProfiliColore::nomeAssegnato(), "PA27JCV \u2013 sRGB (Velarco)");
    EXPECT_EQ(osservatore.trovaDispositivoPerProprieta("XRANDR_name", "card0-DP-2").errore.nome,
              ChiamateColord::nonTrovato)
        << "the identical monitor beside it is left alone";

    colord().ferma();
    scegli(8);
    attendi(3s);
    // Mode 8 was picked but its profile could not be assigned, so the record still names the file
    // of mode 5.
    EXPECT_EQ(ProfiliColore::assegnato(), "ASUS_Display_sRGB.icm") << "nothing recorded";
    ASSERT_TRUE(m.piattaforma().gestioneColore->problema());
    EXPECT_EQ(rigaProblemaColore(*m.piattaforma().gestioneColore->problema()),
              "colord non è in esecuzione");

    ASSERT_TRUE(colord().avvia()) << colord().motivo();
    // The mode is picked again after the restart, and this second choice is what brings the Adobe
    // RGB profile in and clears the problem.
    scegli(8);
    attendi(3s);
    EXPECT_EQ(predefinito(), (cartella / "ASUS_Display_AdobeRGB.icm").string());
    EXPECT_EQ(ProfiliColore::assegnato(), "ASUS_Display_AdobeRGB.icm");
    EXPECT_EQ(ProfiliColore::nomeAssegnato(), "PA27JCV \u2013 Adobe RGB (Velarco)");
    EXPECT_EQ(m.piattaforma().gestioneColore->problema(), std::nullopt);
}

}  // namespace
}  // namespace velarco
