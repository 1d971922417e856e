/*
 * Clicks through a formatted text to check where its links lead, then how they are coloured. The
 * text is drawn by a QTextBrowser inside the widget; doveSta() turns words into a point and
 * clicca() sends a press and a release there. An internal link comes out as an action, which the
 * first test passes on to AzioniPannello so that the page shown by ManualeView moves, while a web
 * link ends among the addresses opened by the simulated desktop.
 */
#include "ui/WidgetTestoFormattato.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <string>
#include <vector>

#include "../panel/MondoPannello.h"
#include "descrizioni/Blocchi.h"
#include "panel/AzioniPannello.h"
#include "panel/ManualeView.h"
#include "ui/TemaQt.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// A press and a release of the left button at `punto` of the text's viewport, as the pointer
// gives them.
void clicca(QTextBrowser& testo, QPoint punto) {
    // A scroll area gets its mouse events on the viewport, and the point is in the viewport's
    // coordinates too.
    QWidget* area = testo.viewport();
    const QPointF globale = area->mapToGlobal(QPointF(punto));
    QMouseEvent premi(QEvent::MouseButtonPress, QPointF(punto), globale, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &premi);
    // On release the left button is no longer among those held down. The point is the same as for
    // the press, so this is a click and not a drag that selects text.
    QMouseEvent lascia(QEvent::MouseButtonRelease, QPointF(punto), globale, Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &lascia);
}

// The middle of the first place where `parole` stands in the text.
QPoint doveSta(QTextBrowser& testo, const QString& parole) {
    QTextCursor trovato = testo.document()->find(parole);
    EXPECT_FALSE(trovato.isNull()) << parole.toStdString();
    QTextCursor meta(testo.document());
    // The midpoint keeps clear of the edges of the link: "la gamma" runs from 21 to 29 in the
    // first test's text, so the cursor goes to 25.
    meta.setPosition((trovato.selectionStart() + trovato.selectionEnd()) / 2);
    return testo.cursorRect(meta).center();
}

TEST(WidgetTestoFormattatoTest, ALinkGoesToTheViewerOrToTheDesktopNeverBoth) {
    MondoPannello mondo;
    mondo.collega();
    WidgetTestoFormattato elemento(
        [](const Azione& azione) { AzioniPannello::shared().esegui(azione); });
    elemento.mostra(Blocchi::testoFormattato(
        "testo",
        "Curva dei toni: vedi [la gamma](vlrc://gamma) oppure [il sito ASUS]"
        "(https://www.asus.com/pagina). Testo *semplice*."));
    // The height is asked for the same width that is set; with another width the lines would wrap
    // differently and the checks on scrolling below would not hold.
    elemento.resize(420, elemento.heightForWidth(420));
    elemento.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(elemento.testo().toPlainText().toStdString(),
              "Curva dei toni: vedi la gamma oppure il sito ASUS. Testo semplice.");
    // Every line in sight, nothing to scroll.
    EXPECT_EQ(elemento.testo().verticalScrollBar()->maximum(), 0);
    // Rounded up, because a document height such as 40.3 cut to 40 would leave a strip to scroll.
    EXPECT_EQ(elemento.testo().height(),
              static_cast<int>(std::ceil(elemento.testo().document()->size().height())));
    EXPECT_TRUE(elemento.testo().textInteractionFlags() & Qt::TextSelectableByMouse);

    struct Caso {
        QString parole;
        std::string pagina;
        std::vector<std::string> url;
    };
    // The cases run in order on one world and build on each other: plain text changes nothing, the
    // internal link moves the page to "gamma", and the web link opens an address while the page
    // stays at "gamma".
    const std::vector<Caso> casi{
        {"semplice", "home", {}},
        {"la gamma", "gamma", {}},
        {"il sito", "gamma", {"https://www.asus.com/pagina"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.parole.toStdString());
        clicca(elemento.testo(), doveSta(elemento.testo(), caso.parole));
        EXPECT_EQ(ManualeView::shared().pagina(), caso.pagina);
        EXPECT_EQ(mondo.mondo.computer->leggi([](const Stato& s) { return s.urlAperti; }),
                  caso.url);
    }
}

TEST(WidgetTestoFormattatoTest, LinksAreInTheControlColour) {
    MondoPannello mondo;
    WidgetTestoFormattato elemento({});
    elemento.mostra(Blocchi::testoFormattato("testo", "a [b](vlrc://home) c"));
    QTextCursor cursore(elemento.testo().document());
    // charFormat() describes the character before the cursor. The drawn text is "a b c", so
    // position 3 reads the linked "b" and position 1 the plain "a".
    cursore.setPosition(3);
    EXPECT_EQ(cursore.charFormat().foreground().color(), TemaQt::colore(Tema::control));
    cursore.setPosition(1);
    EXPECT_NE(cursore.charFormat().foreground().color(), TemaQt::colore(Tema::control));
}

}  // namespace
}  // namespace velarco
