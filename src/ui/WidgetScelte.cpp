/*
 * Lays options out as a grid of buttons and sends the value of the one clicked. `applica` receives
 * each new block: it calls `ricostruisci` when the number of options or columns differs, then
 * gives every button its label and selection. Buttons are matched to options by index alone, so a
 * click looks its value up in the current block.
 */
#include "ui/WidgetScelte.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/Caratteri.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr int raggio = 8;
constexpr int distanza = 8;
constexpr int paddingVerticale = 7;
constexpr qreal opacitaSpenta = 0.45;

// One option: its label on one line, shrunk down to 80 % before it is elided.
class PulsanteScelta final : public QAbstractButton {
  public:
    explicit PulsanteScelta(QWidget* genitore) : QAbstractButton(genitore) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // The label's width has no say in the layout, so a long text cannot widen its column;
        // `paintEvent` fits the text to the width it gets.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumWidth(10);
    }

    void imposta(const QString& testo, bool selezionata) {
        setText(testo);
        selezionata_ = selezionata;
        setFont(Caratteri::richiamo(selezionata));
        updateGeometry();
        update();
    }
    bool selezionata() const { return selezionata_; }

    QSize sizeHint() const override {
        const QFontMetrics metriche(font());
        return {metriche.horizontalAdvance(text()) + 16, metriche.height() + 2 * paddingVerticale};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) pittore.setOpacity(opacitaSpenta);
        // Inset by half of the 1.5 outline, so the whole stroke falls inside the widget.
        const QRectF riquadro = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath forma;
        forma.addRoundedRect(riquadro, raggio, raggio);
        if (selezionata_) {
            pittore.fillPath(forma, TemaQt::colore(Tema::control, 0.14));
            pittore.setPen(QPen(TemaQt::colore(Tema::control, 0.8), 1.5));
            pittore.drawPath(forma);
        } else {
            pittore.fillPath(forma, TemaQt::colore(Tema::chip));
        }
        pittore.fillPath(forma, TemaQt::velo(*this));

        const QRectF area = QRectF(rect()).adjusted(6, 0, -6, 0);
        QFont carattere = font();
        const qreal piena = QFontMetricsF(carattere).horizontalAdvance(text());
        // A label 120 wide in an area of 108 is drawn at 0.9 of its size. One 200 wide would need
        // 0.54, stops at 0.8 and is elided below. The font changed is a local copy, so each paint
        // starts again from full size.
        if (piena > area.width() && piena > 0) {
            carattere.setPointSizeF(carattere.pointSizeF() * std::max(0.8, area.width() / piena));
        }
        const QFontMetricsF metriche(carattere);
        pittore.setFont(carattere);
        pittore.setPen(TemaQt::colore(selezionata_ ? Tema::control : Tema::text));
        pittore.drawText(area, Qt::AlignCenter,
                         metriche.elidedText(text(), Qt::ElideRight, area.width()));
    }

  private:
    bool selezionata_ = false;
};

}  // namespace

WidgetScelte::WidgetScelte(Invia invia, QWidget* genitore)
    : Elemento(std::move(invia), genitore), griglia_(new QGridLayout(this)) {
    griglia_->setContentsMargins(0, 0, 0, 0);
    griglia_->setHorizontalSpacing(distanza);
    griglia_->setVerticalSpacing(distanza);
}

void WidgetScelte::ricostruisci(const Blocco& blocco) {
    // Deleting a button also takes it out of the grid, which leaves the cells free for the new
    // ones.
    for (QAbstractButton* pulsante : pulsanti_) delete pulsante;
    pulsanti_.clear();
    // The grid remembers the stretch of columns no longer used: going from four to two, the last
    // two would still claim half of the width.
    for (int c = 0; c < colonne_; ++c) griglia_->setColumnStretch(c, 0);
    // At least 1, because the placing below divides by it.
    colonne_ = std::max(blocco.colonne, 1);
    for (std::size_t i = 0; i < blocco.opzioni.size(); ++i) {
        auto* pulsante = new PulsanteScelta(this);
        const int indice = static_cast<int>(i);
        // Row by row: with three columns, option 5 goes to row 1, column 2, both counted from
        // zero.
        griglia_->addWidget(pulsante, indice / colonne_, indice % colonne_);
        // The value is read when pressed, from the block shown then.
        connect(pulsante, &QAbstractButton::clicked, this, [this, i] {
            const auto& opzioni = this->blocco().opzioni;
            if (i < opzioni.size()) invia(opzioni[i].valore);
        });
        pulsanti_.push_back(pulsante);
    }
    for (int c = 0; c < colonne_; ++c) griglia_->setColumnStretch(c, 1);
}

void WidgetScelte::applica(const Blocco& blocco) {
    // `colonne_` starts at 0 and is compared with at least 1, so the first block always builds the
    // grid. Later blocks of the same shape reuse the buttons.
    if (pulsanti_.size() != blocco.opzioni.size() || colonne_ != std::max(blocco.colonne, 1)) {
        ricostruisci(blocco);
    }
    for (std::size_t i = 0; i < pulsanti_.size(); ++i) {
        const Blocco::Opzione& opzione = blocco.opzioni[i];
        static_cast<PulsanteScelta*>(pulsanti_[i])
            ->imposta(QString::fromStdString(opzione.testo), opzione.selezionata);
    }
}

}  // namespace velarco
