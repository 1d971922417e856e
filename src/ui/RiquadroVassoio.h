#pragma once

#include <QMenu>
#include <QPoint>
#include <vector>

#include "app/VoceMenu.h"
#include "ui/RenderMenu.h"

namespace velarco {

// The small popup a left click on the tray icon opens where the desktop draws the icon's menu
// itself (and so cannot carry sliders): the status lines, the slider rows and the items with a
// key equivalent, taken from the menu's own description and rendered by the same renderer,
// sliders as real widgets. Main thread only.
class RiquadroVassoio {
  public:
    explicit RiquadroVassoio(RenderMenu::Risposte risposte);

    // What of `menu` the popup holds, in the menu's order, groups apart by separators.
    static std::vector<VoceMenu> voci(const std::vector<VoceMenu>& menu);

    void aggiorna(const std::vector<VoceMenu>& menu);
    // Opens next to `vicino` (the icon, or the pointer that just clicked it), kept on screen.
    void apri(const QPoint& vicino);

    QMenu& menu() { return menu_; }
    const RenderMenu& render() const { return render_; }

  private:
    QMenu menu_;
    RenderMenu render_;
};

}  // namespace velarco
