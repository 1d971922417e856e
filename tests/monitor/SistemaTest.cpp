/*
 * Runs the code that reads the companion application's data, shows system information, resets the
 * monitor and rotates its screen against a simulated computer and monitor. Tests build a
 * MondoSimulato first, since the shared objects work on that world, and those that need an
 * identified monitor then call MonitorASUS::aggiorna. Work that the reset queues runs when
 * pompaTutto is called, so a test pumps before it judges what reached the bus. A transfer count of
 * zero is the proof that the monitor was left alone.
 */
#include "monitor/Sistema.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "monitor/DDC.h"
#include "monitor/DisplayWidgetCenter.h"
#include "monitor/Immagine.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

// Relative to the simulated home folder. It has to name the same place as
// DisplayWidgetCenter::fileDati, or the cases that expect data would find none.
const char* const fileDisplayWidget =
    "Library/ASUS/DisplayWidgetCenter/UserConfig/CapabilityData.json";

TEST(DisplayWidgetCenter, RunningIsAnApplicationOfThatName) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    EXPECT_FALSE(Monitor::displayWidgetRunning());
    // The name has to match as a whole: one that merely starts with the application's name does
    // not count as running.
    ComputerSimulato::AppSimulata quasi;
    quasi.info.nome = "DisplayWidget Center Helper";
    w.computer->avviaApp(quasi);
    EXPECT_FALSE(Monitor::displayWidgetRunning());
    ComputerSimulato::AppSimulata app;
    app.info.nome = "DisplayWidget Center";
    const Pid pid = w.computer->avviaApp(app);
    EXPECT_TRUE(Monitor::displayWidgetRunning());
    w.computer->terminaApp(pid);
    EXPECT_FALSE(Monitor::displayWidgetRunning());
}

// The platform flag wins over the list of running applications: with it off, even an application
// of exactly that name neither counts as running nor keeps the bus from being free.
TEST(DisplayWidgetCenter, NeverRunningOnASystemItDoesNotBelongTo) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    w.mondo().piattaforma().haDisplayWidgetCenter = false;
    ComputerSimulato::AppSimulata app;
    app.info.nome = "DisplayWidget Center";
    w.computer->avviaApp(app);
    EXPECT_FALSE(Monitor::displayWidgetRunning());
    EXPECT_TRUE(DDC::busLibero());
}

TEST(DisplayWidgetCenter, DataFileOfAnyShape) {
    struct Caso {
        const char* contenuto;
        std::optional<DisplayWidgetCenter::Dati> attesi;
    };
    // A record that is found but has no usable field. That differs from nullopt, which stands for
    // no usable record at all: a field of the wrong type is dropped on its own and the record
    // still counts.
    const DisplayWidgetCenter::Dati vuoti;
    // The last case holds two records for the same model: the first one wins, so the firmware is
    // "MCM104" and not "other".
    const std::vector<Caso> casi{
        {"", std::nullopt},
        {"not json {", std::nullopt},
        {R"({"ModelName": "PA27JCV"})", std::nullopt},
        {R"("PA27JCV")", std::nullopt},
        {R"([{"ModelName": "PA27JCV"}, 3])", std::nullopt},  // not all objects
        {R"([{"ModelName": "PA27JC"}])", std::nullopt},
        {R"([{"ModelName": ["PA27JCV"]}])", std::nullopt},
        // A number beyond a double's range makes the whole file unreadable to the parser.
        {R"([{"ModelName": "PA27JCV", "FWVersion": "MCM104", "SeriesNumber": 1e400}])",
         std::nullopt},
        {R"([{"ModelName": "PA27JCV"}])", vuoti},
        {R"([{"ModelName": "PA27JCV", "FWVersion": 104, "SeriesNumber": null,
              "CapabilityString": {"vcp": 1}}])",
         vuoti},
        {R"([{"ModelName": "PA27JCV", "FWVersion": "MCM104", "SeriesNumber": "R9LMQS"},
             {"ModelName": "PA27JCV", "FWVersion": "other"}])",
         DisplayWidgetCenter::Dati{std::nullopt, "MCM104", "R9LMQS"}},
    };
    for (const Caso& caso : casi) {
        // A new world for each case, so that the file written for one is not there for the next.
        MondoSimulato w{ModelloMonitor::pa27jcv()};
        w.scriviInHome(fileDisplayWidget, caso.contenuto);
        const auto dati = DisplayWidgetCenter::dati("PA27JCV");
        // Presence is compared first because the lines below dereference both optionals; when both
        // are empty there is nothing more to compare.
        ASSERT_EQ(dati.has_value(), caso.attesi.has_value()) << caso.contenuto;
        if (!dati) continue;
        EXPECT_EQ(dati->capabilityString, caso.attesi->capabilityString) << caso.contenuto;
        EXPECT_EQ(dati->fwVersion, caso.attesi->fwVersion) << caso.contenuto;
        EXPECT_EQ(dati->seriesNumber, caso.attesi->seriesNumber) << caso.contenuto;
    }
}

