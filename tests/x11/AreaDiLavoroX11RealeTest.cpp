// The front application on a real X desktop: Xvfb with openbox, clients of the test program
// finestra-di-prova activated as a task bar does, and windows of this test process itself. The
// desktop entries come from data folders of the test's own.
#include "platform/x11/AreaDiLavoroX11.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "../MondoSimulato.h"
#include "../linux/DatiDesktop.h"
#include "ScrivaniaX11.h"
#include "base/Contesto.h"
#include "base/Lingua.h"
#include "finestre/Finestre.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "perapp/PresetApp.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The applications delivered on the main queue, which runs its work in line on the watcher's
// thread.
class AppArrivate {
  public:
    void aggiungi(const AppInEsecuzione& app) {
        const std::lock_guard blocco(mutex_);
        arrivate_.push_back(app);
        cambiate_.notify_all();
    }
    // Waits, with a generous bound, for an application of process `pid`; gives every one
    // arrived so far, that one last.
    std::vector<AppInEsecuzione> attendi(Pid pid) {
        std::unique_lock blocco(mutex_);
        std::vector<AppInEsecuzione> viste;
        cambiate_.wait_for(blocco, 30s, [&] {
            while (!arrivate_.empty()) {
                viste.push_back(arrivate_.front());
                arrivate_.erase(arrivate_.begin());
                if (viste.back().pid == pid) return true;
            }
            return false;
        });
        return viste;
    }

  private:
    std::mutex mutex_;
    std::condition_variable cambiate_;
    std::vector<AppInEsecuzione> arrivate_;
};

// Two installed applications: "Prova A", found by its window class, and "Prova B", whose
// program is the test client's; a copy of the client under another name belongs to none.
class AreaDiLavoroX11Reale : public ::testing::Test {
  protected:
    void SetUp() override {
        if (scrivania() == nullptr) GTEST_SKIP() << "no Xvfb or openbox (scripts/setup)";
        ASSERT_TRUE(scrivania()->pronta());
        desktop_ = std::make_unique<ConnessioneDiProva>(scrivania()->display());
        ASSERT_TRUE(desktop_->aperta());
        icona_ = dati_.scrivi(dati_.cartella("a") / "icons/hicolor/48x48/apps/prova-a.png", "png");
        fileA_ = dati_.app("a", "org.velarco.ProvaA.desktop", "Prova A",
                           "Name[it]=Prova A italiana\nIcon=prova-a\nStartupWMClass=ProvaA\n"
                           "Exec=/bin/true\n");
        fileB_ = dati_.app("b", "org.velarco.ProvaB.desktop", "Prova B",
                           std::string("Exec=") + FINESTRA_DI_PROVA + " %u\n");
        fs::create_directories(dati_.bin());
        ignota_ = dati_.bin() / "ignota";
        fs::copy_file(FINESTRA_DI_PROVA, ignota_);
        ignota_ = fs::canonical(ignota_);
    }

