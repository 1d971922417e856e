#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "../base/CartellaTemporanea.h"
#include "Figlio.h"
#include "ServerXReale.h"
#include "base/File.h"
#include "platform/x11/ChiamateXRandRXlib.h"
#include "platform/x11/DisplayXRandR.h"
#include "platform/x11/SchermiXRandR.h"

namespace velarco {
namespace {

TEST(XRandRReale, XvfbListsOneDrivenOutputAndItsScreenAndRefusesATurn) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup)";
    ServerXReale server({"/usr/bin/Xvfb", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    ASSERT_FALSE(server.display().empty());
    auto connessione = std::make_shared<ConnessioneXRandR>();
    connessione->chiamate = ChiamateXRandRXlib::apri(server.display());
    ASSERT_TRUE(connessione->chiamate);

    DisplayXRandR display(connessione);
    const std::vector<IdDisplay> online = display.online();
    ASSERT_EQ(online.size(), 1u);
    const InfoDisplay info = display.info(online[0]).value();
    EXPECT_TRUE(info.attivo);
    EXPECT_TRUE(info.principale);
    EXPECT_EQ(info.limiti, (Rettangolo{0, 0, 1280, 1024}));
    EXPECT_EQ(info.rotazione, 0);
    ASSERT_TRUE(info.uuid);
    EXPECT_EQ(display.principale(), online[0]);

    SchermiXRandR schermi(connessione);
    const std::vector<SchermoDesktop> elenco = schermi.elenco();
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0].cornice, (Rettangolo{0, 0, 1280, 1024}));
    EXPECT_EQ(elenco[0].numero, online[0]);

    // Where it already is: the grab is taken and released, nothing else asked.
    auto configurazione = display.configura();
    ASSERT_TRUE(configurazione->origine(online[0], 0, 0));
    EXPECT_TRUE(configurazione->completa(DurataConfigurazione::sessione));

