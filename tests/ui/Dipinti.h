/*
 * Counts repaints of one window through an event filter on the whole application, letting each
 * event pass on to its receiver.
 */
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace velarco {

// Counts the paints of a window's widgets while it lives.
class Dipinti final : public QObject {
  public:
    explicit Dipinti(QWidget& finestra) : finestra_(finestra) { qApp->installEventFilter(this); }
    ~Dipinti() override { qApp->removeEventFilter(this); }
    int n = 0;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::Paint) return false;
        const auto* widget = qobject_cast<QWidget*>(oggetto);
        // window() climbs to the top-level widget, so paints of nested children count too.
        n += widget != nullptr && widget->window() == &finestra_;
        return false;
    }

  private:
    QWidget& finestra_;
};

}  // namespace velarco
