/*
 * Resolves theme colours against the application palette's window colour at the moment of each
 * call, keeping no cache: a QColor obtained earlier stays as it was when the palette changes.
 * Backgrounds set through sfondoAdattivo() follow such a change, because an object attached to the
 * window applies them again. Text coloured with coloraTesto() does not, so its caller has to call
 * it again.
 */
#include "ui/TemaQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace velarco::TemaQt {

namespace {

// Starts from the window's own palette, so its other roles keep their values. Without the
// auto-fill, a child widget would not paint its Window colour.
void applica(QWidget& finestra, const Tema::Colore& colore) {
    QPalette tavolozza = finestra.palette();
    tavolozza.setColor(QPalette::Window, TemaQt::colore(colore));
    finestra.setPalette(tavolozza);
    finestra.setAutoFillBackground(true);
}

// Lives as the window's child, so it goes with the window.
class Ricolora final : public QObject {
  public:
    // Holds the theme colour, not a resolved QColor, so that each change can resolve it afresh.
    Ricolora(QWidget& finestra, Tema::Colore colore) : QObject(&finestra), colore_(colore) {
        finestra.installEventFilter(this);
    }

  protected:
    // The cast holds because the filter is installed on a QWidget alone. Setting the palette here
    // raises PaletteChange, which is not among the types tested, so it does not loop.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::ApplicationPaletteChange || tipo == QEvent::ThemeChange) {
            applica(*static_cast<QWidget*>(oggetto), colore_);
        }
        return false;
    }

  private:
    Tema::Colore colore_;
};

}  // namespace

Tema::Aspetto aspetto() {
    // The mask drops the alpha byte: 0xFFEFEFEF is judged as 0xEFEFEF.
    return Tema::aspettoDi(QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFF);
}

QColor rgb(std::uint32_t valore) {
    return QColor::fromRgb(static_cast<QRgb>(valore | 0xFF000000u));
}

QColor colore(const Tema::Colore& colore) {
    return rgb(colore.in(aspetto()));
}

QColor colore(const Tema::Colore& colore, qreal opacita) {
    // Qualified because the parameter hides the function's name.
    QColor risultato = TemaQt::colore(colore);
    risultato.setAlphaF(static_cast<float>(opacita));
    return risultato;
}

QColor velo(const QAbstractButton& pulsante) {
    // The order matters: a disabled button gets no veil even under the pointer, and a pressed one,
    // usually under it too, gets the stronger.
    if (!pulsante.isEnabled()) return Qt::transparent;
    if (pulsante.isDown()) return colore(Tema::text, 0.1);
    if (pulsante.underMouse()) return colore(Tema::text, 0.05);
    return Qt::transparent;
}

void coloraTesto(QWidget& widget, const Tema::Colore& colore) {
    const QColor inEffetto = TemaQt::colore(colore);
    QPalette tavolozza = widget.palette();
    // Labels and buttons read different roles, so all three are set, in every colour group:
    // disabled text takes this colour too.
    for (const QPalette::ColorRole ruolo :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        tavolozza.setColor(ruolo, inEffetto);
    }
    widget.setPalette(tavolozza);
}

QPalette tavolozza(Tema::Aspetto aspetto) {
    if (aspetto == Tema::Aspetto::chiaro) {
        QPalette chiara(QColor(0xEF, 0xEF, 0xEF));
        chiara.setColor(QPalette::Base, Qt::white);
        chiara.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
        chiara.setColor(QPalette::PlaceholderText, QColor(0x6E, 0x6E, 0x6E));
        return chiara;
    }
    // Built from a dark button and window colour, then the roles that derivation gets wrong.
    QPalette scura(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    scura.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    scura.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    scura.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    scura.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    scura.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    scura.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    scura.setColor(QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE));
    scura.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    scura.setColor(QPalette::HighlightedText, Qt::white);
    scura.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    // Has to follow the calls above: setColor() without a group writes the disabled group as well
    // and would undo this grey.
    for (const QPalette::ColorRole ruolo :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        scura.setColor(QPalette::Disabled, ruolo, QColor(0x80, 0x80, 0x80));
    }
    return scura;
}

void sfondoAdattivo(QWidget& finestra, Tema::Colore colore) {
    applica(finestra, colore);
    // Call once per window: filters run newest first, so at the next change an earlier call's
    // colour would be applied last.
    new Ricolora(finestra, colore);
}

}  // namespace velarco::TemaQt