TEST(DisplayWidgetCenter, NoFileOrAFolderInItsPlace) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    EXPECT_EQ(DisplayWidgetCenter::dati("PA27JCV"), std::nullopt);
    // A directory now stands at the file's own path, so the path exists but cannot be read as a
    // file; the result is the same as for a missing file.
    std::filesystem::create_directories(DisplayWidgetCenter::fileDati());
    EXPECT_EQ(DisplayWidgetCenter::dati("PA27JCV"), std::nullopt);
    EXPECT_EQ(DisplayWidgetCenter::cartellaRisorse(),
              w.computer->sistema("/Applications/DisplayWidget Center.app/Contents/Resources"));
}

TEST(Sistema, InfoComesFromTheDataFileForTheConnectedModel) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    MonitorASUS::shared().aggiorna();
    // The simulated display's EDID gives serial 1.
    EXPECT_EQ(Sistema::info().firmware, "—");
    // With no data file the firmware falls back to a dash, while the serial falls back to the one
    // the display reports.
    EXPECT_EQ(Sistema::info().seriale, "1");
    w.scriviInHome(fileDisplayWidget,
                   R"([{"ModelName": "PA27JCV", "FWVersion": "MCM104", "SeriesNumber": 7}])");
    // The new file shows up without another aggiorna. Its two fields are judged apart: the
    // firmware is text and is taken, the serial is the number 7 and is passed over for the
    // display's 1.
    EXPECT_EQ(Sistema::info().firmware, "MCM104");
    EXPECT_EQ(Sistema::info().seriale, "1") << "a serial that is no text is none";
    w.scriviInHome(fileDisplayWidget,
                   R"([{"ModelName": "PA27JCV", "SeriesNumber": "M3LMQS000123"}])");
    EXPECT_EQ(Sistema::info().seriale, "M3LMQS000123");
    EXPECT_EQ(Sistema::info().connettore, std::nullopt) << "the Mac names no ports";
    EXPECT_EQ(w.trasferimenti(), 0u);
}

TEST(Sistema, WithoutAMonitorNoSerial) {
    MondoSimulato w;
    MonitorASUS::shared().aggiorna();
    EXPECT_EQ(Sistema::info().seriale, "—");
}

TEST(Sistema, LanguagesInTheirOwnNames) {
    ASSERT_EQ(Sistema::lingue().size(), 20u);
    EXPECT_EQ(Sistema::lingue().front(), (Opzione{"Italiano", 5}));
    // The numbers do not follow the position in the list: the ninth entry carries 18 and the last
    // of the twenty carries 13. Reordering the list must therefore keep each name with its number.
    EXPECT_EQ(Sistema::lingue()[8], (Opzione{"Čeština", 18}));
    EXPECT_EQ(Sistema::lingue().back(), (Opzione{"简体中文", 13}));
}

class Ripristino : public ::testing::Test {
  protected:
    // Sets the single answer the next alert gets: an index into its buttons, 0 for "Ripristina"
    // and 1 for "Annulla", or nullopt for an alert closed without a choice. Call it before
    // ripristinaFabbrica, which asks at once.
    void rispondi(std::optional<std::size_t> pulsante) {
        w.computer->modifica([&](ComputerSimulato::Stato& s) { s.risposteAvvisi = {pulsante}; });
    }
    MondoSimulato w{ModelloMonitor::pa27jcv()};
};

