#pragma once

#include <QFont>

namespace velarco {

// The panel's type sizes, from the desktop's own font: a headline for titles, a callout for
// labels and values, a caption for notes, and monospaced digits for values that change.
namespace Caratteri {

QFont titolo();
QFont richiamo(bool grassetto = false);
QFont didascalia(bool grassetto = false);
QFont cifre();

}  // namespace Caratteri

}  // namespace velarco
