#include "ui/Caratteri.h"

#include <QApplication>
#include <QFontDatabase>

namespace velarco::Caratteri {

namespace {

QFont scalato(QFont font, qreal fattore) {
    font.setPointSizeF(QApplication::font().pointSizeF() * fattore);
    return font;
}

}  // namespace

QFont titolo() {
    QFont font = scalato(QApplication::font(), 1.05);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont richiamo(bool grassetto) {
    QFont font = scalato(QApplication::font(), 0.95);
    if (grassetto) font.setWeight(QFont::DemiBold);
    return font;
}

QFont didascalia(bool grassetto) {
    QFont font = scalato(QApplication::font(), 0.85);
    if (grassetto) font.setWeight(QFont::Bold);
    return font;
}

// Qt has no tabular-figures switch before 6.7: the fixed-pitch font keeps the digits still.
QFont cifre() {
    return scalato(QFontDatabase::systemFont(QFontDatabase::FixedFont), 0.95);
}

}  // namespace velarco::Caratteri