    // The X11 workspace over the Linux one, with the test's data folders and no system bus.
    std::unique_ptr<AreaDiLavoro> area() {
        auto suLinux = std::make_unique<AreaDiLavoroLinux>(
            std::move(creaPiattaformaNulla()->areaDiLavoro), "/",
            dati_.ambiente({{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nessun-bus"}}), processi_);
        return AreaDiLavoroX11::avvolgi(std::move(suLinux), scrivania()->display());
    }
    std::unique_ptr<ClienteDiProva> cliente(const std::string& classe, int quante = 1,
                                            std::optional<fs::path> programma = {}) {
        return std::make_unique<ClienteDiProva>(programma.value_or(FINESTRA_DI_PROVA).string(),
                                                scrivania()->display(), *desktop_, classe, classe,
                                                quante);
    }
    // Activates the window and gives the application then delivered for process `pid`.
    std::optional<AppInEsecuzione> attivaEAttendi(Window finestra, Pid pid) {
        desktop_->attiva(finestra);
        std::vector<AppInEsecuzione> viste = arrivi_.attendi(pid);
        if (viste.empty() || viste.back().pid != pid) return std::nullopt;
        return viste.back();
    }

    DatiDesktop dati_;
    fs::path icona_, fileA_, fileB_, ignota_;
    ProcessiLinux processi_;
    std::unique_ptr<ConnessioneDiProva> desktop_;
    AppArrivate arrivi_;
};

class FrontApplication : public AreaDiLavoroX11Reale {
  protected:
    FrontApplication() {
        coda_.impostaInLinea(true);
        Contesto::installa(&impostazioni_, &coda_);
        Lingua::impostaScelta(Lingua::italiano);
    }
    ~FrontApplication() override {
        iscrizione_ = {};
        area_.reset();
        Contesto::installa(nullptr, nullptr);
    }
    void SetUp() override {
        AreaDiLavoroX11Reale::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        area_ = area();
        iscrizione_ =
            area_->suAppAttivata([this](const AppInEsecuzione& app) { arrivi_.aggiungi(app); });
    }

    OrologioVirtuale orologio_;
    CodaManuale coda_{orologio_};
    ImpostazioniMemoria impostazioni_;
    std::unique_ptr<AreaDiLavoro> area_;
    Iscrizione iscrizione_;
};

TEST_F(FrontApplication, AnActivatedClientComesWithItsDesktopEntry) {
    auto a = cliente("ProvaA");
    auto b = cliente("provab");
    auto ignota = cliente("Ignota", 1, ignota_);
    struct Caso {
        const ClienteDiProva& cliente;
        std::string nome;
        std::optional<std::string> bundle;
        std::optional<std::string> percorso;
    };
    const std::vector<Caso> casi = {
        // By the entry's StartupWMClass, in the interface language.
        {*a, "Prova A italiana", "org.velarco.ProvaA", fileA_.string()},
        // By the program the entry starts.
        {*b, "Prova B", "org.velarco.ProvaB", fileB_.string()},
        // By nothing: the window's class names it.
        {*ignota, "Ignota", std::nullopt, ignota_.string()},
    };
    for (const Caso& caso : casi) {
        const std::optional<AppInEsecuzione> app =
            attivaEAttendi(caso.cliente.finestra(), caso.cliente.pid());
        ASSERT_TRUE(app) << caso.nome;
        EXPECT_EQ(*app, (AppInEsecuzione{caso.cliente.pid(), caso.nome, caso.bundle, caso.percorso,
                                         PoliticaAttivazione::normale}));
        EXPECT_EQ(area_->inPrimoPiano(), app);
    }
    // The same entries give the application chooser its icon.
    EXPECT_EQ(VociDesktop(dati_.ambiente()).perId("org.velarco.ProvaA")->icona, icona_);
}

// The front application is known only through a window manager: on a bare server it says why.
TEST_F(FrontApplication, WithoutAWindowManagerTheFrontApplicationSaysWhy) {
    EXPECT_EQ(area_->motivoPrimoPiano(), std::nullopt);
    ServerXReale nudo({"/usr/bin/Xvfb", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    ASSERT_FALSE(nudo.display().empty());
    auto suLinux = std::make_unique<AreaDiLavoroLinux>(
        std::move(creaPiattaformaNulla()->areaDiLavoro), "/",
        dati_.ambiente({{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nessun-bus"}}), processi_);
    const std::unique_ptr<AreaDiLavoro> senzaGestore =
        AreaDiLavoroX11::avvolgi(std::move(suLinux), nudo.display());
    EXPECT_EQ(senzaGestore->motivoPrimoPiano(), MotivoDesktopAssente::senzaWindowManager);
}

TEST_F(FrontApplication, AnotherWindowOfTheSameApplicationIsNoNewNoticeAndOurOwnAreOurs) {
    auto a = cliente("ProvaA", 2);
    auto b = cliente("provab");
    ASSERT_TRUE(attivaEAttendi(b->finestra(), b->pid()));
    ASSERT_TRUE(attivaEAttendi(a->finestra(0), a->pid()));
    ASSERT_TRUE(desktop_->attivaEAttendi(a->finestra(1)));
    // Once B's notice has come, every earlier one has: A's second window gave none.
    desktop_->attiva(b->finestra());
    const std::vector<AppInEsecuzione> viste = arrivi_.attendi(b->pid());
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(viste[0].bundle, "org.velarco.ProvaB");

    // A window of this process is this application, which the per-app code leaves alone.
    const std::optional<AppInEsecuzione> nostra =
        attivaEAttendi(desktop_->finestraPropria("ProvaA"), ::getpid());
    ASSERT_TRUE(nostra);
    EXPECT_EQ(nostra->bundle, area_->questaApp().bundle);
}

TEST_F(FrontApplication, ActivatingAProcessRaisesItsTopmostWindowAndWindowedProcessesAreRegular) {
    auto a = cliente("ProvaA", 2);
    auto b = cliente("provab");
    // A's first window above its second, B above both.
    ASSERT_TRUE(desktop_->attivaEAttendi(a->finestra(0)));
    ASSERT_TRUE(attivaEAttendi(b->finestra(), b->pid()));

    ASSERT_TRUE(area_->attiva(a->pid()));
    EXPECT_TRUE(desktop_->attendi([&] { return desktop_->attiva() == a->finestra(0); }));
    ASSERT_FALSE(arrivi_.attendi(a->pid()).empty());
    EXPECT_FALSE(area_->attiva(0));
    EXPECT_FALSE(area_->attiva(0x7ffffff0));

    std::map<Pid, AppInEsecuzione> processi;
    for (const AppInEsecuzione& app : area_->inEsecuzione()) processi.emplace(app.pid, app);
    ASSERT_TRUE(processi.contains(a->pid()) && processi.contains(b->pid()));
    EXPECT_EQ(processi[a->pid()].politica, PoliticaAttivazione::normale);
    EXPECT_EQ(processi[b->pid()].politica, PoliticaAttivazione::normale);
    EXPECT_EQ(processi[b->pid()].bundle, "org.velarco.ProvaB");
    EXPECT_EQ(processi[::getpid()].politica, PoliticaAttivazione::accessoria);
}

// The per-app rule of "Prova A" on the simulated monitor, driven by the real desktop.
class PresetAppSulDesktop : public AreaDiLavoroX11Reale {};

TEST_F(PresetAppSulDesktop, TheRuleOfTheEntryFollowsTheFrontApplicationAndOurWindowsChangeNothing) {
    Lingua::impostaScelta(Lingua::italiano);
    MondoSimulato mondo;
    mondo.code().principale().impostaInLinea(true);
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.vcp[0xE3].corrente = 0x0AFF;  // DCI-P3
    mondo.collegaMonitor(modello);
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    Immagine::shared().aggiornaTutti();
    mondo.pompa();
    const auto modiScritti = [&] {
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 5s);
        std::vector<int> valori;
        for (const auto& s : mondo.scrittureDi(0xE3)) valori.push_back(s.valore);
        return valori;
    };

    AreaDiLavoro& desktop = *(mondo.mondo().piattaforma().areaDiLavoro = area());
    PresetApp::shared().impostaRegole({{"org.velarco.ProvaA", "Prova A", fileA_.string(), 8}});
    PresetApp::shared().avvia();
    // Registered after the rules: when it hears of an application, they have.
    Iscrizione ascolto =
        desktop.suAppAttivata([this](const AppInEsecuzione& app) { arrivi_.aggiungi(app); });
    auto a = cliente("ProvaA");
    auto b = cliente("provab");

    ASSERT_TRUE(attivaEAttendi(a->finestra(), a->pid()));
    EXPECT_EQ(modiScritti(), std::vector<int>{0x08FF});

    ASSERT_TRUE(attivaEAttendi(desktop_->finestraPropria("velarco"), ::getpid()));
    EXPECT_EQ(modiScritti(), std::vector<int>{0x08FF});
    ASSERT_TRUE(Finestre::appPrecedente());
    EXPECT_EQ(Finestre::appPrecedente()->pid, a->pid());

    // An application without a rule restores the mode.
    ASSERT_TRUE(attivaEAttendi(b->finestra(), b->pid()));
    EXPECT_EQ(modiScritti(), (std::vector<int>{0x08FF, 0x0AFF}));
    EXPECT_EQ(PresetApp::shared().regolaAttiva(), std::nullopt);
    // The clients' windows close before the world goes: no more notices from here.
    ascolto = {};
    mondo.mondo().piattaforma().areaDiLavoro = std::move(creaPiattaformaNulla()->areaDiLavoro);
}

}  // namespace
}  // namespace velarco