    // Xvfb's CRTC turns only to 0 degrees: the tool says so with its code.
    const Figlio ruota = Figlio::esegui({VELARCO_RUOTA, "id:" + *info.uuid + " degree:90"},
                                        {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY="});
    EXPECT_EQ(ruota.stato, 4) << ruota.errori;
    const Figlio dritto = Figlio::esegui({VELARCO_RUOTA, "id:" + *info.uuid + " degree:0"},
                                         {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY="});
    EXPECT_EQ(dritto.stato, 0) << dritto.errori;
    EXPECT_EQ(display.info(online[0])->rotazione, 0);
}

// Xorg with the dummy driver, run as an unprivileged user (the tests' own, nobody for root): a
// configuration of its own (no input devices, no VT switch) in a temporary folder, and a
// configuration folder of its own in place of the administrator's /etc/X11/xorg.conf.d (Xorg
// skips a folder without a .conf file, so it holds an empty one; the packages' snippets in
// /usr/share are read whatever the options say, and with no input devices added they change
// nothing here). The driver makes 16 outputs, DUMMY0...DUMMY15, of which only DUMMY0 is
// connected unless an output's monitor section ("Monitor-DUMMYn") enables it: three here,
// 1280 × 1024 each, side by side. Its CRTCs turn only to 0 degrees.
class XorgDummy : public ::testing::Test {
  protected:
    static constexpr const char* xorg = "/usr/lib/xorg/Xorg";

    void SetUp() override {
        if (!std::filesystem::exists(xorg)) {
            GTEST_SKIP() << "no " << xorg
                         << " (scripts/setup installs xserver-xorg-core and "
                            "xserver-xorg-video-dummy)";
        }
        std::filesystem::create_directories(cartella.percorso() / "xorg.conf.d");
        ASSERT_TRUE(scriviAtomico(cartella.percorso() / "xorg.conf.d" / "vuoto.conf", "\n"));
        ASSERT_TRUE(scriviAtomico(cartella.percorso() / "xorg.conf", configurazione));
        std::vector<std::string> comando;
        // Started by root, Xorg takes a virtual console and switches to it: the server runs as
        // nobody instead, which needs none, in a folder it may write its log in.
        if (::geteuid() == 0) {
            comando = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
            std::filesystem::permissions(cartella.percorso(), std::filesystem::perms::all);
        }
        comando.insert(
            comando.end(),
            {xorg, "-config", (cartella.percorso() / "xorg.conf").string(), "-configdir",
             (cartella.percorso() / "xorg.conf.d").string(), "-noreset", "-nolisten", "tcp",
             "-novtswitch", "-logfile", (cartella.percorso() / "Xorg.log").string()});
        server = std::make_unique<ServerXReale>(std::move(comando));
        ASSERT_FALSE(server->display().empty())
            << leggiFile(cartella.percorso() / "Xorg.log").value_or("(no log)");
        connessione->chiamate = ChiamateXRandRXlib::apri(server->display());
        ASSERT_TRUE(connessione->chiamate);
        uscite = display.online();
        ASSERT_EQ(uscite.size(), 3u);
    }

    Rettangolo limiti(IdDisplay id) { return display.info(id).value().limiti; }

    static constexpr const char* configurazione = R"(Section "ServerFlags"
    Option "DontVTSwitch" "true"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "scheda"
    Driver "dummy"
    VideoRam 256000
    Option "Monitor-DUMMY0" "primo"
    Option "Monitor-DUMMY1" "secondo"
    Option "Monitor-DUMMY2" "terzo"
EndSection
Section "Monitor"
    Identifier "primo"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Option "Enable" "true"
EndSection
Section "Monitor"
    Identifier "secondo"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Option "Enable" "true"
    Option "RightOf" "primo"
EndSection
Section "Monitor"
    Identifier "terzo"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Option "Enable" "true"
    Option "RightOf" "secondo"
EndSection
Section "Screen"
    Identifier "schermo"
    Device "scheda"
    Monitor "primo"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1280x1024"
        Virtual 8192 4096
    EndSubSection
EndSection
)";

    CartellaTemporanea cartella;
    std::unique_ptr<ServerXReale> server;
    std::shared_ptr<ConnessioneXRandR> connessione = std::make_shared<ConnessioneXRandR>();
    DisplayXRandR display{connessione};
    std::vector<IdDisplay> uscite;  // DUMMY0, DUMMY1, DUMMY2
};

TEST_F(XorgDummy, ListsTheOutputsSideBySideWithTheirScreensAndRefusesATurn) {
    for (std::size_t i = 0; i < uscite.size(); ++i) {
        const InfoDisplay info = display.info(uscite[i]).value();
        EXPECT_EQ(info.limiti, (Rettangolo{1280.0 * static_cast<double>(i), 0, 1280, 1024})) << i;
        EXPECT_TRUE(info.attivo) << i;
        EXPECT_EQ(info.duplica, std::nullopt) << i;
        EXPECT_EQ(info.rotazione, 0) << i;
        EXPECT_TRUE(info.uuid) << i;
    }
    EXPECT_EQ(display.attivi(), uscite);
    ASSERT_TRUE(display.principale());
    EXPECT_EQ(display.info(*display.principale())->limiti.x, 0) << "the main display is at 0, 0";

    SchermiXRandR schermi(connessione);
    const std::vector<SchermoDesktop> elenco = schermi.elenco();
    ASSERT_EQ(elenco.size(), 3u);
    std::set<std::string> nomi;
    for (const SchermoDesktop& schermo : elenco) {
        nomi.insert(schermo.nome);
        ASSERT_TRUE(schermo.numero);
        EXPECT_EQ(schermo.cornice, limiti(*schermo.numero)) << schermo.nome << ": one height";
    }
    EXPECT_EQ(nomi, (std::set<std::string>{"DUMMY0", "DUMMY1", "DUMMY2"}));
    EXPECT_EQ(elenco[0].numero, display.principale()) << "the primary first";

    const std::string uuid = *display.info(uscite[1])->uuid;
    const Figlio ruota = Figlio::esegui({VELARCO_RUOTA, "id:" + uuid + " degree:90"},
                                        {"DISPLAY=" + server->display(), "WAYLAND_DISPLAY="});
    EXPECT_EQ(ruota.stato, 4) << ruota.errori;
    EXPECT_EQ(display.info(uscite[1])->rotazione, 0);
    EXPECT_EQ(limiti(uscite[1]), (Rettangolo{1280, 0, 1280, 1024}));
}

TEST_F(XorgDummy, TheDisplayMovedToTheOriginBecomesTheMainOne) {
    // The middle display at the origin, the first left of it, the third below it.
    auto configurazione = display.configura();
    ASSERT_TRUE(configurazione);
    ASSERT_TRUE(configurazione->origine(uscite[1], 0, 0));
    ASSERT_TRUE(configurazione->origine(uscite[0], -1280, 0));
    ASSERT_TRUE(configurazione->origine(uscite[2], 0, 1024));
    ASSERT_TRUE(configurazione->completa(DurataConfigurazione::permanente));

    EXPECT_EQ(display.principale(), uscite[1]);
    EXPECT_TRUE(display.info(uscite[1])->principale);
    EXPECT_FALSE(display.info(uscite[0])->principale);
    EXPECT_EQ(connessione->chiamate->primaria(), uscite[1]) << "the server's primary output";
    EXPECT_EQ(limiti(uscite[0]), (Rettangolo{-1280, 0, 1280, 1024}));
    EXPECT_EQ(limiti(uscite[1]), (Rettangolo{0, 0, 1280, 1024}));
    EXPECT_EQ(limiti(uscite[2]), (Rettangolo{0, 1024, 1280, 1024}));
    const DimensioneSchermoX schermo = connessione->chiamate->dimensioneSchermo();
    EXPECT_EQ(schermo.larghezza, 2560) << "the screen fits the displays and no more";
    EXPECT_EQ(schermo.altezza, 2048);

    // And back: the first at the origin again.
    configurazione = display.configura();
    ASSERT_TRUE(configurazione->origine(uscite[0], 0, 0));
    ASSERT_TRUE(configurazione->origine(uscite[1], 1280, 0));
    ASSERT_TRUE(configurazione->origine(uscite[2], 2560, 0));
    ASSERT_TRUE(configurazione->completa(DurataConfigurazione::sessione));
    EXPECT_EQ(display.principale(), uscite[0]);
    EXPECT_EQ(limiti(uscite[2]), (Rettangolo{2560, 0, 1280, 1024}));
}

TEST_F(XorgDummy, MirroringAndBackRestoresTheDisplay) {
    auto configurazione = display.configura();
    ASSERT_TRUE(configurazione->duplica(uscite[2], uscite[0]));
    ASSERT_TRUE(configurazione->completa(DurataConfigurazione::sessione));
    EXPECT_EQ(display.info(uscite[2])->duplica, uscite[0]);
    EXPECT_EQ(limiti(uscite[2]), limiti(uscite[0]));
    EXPECT_EQ(display.info(uscite[0])->duplica, std::nullopt) << "the source stays its own";
    EXPECT_EQ(display.online().size(), 3u) << "a mirroring display is still online";

    configurazione = display.configura();
    ASSERT_TRUE(configurazione->duplica(uscite[2], std::nullopt));
    ASSERT_TRUE(configurazione->origine(uscite[2], 2560, 0));
    ASSERT_TRUE(configurazione->completa(DurataConfigurazione::sessione));
    EXPECT_EQ(display.info(uscite[2])->duplica, std::nullopt);
    EXPECT_EQ(limiti(uscite[2]), (Rettangolo{2560, 0, 1280, 1024}));
    EXPECT_EQ(limiti(uscite[0]), (Rettangolo{0, 0, 1280, 1024}));
    EXPECT_EQ(display.principale(), uscite[0]);
}

}  // namespace
}  // namespace velarco
