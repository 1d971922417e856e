#pragma once

#include <QColor>
#include <QPalette>

#include "descrizioni/Tema.h"

class QAbstractButton;
class QWidget;

namespace velarco {

// The theme colours on the Qt desktop. Qt 6.4 does not say whether the desktop is dark, so the
// appearance is judged from the application palette's window colour, which follows the
// desktop's colour scheme.
namespace TemaQt {

// The appearance in effect now.
Tema::Aspetto aspetto();

// The colour's value for the appearance in effect now.
QColor colore(const Tema::Colore& colore);
// The same at `opacita` (0 to 1).
QColor colore(const Tema::Colore& colore, qreal opacita);
QColor rgb(std::uint32_t valore);

// Gives `finestra` the background `colore` and keeps it right: it recolours itself when the
// application palette or the desktop theme changes, without being reopened.
void sfondoAdattivo(QWidget& finestra, Tema::Colore colore);

// The veil a button of ours lays over its background: darker while pressed, lighter while the
// pointer is over it (with Qt::WA_Hover set), none otherwise.
QColor velo(const QAbstractButton& pulsante);

// Draws `widget`'s text (a label's, a button's) in `colore` as it is in effect now.
void coloraTesto(QWidget& widget, const Tema::Colore& colore);

// A desktop palette in that appearance, as a light or a dark desktop theme would give the
// application: snapshots and tests draw in both with it.
QPalette tavolozza(Tema::Aspetto aspetto);

}  // namespace TemaQt

}  // namespace velarco
