/*
 * Drives the application chooser as a user would, with key and mouse events sent to its widgets,
 * and compares the rows shown and the paths it answers. Most tests build the dialog directly with
 * apriScelta(), act on it and read scelte(), which is empty until something is confirmed. The last
 * test goes through the desktop's dialogs instead, where the call blocks while the chooser is up,
 * so the answer has to be queued beforehand. Rows are named by their position in appDiProva(),
 * which the helpers and the expected paths share.
 */
#include "ui/SceltaApplicazioniQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "../MondoSimulato.h"
#include "../base/CartellaTemporanea.h"
#include "base/Lingua.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "ui/DialoghiQt.h"

namespace velarco {
namespace {

// The last field decides whether several applications may be chosen or just one. The two texts are
// the confirming button's label and the line at the top of the dialog.
const SceltaApplicazioni sceltaDiPiu{"/Applications", "Aggiungi", "Scegli le app", true};
const SceltaApplicazioni sceltaDiUna{"/Applications", "Scegli", "Scegli un'app", false};

// As the desktop's index gives them, sorted by name; names with accents and in Cyrillic.
std::vector<AppInstallata> appDiProva() {
    // The position here is the row number used throughout: 0 Blender, 1 Éditeur de texte, 2 GIMP,
    // 3 Калькулятор, 4 Ёлка. Inserting or moving an entry changes the meaning of each number
    // below. The fields are identity, name, icon file and path.
    return {
        {"org.blender.Blender", "Blender", "",
         "/usr/share/applications/org.blender.Blender.desktop"},
        {"org.gnome.TextEditor", "Éditeur de texte", "",
         "/usr/share/applications/org.gnome.TextEditor.desktop"},
        {"org.gimp.GIMP", "GIMP", "", "/usr/share/applications/org.gimp.GIMP.desktop"},
        {"org.kde.kcalc", "Калькулятор", "",
         "/home/u/.local/share/applications/org.kde.kcalc.desktop"},
        {"ru.example.Yolka", "Ёлка", "", "/usr/share/applications/ru.example.Yolka.desktop"},
    };
}

void premiTasto(QWidget& widget, Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier,
                const QString& testo = {}) {
    // The events go straight to the given widget, whichever one has the focus, and are handled
    // before sendEvent() returns. A test can therefore check the effect on the next line without
    // running the event loop.
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori, testo);
    QApplication::sendEvent(&widget, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori, testo);
    QApplication::sendEvent(&widget, &rilasciato);
}

// Types `testo` into the field one character at a time, as the keyboard does.
void digitaNelCampo(SceltaApplicazioniQt& dialogo, const QString& testo) {
    // A line edit inserts the event's text and not its key code, so an unknown key will do and
    // Cyrillic letters need no key of their own.
    for (const QChar carattere : testo)
        premiTasto(dialogo.ricerca(), Qt::Key_unknown, {}, carattere);
}

// A click (or a double click) on the row, with the modifiers held.
void cliccaRiga(SceltaApplicazioniQt& dialogo, int riga, Qt::KeyboardModifiers modificatori = {},
                bool doppio = false) {
    // `riga` counts the rows of the whole list, hidden ones included. The row must be visible in a
    // dialog already shown, since the click lands at the centre of its rectangle.
    QListWidget& elenco = dialogo.elenco();
    const QPointF punto = elenco.visualItemRect(elenco.item(riga)).center();
    const QPointF globale = elenco.viewport()->mapToGlobal(punto);
    // Mouse events for a list belong to its viewport, and the position is in the viewport's
    // coordinates. `premuti` is the set of buttons still down after the event, hence none on a
    // release.
    const auto invia = [&](QEvent::Type tipo, Qt::MouseButtons premuti) {
        QMouseEvent evento(tipo, punto, globale, Qt::LeftButton, premuti, modificatori);
        QApplication::sendEvent(elenco.viewport(), &evento);
    };
    invia(QEvent::MouseButtonPress, Qt::LeftButton);
    invia(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt delivers a double click as press, release, double click, release; the first pair has
    // already been sent above.
    if (doppio) {
        invia(QEvent::MouseButtonDblClick, Qt::LeftButton);
        invia(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

std::vector<std::string> righeMostrate(const SceltaApplicazioniQt& dialogo) {
    std::vector<std::string> nomi;
    // Filtering hides rows without removing them, so count() covers the whole list and the hidden
    // ones have to be skipped here.
    for (int riga = 0; riga < dialogo.elenco().count(); ++riga) {
        const QListWidgetItem* voce = dialogo.elenco().item(riga);
        if (!voce->isHidden()) nomi.push_back(voce->text().toStdString());
    }
    return nomi;
}

// Finds a button by its visible label, which depends on the interface language. A missing one
// throws with its name, so the test fails there and not on a null pointer.
QPushButton& pulsanteDi(const SceltaApplicazioniQt& dialogo, const QString& testo) {
    for (QPushButton* trovato : dialogo.findChildren<QPushButton*>()) {
        if (trovato->text() == testo) return *trovato;
    }
    throw std::runtime_error("no button " + testo.toStdString());
}

// Turns a row number into the path the chooser should answer for it. at() throws on a number
// outside 0 to 4, so a mistyped row cannot pass unnoticed.
std::string percorsoDi(int riga) {
    return appDiProva().at(static_cast<std::size_t>(riga)).percorso;
}

class SceltaApplicazioniQtTest : public ::testing::Test {
  protected:
    // Expected labels such as "Annulla" are Italian, so the language is fixed for each test. By
    // the time this body runs `mondo` is already built, and the choice is written to its defaults.
    SceltaApplicazioniQtTest() { Lingua::impostaScelta(Lingua::italiano); }

    // Shown as the user gets it, the field holding the focus.
    std::unique_ptr<SceltaApplicazioniQt> apriScelta(const SceltaApplicazioni& scelta,
                                                     std::vector<AppInstallata> applicazioni) {
        auto dialogo = std::make_unique<SceltaApplicazioniQt>(scelta, std::move(applicazioni));
        dialogo->show();
        // Qt reports a focus widget only within the active window, and show() alone does not
        // promise to activate it.
        QApplication::setActiveWindow(dialogo.get());
        return dialogo;
    }

    // The interface language lives in the world's user defaults.
    MondoSimulato mondo;
};

TEST_F(SceltaApplicazioniQtTest, TypingNarrowsTheListByNameOrIdentityWhateverCaseAndAccents) {
    // The text may match anywhere in the name or the identity: "de t" spans a space inside a name,
    // and "kcalc" occurs only in an identity. "e" finds Калькулятор through org.kde.kcalc and Ёлка
    // through ru.example. GIMP stays out although its path contains an e, so the path is not
    // searched.
    const struct {
        QString digitato;
        std::vector<std::string> restano;
    } casi[] = {
        {"", {"Blender", "Éditeur de texte", "GIMP", "Калькулятор", "Ёлка"}},
        {"gi", {"GIMP"}},
        {"EDITEUR", {"Éditeur de texte"}},
        {"éd", {"Éditeur de texte"}},
        {"de t", {"Éditeur de texte"}},
        {"кальк", {"Калькулятор"}},
        {"kcalc", {"Калькулятор"}},
        {"елка", {"Ёлка"}},
        {"org.g", {"Éditeur de texte", "GIMP"}},
        {"e", {"Blender", "Éditeur de texte", "Калькулятор", "Ёлка"}},
        {"zzz", {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.digitato.toStdString());
        // A new dialog for each case, so no filter text is carried over from the one before.
        const auto dialogo = apriScelta(sceltaDiPiu, appDiProva());
        digitaNelCampo(*dialogo, caso.digitato);
        EXPECT_EQ(dialogo->ricerca().text(), caso.digitato);
        EXPECT_EQ(righeMostrate(*dialogo), caso.restano);
    }
}

// The keys reach the field, which keeps the focus; the arrows still move through the rows shown.
TEST_F(SceltaApplicazioniQtTest, ArrowsAndEnterChooseTheRowWhileTyping) {
    // The typing comes first and the arrows after it. With "e" typed the rows shown are 0, 1, 3
    // and 4, so two steps down from 0 land on 3: hidden rows are passed over and not counted.
    const struct {
        const char* caso;
        QString digitato;
        std::vector<Qt::Key> frecce;
        std::string scelto;
    } casi[] = {
        {"the first row at once", "", {}, percorsoDi(0)},
        {"down twice", "", {Qt::Key_Down, Qt::Key_Down}, percorsoDi(2)},
        {"up at the top stays", "", {Qt::Key_Up}, percorsoDi(0)},
        {"down past the end stays",
         "",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
         percorsoDi(4)},
        {"down then up", "", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, percorsoDi(1)},
        {"the first match", "org.g", {}, percorsoDi(1)},
        {"down among the matches only", "org.g", {Qt::Key_Down}, percorsoDi(2)},
        {"a match once typed, then down", "e", {Qt::Key_Down, Qt::Key_Down}, percorsoDi(3)},
    };
    // Moving with plain arrows must choose one row in both modes; where several are allowed it
    // must not add up the rows it passes.
    for (const bool multipla : {true, false}) {
        for (const auto& caso : casi) {
            SCOPED_TRACE(std::string(caso.caso) + (multipla ? ", several" : ", one"));
            const auto dialogo = apriScelta(multipla ? sceltaDiPiu : sceltaDiUna, appDiProva());
            EXPECT_EQ(QApplication::focusWidget(), &dialogo->ricerca());
            digitaNelCampo(*dialogo, caso.digitato);
            for (const Qt::Key freccia : caso.frecce) premiTasto(dialogo->ricerca(), freccia);
            EXPECT_EQ(QApplication::focusWidget(), &dialogo->ricerca());
            // A row is already current at this point, but nothing counts as chosen until it is
            // confirmed.
            EXPECT_EQ(dialogo->scelte(), std::nullopt);
            premiTasto(dialogo->ricerca(), Qt::Key_Return);
            EXPECT_FALSE(dialogo->isVisible());
            EXPECT_EQ(dialogo->scelte(), std::vector<std::string>{caso.scelto});
        }
    }
}

// Escape, Cancel and closing answer nothing; Enter with nothing matching keeps the dialog open.
TEST_F(SceltaApplicazioniQtTest, CancellingOrNothingToConfirmAnswersNone) {
    // `fa` is the user's gesture and `aperto` tells whether the dialog should still be on screen
    // afterwards. In both outcomes the answer stays empty, which is different from a list with no
    // entries.
    const struct {
        const char* caso;
        std::function<void(SceltaApplicazioniQt&)> fa;
        bool aperto;
    } casi[] = {
        {"Escape", [](SceltaApplicazioniQt& d) { premiTasto(d.ricerca(), Qt::Key_Escape); }, false},
        {"Escape after typing",
         [](SceltaApplicazioniQt& d) {
             digitaNelCampo(d, "gimp");
             premiTasto(d.ricerca(), Qt::Key_Escape);
         },
         false},
        {"Cancel", [](SceltaApplicazioniQt& d) { pulsanteDi(d, "Annulla").click(); }, false},
        {"Enter on Cancel once it has the focus",
         [](SceltaApplicazioniQt& d) {
             QPushButton& annulla = pulsanteDi(d, "Annulla");
             // With the focus on Cancel, Enter must press that button and not the default one,
             // which would confirm the current row.
             annulla.setFocus();
             premiTasto(annulla, Qt::Key_Return);
         },
         false},
        {"closed", [](SceltaApplicazioniQt& d) { d.close(); }, false},
        {"Enter with no match",
         [](SceltaApplicazioniQt& d) {
             // With no row left to confirm, Enter must neither close the dialog nor answer with a
             // row chosen before the filter hid it.
             digitaNelCampo(d, "zzz");
             premiTasto(d.ricerca(), Qt::Key_Return);
         },
         true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        const auto dialogo = apriScelta(sceltaDiPiu, appDiProva());
        caso.fa(*dialogo);
        EXPECT_EQ(dialogo->isVisible(), caso.aperto);
        EXPECT_EQ(dialogo->scelte(), std::nullopt);
    }
}

// Several applications come back in the list's order, whatever order they were picked in.
TEST_F(SceltaApplicazioniQtTest, SeveralChosenComeBackInTheListsOrder) {
    // Each case is confirmed by Enter in the field, even when the rows were picked with the mouse.
    // The expected paths are in list order, so the first case, clicked 3, 0, 2, must answer 0, 2,
    // 3.
    const struct {
        const char* caso;
        const SceltaApplicazioni& scelta;
        std::function<void(SceltaApplicazioniQt&)> fa;
        std::vector<std::string> scelte;
    } casi[] = {
        {"Ctrl-clicks, last row first",
         sceltaDiPiu,
         [](SceltaApplicazioniQt& d) {
             // A plain click replaces the selection, which drops the row chosen when the dialog
             // opened. The Ctrl-clicks then add to it.
             cliccaRiga(d, 3);
             cliccaRiga(d, 0, Qt::ControlModifier);
             cliccaRiga(d, 2, Qt::ControlModifier);
         },
         {percorsoDi(0), percorsoDi(2), percorsoDi(3)}},
        {"Shift-click for a range",
         sceltaDiPiu,
         [](SceltaApplicazioniQt& d) {
             // The plain click sets the start of the range, and the Shift-click extends it
             // upwards, taking in row 2 between the two.
             cliccaRiga(d, 3);
             cliccaRiga(d, 1, Qt::ShiftModifier);
         },
         {percorsoDi(1), percorsoDi(2), percorsoDi(3)}},
        {"Shift-Down from the field",
         sceltaDiPiu,
         [](SceltaApplicazioniQt& d) { premiTasto(d.ricerca(), Qt::Key_Down, Qt::ShiftModifier); },
         {percorsoDi(0), percorsoDi(1)}},
        {"a chosen row the filter then hides is left out",
         sceltaDiPiu,
         [](SceltaApplicazioniQt& d) {
             // Three rows are selected, then "org." hides row 4, whose identity begins with "ru.",
             // so it is not answered. Row 0 matches the filter but was never selected, and being
             // visible does not add it.
             cliccaRiga(d, 1);
             cliccaRiga(d, 2, Qt::ControlModifier);
             cliccaRiga(d, 4, Qt::ControlModifier);
             digitaNelCampo(d, "org.");
         },
         {percorsoDi(1), percorsoDi(2)}},
        {"only one where one is asked",
         sceltaDiUna,
         [](SceltaApplicazioniQt& d) {
             // In single mode Ctrl does not add: the second click replaces the first, and only row
             // 0 is answered.
             cliccaRiga(d, 3);
             cliccaRiga(d, 0, Qt::ControlModifier);
         },
         {percorsoDi(0)}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        const auto dialogo = apriScelta(caso.scelta, appDiProva());
        caso.fa(*dialogo);
        premiTasto(dialogo->ricerca(), Qt::Key_Return);
        EXPECT_EQ(dialogo->scelte(), caso.scelte);
    }
}

TEST_F(SceltaApplicazioniQtTest, ADoubleClickConfirmsTheRow) {
    const auto dialogo = apriScelta(sceltaDiPiu, appDiProva());
    // No Enter follows: the double click both selects the row and closes the dialog with it.
    cliccaRiga(*dialogo, 3, {}, true);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->scelte(), std::vector<std::string>{percorsoDi(3)});
}

// No applications at all, or none matching, say so in the interface's language, and the
// confirming button waits for a row.
TEST_F(SceltaApplicazioniQtTest, NoApplicationsSaysSo) {
    // The message has two causes to cover: an empty list from the start, and a full list with no
    // row matching the text typed.
    const struct {
        Lingua lingua;
        std::vector<AppInstallata> applicazioni;
        QString digitato;
        const char* riga;
    } casi[] = {
        {Lingua::italiano, {}, "", "Nessuna applicazione trovata"},
        {Lingua::english, {}, "", "No applications found"},
        {Lingua::italiano, appDiProva(), "zzz", "Nessuna applicazione trovata"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.riga);
        // Set before the dialog is built, and it overrides the Italian chosen by the fixture.
        Lingua::impostaScelta(caso.lingua);
        const auto dialogo = apriScelta(sceltaDiPiu, caso.applicazioni);
        digitaNelCampo(*dialogo, caso.digitato);
        const std::string descrizione = dialogo->descrizione();
        // The line breaks on both sides make the message a line of its own, not part of a longer
        // one.
        EXPECT_NE(descrizione.find(std::string("\n") + caso.riga + "\n"), std::string::npos)
            << descrizione;
        // Looks for the state of the default button without its label. These words belong to the
        // description's own format and stay the same when the interface is in English.
        EXPECT_NE(descrizione.find("] default disabilitato\n"), std::string::npos) << descrizione;
    }
}

// An icon file that is there and is an image is the row's icon; a missing file, one that is
// not an image and no file at all give the generic one, never an empty space.
TEST_F(SceltaApplicazioniQtTest, RowsWithoutAReadableIconGetTheGenericOne) {
    // Holds the icon files. Declared before the dialog, so it is destroyed after it and the files
    // are there for as long as the rows may read them.
    const CartellaTemporanea cartella;
    const std::string png = (cartella.percorso() / "gimp.png").string();
    QImage immagine(16, 16, QImage::Format_ARGB32);
    immagine.fill(Qt::red);
    ASSERT_TRUE(immagine.save(QString::fromStdString(png)));
    const std::string rotto = (cartella.percorso() / "rotto.png").string();
    // The name ends in .png but the content is text, so going by existence or extension would
    // accept it. The temporary stream closes at the end of the statement, and the file is complete
    // before the dialog opens.
    std::ofstream(rotto) << "not an image";
    const std::vector<AppInstallata> applicazioni{
        {"a", "Con icona", png, "/a.desktop"},
        {"b", "Icona mancante", (cartella.percorso() / "manca.png").string(), "/b.desktop"},
        {"c", "Icona rotta", rotto, "/c.desktop"},
        {"d", "Senza icona", "", "/d.desktop"},
    };
    const auto dialogo = apriScelta(sceltaDiPiu, applicazioni);
    // The whole description is compared, so this also fixes its format: the star marks the chosen
    // row, "icona generica" a row whose own icon could not be used, and the first row, with a real
    // image, has no such note.
    EXPECT_EQ(dialogo->descrizione(),
              "scelta applicazioni (più d'una)\n"
              "Scegli le app\n"
              "cerca: \"\"\n"
              "* Con icona (a)\n"
              "  Icona mancante (b) icona generica\n"
              "  Icona rotta (c) icona generica\n"
              "  Senza icona (d) icona generica\n"
              "[Aggiungi] default\n"
              "[Annulla] Escape\n");
    for (int riga = 0; riga < dialogo->elenco().count(); ++riga) {
        // The description only says which icon was meant; asking for a pixmap proves that each
        // row, generic ones included, has something to draw.
        EXPECT_FALSE(dialogo->elenco().item(riga)->icon().pixmap(32).isNull()) << riga;
    }
}

// The chooser on screen, answered by `risposta` once the event loop runs: the user's part.
void rispondiAllaScelta(std::function<void(SceltaApplicazioniQt&)> risposta) {
    // Must be called before the chooser opens: that call blocks in its own event loop, and the
    // timer fires inside it. `risposta` has to close the dialog, or the blocked call does not
    // return. The function is moved into the lambda because this call is over by then.
    QTimer::singleShot(0, qApp, [risposta = std::move(risposta)] {
        auto* dialogo = dynamic_cast<SceltaApplicazioniQt*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        risposta(*dialogo);
    });
}

// Given the installed applications the desktop's dialogs ask with the chooser, reading them
// anew each time; without them the backend's chooser answers.
TEST_F(SceltaApplicazioniQtTest, TheDesktopsDialogsAskWithTheChooserWhenGivenTheApplications) {
    // Captured by reference below, so a change made here between two questions is visible to the
    // next one.
    std::vector<AppInstallata> elenco = appDiProva();
    DialoghiQt dialoghi(std::move(creaPiattaformaNulla()->dialoghi), [&elenco] { return elenco; });
    rispondiAllaScelta([](SceltaApplicazioniQt& d) {
        digitaNelCampo(d, "gimp");
        premiTasto(d.ricerca(), Qt::Key_Return);
    });
    EXPECT_EQ(dialoghi.scegliApplicazioni(sceltaDiPiu), std::vector<std::string>{percorsoDi(2)});

    // Added after the first question, through the same `dialoghi`. Finding it with "ink" shows
    // that the list is read for each question and not kept from the first.
    elenco.push_back({"org.inkscape.Inkscape", "Inkscape", "", "/inkscape.desktop"});
    rispondiAllaScelta([](SceltaApplicazioniQt& d) {
        digitaNelCampo(d, "ink");
        premiTasto(d.ricerca(), Qt::Key_Return);
    });
    EXPECT_EQ(dialoghi.scegliApplicazioni(sceltaDiPiu),
              std::vector<std::string>{"/inkscape.desktop"});

    // Escape comes through the desktop's dialogs as no answer at all, just as it does from the
    // chooser itself.
    rispondiAllaScelta([](SceltaApplicazioniQt& d) { premiTasto(d.ricerca(), Qt::Key_Escape); });
    EXPECT_EQ(dialoghi.scegliApplicazioni(sceltaDiPiu), std::nullopt);

    // The nothing-attached backend's chooser, which answers none without showing anything.
    DialoghiQt senzaElenco(std::move(creaPiattaformaNulla()->dialoghi));
    // No answer is queued here, so a chooser on screen would leave the call waiting; returning at
    // all shows that none was opened.
    EXPECT_EQ(senzaElenco.scegliApplicazioni(sceltaDiPiu), std::nullopt);
}

}  // namespace
}  // namespace velarco
