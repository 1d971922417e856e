#include "ui/Caratteri.h"

#include <QApplication>
#include <QFontDatabase>
#include <algorithm>

namespace velarco::Caratteri {

namespace {

// Below this a bold capital's accent (the "À" of a caption) is lost.
constexpr qreal puntiMinimi = 8.5;

QFont scalato(QFont font, qreal fattore) {
    font.setPointSizeF(std::max(QApplication::font().pointSizeF() * fattore, puntiMinimi));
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
