#include "ui/DialoghiQt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../base/CartellaTemporanea.h"
#include "base/CodeManuali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "monitor/Sistema.h"
#include "perapp/PresetApp.h"
#include "ui/Avvio.h"
#include "ui/SceltaApplicazioniQt.h"

namespace velarco {
namespace {

// The box's buttons as it lists them, by role: the accepting one, then the others as added,
// which is the alert's order whatever order the desktop's layout shows them in.
std::vector<QAbstractButton*> pulsantiDi(const QMessageBox& box) {
    const QList<QAbstractButton*> pulsanti = box.buttons();
    return {pulsanti.begin(), pulsanti.end()};
}

// The modal box on screen, answered by `risposta` once the event loop runs: the user's part.
void rispondi(std::function<void(QMessageBox&)> risposta) {
    QTimer::singleShot(0, qApp, [risposta = std::move(risposta)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        risposta(*box);
    });
}

void premiEscape(QMessageBox& box) {
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &premuto);
}

// The app's platform on a machine with nothing attached (an empty root), in a world whose
// queues run only when pumped.
class DialoghiQtTest : public ::testing::Test {
  protected:
    DialoghiQtTest() {
        auto orologio = std::make_unique<OrologioVirtuale>();
        auto tenute = std::make_unique<CodeManuali>(*orologio);
        code = tenute.get();
        const std::string vuota = radice.percorso().string();
        // The installed applications are the test's own, in its folder.
        mondo = std::make_unique<Mondo>(
            piattaformaDellaMacchina([vuota](std::string_view nome) -> std::optional<std::string> {
                if (nome == "VELARCO_RADICE") return vuota;
                if (nome == "XDG_DATA_HOME") return vuota + "/dati";
                if (nome == "XDG_DATA_DIRS") return vuota + "/nessuna";
                return std::nullopt;
            }),
            std::move(orologio), std::move(tenute), std::make_unique<ImpostazioniMemoria>());
        Mondo::installa(mondo.get());
        Lingua::impostaScelta(Lingua::italiano);
    }
    ~DialoghiQtTest() override { Mondo::installa(nullptr); }

    CartellaTemporanea radice;
    CodeManuali* code = nullptr;
    std::unique_ptr<Mondo> mondo;
};

TEST_F(DialoghiQtTest, TheMachinesPlatformAsksWithMessageBoxes) {
    EXPECT_NE(dynamic_cast<DialoghiQt*>(mondo->piattaforma().dialoghi.get()), nullptr);
}

// Only the first button resets; the other, Escape and closing the box leave the monitor alone.
TEST_F(DialoghiQtTest, TheFactoryResetRunsOnlyWhenConfirmed) {
    const struct {
        const char* caso;
        std::function<void(QMessageBox&)> risposta;
        std::size_t lavoriInSfondo;
    } casi[] = {
        {"Ripristina", [](QMessageBox& box) { pulsantiDi(box).front()->click(); }, 1},
        {"Annulla", [](QMessageBox& box) { pulsantiDi(box).back()->click(); }, 0},
        {"Escape", premiEscape, 0},
        {"closed", [](QMessageBox& box) { box.close(); }, 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        rispondi(caso.risposta);
        Sistema::ripristinaFabbrica();
        EXPECT_EQ(code->sfondo().inAttesa(), caso.lavoriInSfondo);
        code->pompaTutto();
    }
}

// "Aggiungi app…" on Linux: the chooser lists the desktop entries, and the rule added is keyed
// by the chosen entry's identity, with its name.
TEST_F(DialoghiQtTest, AddingAnAppChoosesAmongTheDesktopEntries) {
    const std::filesystem::path cartella = radice.percorso() / "dati/applications";
    std::filesystem::create_directories(cartella);
    std::ofstream(cartella / "org.example.Editor.desktop")
        << "[Desktop Entry]\nType=Application\nName=Editor di prova\nExec=/bin/true\n";
    std::ofstream(cartella / "org.example.Nascosta.desktop")
        << "[Desktop Entry]\nType=Application\nName=Nascosta\nNoDisplay=true\n";
    QTimer::singleShot(0, qApp, [] {
        auto* dialogo = dynamic_cast<SceltaApplicazioniQt*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->elenco().count(), 1);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialogo->ricerca(), &invio);
    });
    PresetApp::shared().aggiungi();
    ASSERT_EQ(PresetApp::shared().regole().size(), 1u);
    const PresetApp::Regola& regola = PresetApp::shared().regole().front();
    EXPECT_EQ(regola.bundle, "org.example.Editor");
    EXPECT_EQ(regola.nome, "Editor di prova");
    EXPECT_EQ(regola.percorso, (cartella / "org.example.Editor.desktop").string());
}