TEST_F(Ripristino, AsksFirstInTheCriticalStyle) {
    rispondi(1);  // "Annulla"
    Sistema::ripristinaFabbrica();
    const auto avvisi = w.computer->leggi([](const auto& s) { return s.avvisi; });
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi[0].messaggio, "Ripristinare le impostazioni di fabbrica del monitor?");
    EXPECT_NE(avvisi[0].dettaglio.find("ProArt Calibration"), std::string::npos);
    EXPECT_EQ(avvisi[0].pulsanti, (std::vector<std::string>{"Ripristina", "Annulla"}));
    EXPECT_EQ(avvisi[0].stile, StileAvviso::critico);
    // Pumped before counting, because a reset queued by mistake would reach the bus only now.
    w.code().pompaTutto();
    EXPECT_EQ(w.trasferimenti(), 0u);

    rispondi(std::nullopt);  // dismissed
    Sistema::ripristinaFabbrica();
    w.code().pompaTutto();
    EXPECT_EQ(w.trasferimenti(), 0u);
}

TEST_F(Ripristino, ResetsWithoutVerifyingThenRereadsEveryControl) {
    // Brightness is moved away from its initial 50, so that finding 50 in the cache at the end
    // shows both that the monitor was reset and that the control was read again.
    Immagine::shared().imposta(Ctrl::luminosita, 10);
    w.code().pompaTutto();
    ASSERT_EQ(w.monitor->valore(0x10), 10);

    rispondi(0);
    Sistema::ripristinaFabbrica();
    // Taken before the queue runs: the reset frame must go out at this very instant, and the work
    // that follows it must take the clock at least 5 s further.
    const Durata prima = w.adesso();
    w.code().pompaTutto();
    const auto reset = w.scrittureDi(0x04);
    // Exactly one frame: the reset is not sent again for want of a value read back.
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].valore, 1);
    EXPECT_EQ(reset[0].quando, prima);
    EXPECT_GE(w.adesso(), prima + 5s);
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita), (ValoreVCP{50, 100}));
    EXPECT_EQ(Immagine::shared().valore(Ctrl::modo)->cur, 0x01FF);
}

// The user confirms, but the display is already unplugged: no transfer is made and the cache stays
// empty.
TEST_F(Ripristino, WithoutAMonitorTheResetIsDroppedQuietly) {
    w.computer->scollegaDisplay(w.display);
    rispondi(0);
    Sistema::ripristinaFabbrica();
    w.code().pompaTutto();
    EXPECT_EQ(w.trasferimenti(), 0u);
    EXPECT_TRUE(Immagine::shared().valori().empty());
}

TEST(Monitor, RotationThroughTheDisplayTool) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    EXPECT_EQ(Monitor::currentRotation(), std::nullopt);
    Monitor::rotate(90);  // no monitor known yet: nothing runs
    EXPECT_TRUE(w.computer->argomentiDi(std::string(ComputerSimulato::percorsoRotazione)).empty());

    MonitorASUS::shared().aggiorna();
    EXPECT_EQ(Monitor::displayID(), w.display);
    EXPECT_EQ(Monitor::currentRotation(), 0);
    Monitor::rotate(90);
    const auto uuid = ComputerSimulato::asus("PA27JCV").info.uuid;
    ASSERT_TRUE(uuid);
    // One run of the tool with one argument: the identifier and the angle travel in the same
    // string, separated by a space.
    EXPECT_EQ(w.computer->argomentiDi(std::string(ComputerSimulato::percorsoRotazione)),
              (std::vector<std::vector<std::string>>{{"id:" + *uuid + " degree:90"}}));
    EXPECT_EQ(Monitor::currentRotation(), 90);

    w.computer->modifica([](ComputerSimulato::Stato& s) { s.programmi.clear(); });
    Monitor::rotate(180);  // the tool is missing: ignored
    EXPECT_EQ(Monitor::currentRotation(), 90);
}

TEST(Monitor, TheDisplayToolPathIsASetting) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    MonitorASUS::shared().aggiorna();
    const std::string altrove = "/usr/local/bin/displayplacer";
    // The tool stays registered at its usual path too, so a run recorded under the other path can
    // only come from the setting.
    w.computer->modifica([&](ComputerSimulato::Stato& s) {
        s.programmi[altrove] = s.programmi.at(std::string(ComputerSimulato::percorsoRotazione));
    });
    w.impostazioni().imposta("displayplacer", altrove);
    Monitor::rotate(270);
    EXPECT_EQ(w.computer->argomentiDi(altrove).size(), 1u);
    EXPECT_EQ(Monitor::currentRotation(), 270);
}

}  // namespace
}  // namespace velarco
