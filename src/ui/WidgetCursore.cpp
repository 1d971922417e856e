/*
 * Shows one control as a titled slider and turns the user's moves into writes. A block arrives
 * through `applica`, which fills the labels and places the slider without emitting signals; a move
 * goes the other way, rounded by `arrotonda` from hundredths to whole units and sent.
 */
#include "ui/WidgetCursore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/Caratteri.h"
#include "ui/TemaQt.h"

namespace velarco {

WidgetCursore::WidgetCursore(Invia azioni, QWidget* genitore)
    : Elemento(std::move(azioni), genitore),
      titolo_(new QLabel(this)),
      numero_(new QLabel(this)),
      cursore_(new BarraCursore(this)) {
    titolo_->setFont(Caratteri::richiamo());
    numero_->setFont(Caratteri::cifre());
    numero_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cursore_->setSingleStep(scala);
    cursore_->setPageStep(10 * scala);

    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(titolo_);
    riga->addStretch();
    riga->addWidget(numero_);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    colonna->addLayout(riga);
    colonna->addWidget(cursore_);

    // Every change the user makes is a write, each intermediate one of a drag included.
    connect(cursore_, &QSlider::valueChanged, this,
            [this](int posizione) { invia(arrotonda(posizione)); });
}

// With `scala` at 100, position 149 sends 1, and 150 sends 2.
int WidgetCursore::arrotonda(int posizione) {
    return static_cast<int>(std::lround(static_cast<double>(posizione) / scala));
}

void WidgetCursore::applica(const Blocco& blocco) {
    titolo_->setText(QString::fromStdString(blocco.testo));
    numero_->setText(QString::fromStdString(blocco.valore));
    TemaQt::coloraTesto(*titolo_, blocco.abilitato ? Tema::text : Tema::muted);
    TemaQt::coloraTesto(*numero_, Tema::muted);
    cursore_->impostaTinta(blocco.colore.value_or(Tema::control));
    // The thumb under the pointer stays where the user holds it.
    if (cursore_->isSliderDown()) return;
    // Without the blocker, placing the slider would emit `valueChanged` and send the received
    // value back as if the user had chosen it.
    const QSignalBlocker zitto(cursore_);
    // The upper end is at least one unit, so a `max` of 0 still gives the range 0 to 100.
    cursore_->setRange(0, std::max(blocco.max, 1) * scala);
    // A missing value puts the thumb at zero.
    cursore_->setValue(blocco.cur.value_or(0) * scala);
}

}  // namespace velarco
