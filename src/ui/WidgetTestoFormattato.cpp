/*
 * Draws a block's Markdown in a child text browser that fills the widget and never scrolls, so the
 * widget must be as tall as the text. Each new block sets the colours and text again, then asks
 * the layout for a new height. That height comes from laying the text out at the offered width,
 * and a resize to a height that does not match asks once more. A pressed link leaves as the
 * block's action.
 */
#include "ui/WidgetTestoFormattato.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cmath>
#include <memory>

#include "ui/Caratteri.h"
#include "ui/TemaQt.h"

namespace velarco {

WidgetTestoFormattato::WidgetTestoFormattato(Invia invia)
    : Elemento(std::move(invia)), testo_(new QTextBrowser(this)) {
    testo_->setFrameShape(QFrame::NoFrame);
    testo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testo_->viewport()->setAutoFillBackground(false);
    testo_->setAttribute(Qt::WA_TranslucentBackground);
    testo_->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    testo_->document()->setDocumentMargin(0);
    // A link is the viewer's to follow: the browser itself never navigates.
    testo_->setOpenLinks(false);
    testo_->setOpenExternalLinks(false);
    testo_->setFont(Caratteri::richiamo());
    // The height is fixed to what the text needs: with both scroll bars off, lines beyond it could
    // not be reached.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(testo_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& indirizzo) { inviaParametro(indirizzo.toString().toStdString()); });
}

int WidgetTestoFormattato::heightForWidth(int larghezza) const {
    // Measured on a copy: the browser's own document is laid out at the browser's width.
    const QTextDocument& documento = *testo_->document();
    const std::unique_ptr<QTextDocument> misura(documento.clone());
    // Font and margin must match the browser's, or the copy would break its lines elsewhere and
    // give another height.
    misura->setDefaultFont(documento.defaultFont());
    misura->setDocumentMargin(documento.documentMargin());
    misura->setTextWidth(larghezza);
    // Rounded up: a text 40.2 high needs 41, and 40 would cut into its last line.
    return static_cast<int>(std::ceil(misura->size().height()));
}

QSize WidgetTestoFormattato::sizeHint() const {
    // Before the first layout there is no width yet, so 400 stands in for it.
    const int larghezza = width() > 0 ? width() : 400;
    return {larghezza, heightForWidth(larghezza)};
}

void WidgetTestoFormattato::resizeEvent(QResizeEvent* evento) {
    Elemento::resizeEvent(evento);
    testo_->setGeometry(rect());
    // Given another width than the one it was measured for: measured again.
    if (heightForWidth(width()) != height()) updateGeometry();
}

void WidgetTestoFormattato::applica(const Blocco& blocco) {
    QPalette tavolozza = testo_->palette();
    tavolozza.setColor(QPalette::Text, TemaQt::colore(Tema::text));
    tavolozza.setColor(QPalette::Link, TemaQt::colore(Tema::control));
    tavolozza.setColor(QPalette::LinkVisited, TemaQt::colore(Tema::control));
    testo_->setPalette(tavolozza);
    testo_->setMarkdown(QString::fromStdString(blocco.testo));
    // The reader colours links with the application's palette: ours are the control colour.
    QTextCursor cursore(testo_->document());
    for (QTextBlock riga = testo_->document()->begin(); riga.isValid(); riga = riga.next()) {
        for (auto pezzo = riga.begin(); !pezzo.atEnd(); ++pezzo) {
            const QTextFragment frammento = pezzo.fragment();
            if (!frammento.charFormat().isAnchor()) continue;
            QTextCharFormat colore;
            colore.setForeground(TemaQt::colore(Tema::control));
            // Selects just the fragment: one at 10 with length 5 is selected from 10 to 15. The
            // merge changes only the foreground, so the link keeps its address.
            cursore.setPosition(frammento.position());
            cursore.setPosition(frammento.position() + frammento.length(), QTextCursor::KeepAnchor);
            cursore.mergeCharFormat(colore);
        }
    }
    updateGeometry();
}

}  // namespace velarco
