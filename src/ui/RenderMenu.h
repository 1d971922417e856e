#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/VoceMenu.h"

class QAction;
class QMenu;

namespace velarco {

class WidgetRigaCursore;

// Renders a menu description into a QMenu and sends the user's choices back. Items are kept
// by key: a refresh updates them in place, adds and removes only what changed, so a slider
// being dragged keeps its widget. Lives as long as the menu it fills.
class RenderMenu {
  public:
    struct Risposte {
        std::function<void(const Azione&)> azione;                   // an item was chosen
        std::function<void(std::uint8_t ctrl, int valore)> cursore;  // a slider moved
    };

    // How a slider row is drawn. A menu that the desktop draws itself (a StatusNotifierItem's
    // D-Bus menu) carries no widgets: there a row is a submenu of value steps instead.
    enum class Forma {
        widget,  // the slider itself, in a QWidgetAction
        passi,   // "Titolo: valore" opening 0, 10, ... 100 % of the range, the nearest checked
    };

    RenderMenu(QMenu& menu, Risposte risposte, Forma forma = Forma::widget);
    ~RenderMenu();
    RenderMenu(const RenderMenu&) = delete;
    RenderMenu& operator=(const RenderMenu&) = delete;

    void aggiorna(const std::vector<VoceMenu>& voci);

    // Changes how slider rows are drawn; every item is rendered anew at the next refresh.
    void impostaForma(Forma forma);
    Forma forma() const { return *forma_; }

    // The values a row's steps set, in order: 0, 10, ... 100 % of its range, rounded, without
    // repeats; and the step nearest the row's value, none while the value is unknown.
    static std::vector<int> passi(const RigaCursore& riga);
    static std::optional<int> passoAttuale(const RigaCursore& riga);

    // The rendered item of `chiave` at this level, or null.
    QAction* azioneDi(const std::string& chiave) const;
    // The renderer of the submenu of `chiave`, or null.
    RenderMenu* sottomenuDi(const std::string& chiave) const;

    // The text an item shows: '&' kept literal, indentation as leading em spaces.
    static QString testoVisibile(const VoceMenu& voce);

  private:
    // One rendered item. Its shape (kind, submenu or not) is fixed: a node that changes shape
    // is rendered anew.
    struct Elemento {
        VoceMenu::Tipo tipo;
        bool conSottomenu;
        QAction* azione;                    // owned by the menu
        std::optional<Azione> comando;      // what choosing it calls now
        std::unique_ptr<RenderMenu> sotto;  // the submenu's renderer
        WidgetRigaCursore* riga = nullptr;  // a slider row's widget, owned by `azione`
        std::uint8_t ctrl = 0;              // a slider row's control
    };

    RenderMenu(QMenu& menu, std::shared_ptr<const Risposte> risposte, std::shared_ptr<Forma> forma);

    Elemento crea(const VoceMenu& voce);
    void applica(Elemento& elemento, const VoceMenu& voce);
    void applicaPassi(Elemento& elemento, const VoceMenu& voce);
    static void elimina(Elemento& elemento);
    void svuota();

    QMenu& menu_;
    std::shared_ptr<const Risposte> risposte_;  // shared with the submenus' renderers
    std::shared_ptr<Forma> forma_;              // likewise
    std::map<std::string, Elemento> elementi_;
    // The items' signals are bound to this, so none reaches a renderer that is gone.
    QObject contesto_;
};

}  // namespace velarco
