#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>

namespace velarco {

// The named symbol images that descriptions carry ("sun.max", "gearshape") on the Qt desktop:
// the icon theme's icon of the same meaning where the theme has one, else a drawing of our
// own in the resources, stroked in the colour asked for (a headless run has no theme, so it
// always shows ours).
namespace IconeSimboli {

// The icon-theme name standing for `simbolo`; empty for a name we do not know.
QString nomeTema(std::string_view simbolo);
// Whether we carry a drawing of `simbolo`.
bool haDisegno(std::string_view simbolo);

// `simbolo` `lato` pixels square (device-independent, drawn for `scala`); a null pixmap
// for a name neither the theme nor we know.
QPixmap immagine(std::string_view simbolo, const QColor& colore, int lato, qreal scala = 1);
QIcon icona(std::string_view simbolo, const QColor& colore);

// The application's own icon, `lato` pixels square.
QPixmap iconaApplicazione(int lato, qreal scala = 1);

}  // namespace IconeSimboli

}  // namespace velarco
