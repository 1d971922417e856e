#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velarco {

// The status item's icon: a monitor on its stand with an A on the screen, in one colour that
// says whether automatic rotation is on (orange) or off (grey). Drawn, not a template image.
namespace IconaStato {

inline constexpr int larghezza = 20;  // points
inline constexpr int altezza = 16;

QColor colore(bool rotazioneAttiva);

// The drawing at `scala` device pixels per point (a pixmap of that device pixel ratio).
QPixmap disegna(bool rotazioneAttiva, qreal scala);
// At 1 and 2 device pixels per point.
QIcon icona(bool rotazioneAttiva);

// Not translated.
QString suggerimento(bool rotazioneAttiva);
inline constexpr const char* nomeAccessibile = "Velarco";

}  // namespace IconaStato

}  // namespace velarco