TEST_F(DialoghiQtTest, TheResetsBoxInEachLanguage) {
    const struct {
        Lingua lingua;
        const char* messaggio;
        const char* inizioDettaglio;
        std::vector<QString> pulsanti;
    } casi[] = {
        {Lingua::italiano,
         "Ripristinare le impostazioni di fabbrica del monitor?",
         "Tutte le regolazioni del monitor",
         {"Ripristina", "Annulla"}},
        {Lingua::english,
         "Reset the monitor to factory settings?",
         "All monitor adjustments",
         {"Reset", "Cancel"}},
    };
    for (const auto& caso : casi) {
        Lingua::impostaScelta(caso.lingua);
        const std::unique_ptr<QMessageBox> box = DialoghiQt::riquadro(Sistema::avvisoRipristino());
        EXPECT_EQ(box->text(), caso.messaggio);
        EXPECT_TRUE(box->informativeText().startsWith(caso.inizioDettaglio));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        const std::vector<QAbstractButton*> pulsanti = pulsantiDi(*box);
        ASSERT_EQ(pulsanti.size(), caso.pulsanti.size());
        for (std::size_t i = 0; i < pulsanti.size(); ++i) {
            EXPECT_EQ(pulsanti[i]->text(), caso.pulsanti[i]);
        }
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), pulsanti.front());
        EXPECT_EQ(box->escapeButton(), pulsanti.back());
    }
}

// An alert without buttons has one "OK", which is also the way out; a later button's index
// is what comes back.
TEST_F(DialoghiQtTest, ButtonsAnswerWithTheirIndex) {
    DialoghiQt& dialoghi = dynamic_cast<DialoghiQt&>(*mondo->piattaforma().dialoghi);
    rispondi(premiEscape);
    EXPECT_EQ(dialoghi.avviso({.messaggio = "Fatto"}), 0u);

    const Avviso treScelte{.messaggio = "?", .pulsanti = {"Salva", "Non salvare", "Annulla"}};
    rispondi([](QMessageBox& box) { pulsantiDi(box)[1]->click(); });
    EXPECT_EQ(dialoghi.avviso(treScelte), 1u);
    rispondi(premiEscape);
    EXPECT_EQ(dialoghi.avviso(treScelte), 2u);

    const std::unique_ptr<QMessageBox> informativo = DialoghiQt::riquadro({.messaggio = "i"});
    EXPECT_EQ(informativo->icon(), QMessageBox::Information);
    EXPECT_EQ(pulsantiDi(*informativo).front()->text(), "OK");
    EXPECT_EQ(DialoghiQt::scelta(*informativo), std::nullopt);
}

// A caller on another thread waits while the main thread shows the box.
TEST_F(DialoghiQtTest, AnAlertFromAnotherThreadIsShownOnTheMainThread) {
    DialoghiQt& dialoghi = dynamic_cast<DialoghiQt&>(*mondo->piattaforma().dialoghi);
    QEventLoop attesa;
    QThread* mostratoSu = nullptr;
    QTimer cerca;
    QObject::connect(&cerca, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        cerca.stop();
        mostratoSu = box->thread();
        pulsantiDi(*box).front()->click();
    });
    cerca.start(0);
    std::optional<std::size_t> risposta;
    std::thread chiamante([&] {
        risposta = dialoghi.avviso(Sistema::avvisoRipristino());
        QMetaObject::invokeMethod(&attesa, &QEventLoop::quit, Qt::QueuedConnection);
    });
    attesa.exec();
    chiamante.join();
    EXPECT_EQ(risposta, 0u);
    EXPECT_EQ(mostratoSu, qApp->thread());
}

}  // namespace
}  // namespace velarco
