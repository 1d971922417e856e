#pragma once

#include "ui/Elemento.h"

class QTextBrowser;

namespace velarco {

// A Markdown text drawn as rich text, as tall as its lines at the width it is given, selectable,
// its links in the control colour. A link pressed is sent as the block's action with its
// address; nothing opens it here.
class WidgetTestoFormattato final : public Elemento {
  public:
    explicit WidgetTestoFormattato(Invia invia);

    QTextBrowser& testo() { return *testo_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    QSize sizeHint() const override;

  protected:
    void applica(const Blocco& blocco) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    QTextBrowser* testo_;
};

}  // namespace velarco
