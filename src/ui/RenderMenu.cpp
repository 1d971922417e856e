/*
 * Keeps a QMenu in step with a list of descriptions, reusing the actions it made before by their
 * keys. aggiorna drops the items that are gone or changed in kind, has crea build the new ones and
 * applica fill in each, then puts them in order. A submenu gets a RenderMenu of its own that
 * shares risposte_ and forma_, and choices travel back through the callbacks in risposte_. The
 * actions belong to the QMenu while elementi_ only points at them, so the menu must be alive
 * during every update.
 */
#include "ui/RenderMenu.h"

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>
#include <algorithm>
#include <cstdlib>

#include "ui/IconeSimboli.h"
#include "ui/WidgetRigaCursore.h"

namespace velarco {

namespace {

// Menus have no mixed check state: a dash where the check mark would be.
QIcon iconaMista(const QColor& colore) {
    // The dash is 10 by 2 pixels, centred in the 16-pixel square: 3 to 13 across, 7 to 9 down.
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.fillRect(QRectF(3, 7, 10, 2), colore);
    return QIcon(immagine);
}

// Where the menu's style begins an item's text, from the item's leading edge. Styles do not
// tell, so one item is drawn aside, dark on light, and its first inked column gives it.
int colonnaTesto(const QMenu& menu) {
    QStyleOptionMenuItem opzione;
    opzione.initFrom(&menu);
    opzione.palette = QPalette(Qt::white);
    for (const QPalette::ColorRole ruolo :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        // Fixed black on white keeps the ink test below independent of the menu's palette; a dark
        // theme would otherwise turn it round.
        opzione.palette.setColor(ruolo, Qt::black);
    }
    opzione.state = QStyle::State_Enabled;
    opzione.menuItemType = QStyleOptionMenuItem::Normal;
    opzione.checkType = QStyleOptionMenuItem::NonExclusive;
    // Reserves the check mark's column as in a menu with checkable items, since that column can
    // shift the text.
    opzione.menuHasCheckableItems = true;
    opzione.text = QStringLiteral("H");
    opzione.font = menu.font();
    // Sized as the menu sizes its items: some styles place the text by the item's height.
    const QFontMetrics metriche(menu.font());
    const QSize contenuto(metriche.horizontalAdvance(opzione.text), metriche.height());
    const QSize voce =
        menu.style()->sizeFromContents(QStyle::CT_MenuItem, &opzione, contenuto, &menu);
    opzione.rect = QRect(0, 0, std::max(voce.width(), 240), voce.height());
    QImage immagine(opzione.rect.size(), QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter pittore(&immagine);
        menu.style()->drawControl(QStyle::CE_MenuItem, &opzione, &pittore, &menu);
    }
    // Scans column by column from the left. With the first dark pixel at x 30 and a left bearing
    // of 1, the text begins at 29.
    for (int x = 0; x < immagine.width(); ++x) {
        for (int y = 0; y < immagine.height(); ++y) {
            // The ink begins after the letter's own left bearing.
            if (qGray(immagine.pixel(x, y)) < 128) return x - metriche.leftBearing(QChar('H'));
        }
    }
    // The style drew nothing dark enough, so the text is taken to start at the edge.
    return 0;
}

}  // namespace

// Wraps the callbacks and the form in shared pointers, which every submenu's renderer then holds
// as well: a form changed here is the one they read.
RenderMenu::RenderMenu(QMenu& menu, Risposte risposte, Forma forma)
    : RenderMenu(menu, std::make_shared<const Risposte>(std::move(risposte)),
                 std::make_shared<Forma>(forma)) {}

RenderMenu::RenderMenu(QMenu& menu, std::shared_ptr<const Risposte> risposte,
                       std::shared_ptr<Forma> forma)
    : menu_(menu), risposte_(std::move(risposte)), forma_(std::move(forma)) {
    menu_.setToolTipsVisible(true);
}

// The items belong to the menu, which may already be gone: nothing to undo here.
RenderMenu::~RenderMenu() = default;

// An ampersand is doubled, or Qt would take it as a mnemonic mark: "A & B" becomes "A && B". Each
// level of indent adds two em spaces.
QString RenderMenu::testoVisibile(const VoceMenu& voce) {
    QString testo = QString::fromStdString(voce.titolo).replace('&', "&&");
    return QString(voce.rientro * 2, QChar(0x2003)) + testo;
}

QAction* RenderMenu::azioneDi(const std::string& chiave) const {
    const auto trovato = elementi_.find(chiave);
    return trovato != elementi_.end() ? trovato->second.azione : nullptr;
}

// Null for an unknown key and also for an item without a described submenu, which includes a
// slider shown as steps.
RenderMenu* RenderMenu::sottomenuDi(const std::string& chiave) const {
    const auto trovato = elementi_.find(chiave);
    return trovato != elementi_.end() ? trovato->second.sotto.get() : nullptr;
}

void RenderMenu::impostaForma(Forma forma) {
    if (*forma_ == forma) return;
    *forma_ = forma;
    // Existing slider items have the wrong structure for the new form, so everything goes; the
    // menu stays empty until the next aggiorna.
    svuota();
}

// Up to eleven values at tenths of the range, rounded to the nearest whole number. From 0 to 100
// they are 0, 10, 20 and so on; from 0 to 5 the repeats fall away and 0, 1, 2, 3, 4, 5 remain. A
// range that is empty or reversed gives the minimum alone.
std::vector<int> RenderMenu::passi(const RigaCursore& riga) {
    const int minimo = riga.minimo;
    const int ampiezza = std::max(riga.massimo - riga.minimo, 0);
    std::vector<int> valori;
    valori.reserve(11);
    for (int decimo = 0; decimo <= 10; ++decimo) {
        const int valore = minimo + (ampiezza * decimo + 5) / 10;
        // The values never decrease, so comparing with the last one is enough to drop repeats.
        if (valori.empty() || valori.back() != valore) valori.push_back(valore);
    }
    return valori;
}

// The step nearest to the value, or nothing when the value is unknown. A tie goes to the lower
// step: 45 on a 0 to 100 range gives 40. passi always returns at least one value, so the iterator
// can be dereferenced.
std::optional<int> RenderMenu::passoAttuale(const RigaCursore& riga) {
    if (!riga.valore) return std::nullopt;
    const std::vector<int> valori = passi(riga);
    return *std::ranges::min_element(
        valori, {}, [&riga](int valore) { return std::abs(valore - *riga.valore); });
}

// Builds only what stays fixed for the item's life: its kind, its submenu and its connections.
// Texts, checks and values come from applica, and aggiorna inserts the action in the menu.
RenderMenu::Elemento RenderMenu::crea(const VoceMenu& voce) {
    Elemento elemento{voce.tipo, !voce.sottomenu.empty(), nullptr, std::nullopt, nullptr,
                      nullptr,   voce.riga.ctrl};
    if (voce.tipo == VoceMenu::Tipo::cursore && *forma_ == Forma::passi) {
        elemento.azione = new QAction(&menu_);
        // Left empty here, for applicaPassi to fill. No RenderMenu goes with it, since the steps
        // are not described items.
        elemento.azione->setMenu(new QMenu(&menu_));
        return elemento;
    }
    if (voce.tipo == VoceMenu::Tipo::cursore) {
        auto* azione = new QWidgetAction(&menu_);
        const std::uint8_t ctrl = voce.riga.ctrl;
        // Captures the shared callbacks and the control code by value, so it does not reach back
        // into this object.
        elemento.riga = new WidgetRigaCursore([risposte = risposte_, ctrl](int valore) {
            if (risposte->cursore) risposte->cursore(ctrl, valore);
        });
        elemento.riga->allinea(colonnaTesto(menu_), menu_.font());
        // The action takes ownership of the widget, which is therefore deleted along with it.
        azione->setDefaultWidget(elemento.riga);
        elemento.azione = azione;
        return elemento;
    }
    elemento.azione = new QAction(&menu_);
    if (voce.tipo == VoceMenu::Tipo::separatore) {
        elemento.azione->setSeparator(true);
    } else if (voce.tipo == VoceMenu::Tipo::intestazione) {
        QFont grassetto = menu_.font();
        grassetto.setBold(true);
        elemento.azione->setFont(grassetto);
    }
    if (elemento.conSottomenu) {
        auto* sottomenu = new QMenu(&menu_);
        elemento.azione->setMenu(sottomenu);
        elemento.sotto.reset(new RenderMenu(*sottomenu, risposte_, forma_));
    }
    // With contesto_ as the receiver's context the connection ends when that member is destroyed,
    // so the captured this is not used afterwards. The key is captured rather than the command:
    // the lookup at click time finds the command of the latest update.
    QObject::connect(elemento.azione, &QAction::triggered, &contesto_,
                     [this, chiave = voce.chiave] {
                         const auto trovato = elementi_.find(chiave);
                         if (trovato == elementi_.end() || !trovato->second.comando) return;
                         // A copy: the action may rebuild this menu.
                         const Azione scelta = *trovato->second.comando;
                         // Comes last because the callback may delete the item that was clicked;
                         // nothing of it is used after this.
                         if (risposte_->azione) risposte_->azione(scelta);
                     });
    return elemento;
}

// Writes every property anew, including the empty ones, because the action may still carry those
// of an earlier description. Slider items leave early, by way of their widget or of applicaPassi.
void RenderMenu::applica(Elemento& elemento, const VoceMenu& voce) {
    elemento.comando = voce.azione;
    elemento.azione->setEnabled(voce.abilitata);
    if (voce.tipo == VoceMenu::Tipo::separatore) return;
    if (elemento.riga != nullptr) {
        elemento.riga->mostra(voce.riga, voce.abilitata);
        return;
    }
    if (voce.tipo == VoceMenu::Tipo::cursore) {
        applicaPassi(elemento, voce);
        return;
    }
    elemento.azione->setText(testoVisibile(voce));
    elemento.azione->setToolTip(QString::fromStdString(voce.suggerimento));
    // "s" becomes Ctrl+S, and an empty key clears a shortcut set before.
    elemento.azione->setShortcut(
        voce.tasto.empty()
            ? QKeySequence()
            : QKeySequence(QStringLiteral("Ctrl+") + QString::fromStdString(voce.tasto).toUpper()));
    elemento.azione->setCheckable(voce.spunta == VoceMenu::Spunta::si);
    elemento.azione->setChecked(voce.spunta == VoceMenu::Spunta::si);
    // The mixed dash takes the icon's place, so it wins over the item's own icon; such an item is
    // not checkable.
    elemento.azione->setIcon(
        voce.spunta == VoceMenu::Spunta::mista ? iconaMista(menu_.palette().color(QPalette::Text))
        : voce.icona.empty()
            ? QIcon()
            : IconeSimboli::icona(voce.icona, menu_.palette().color(QPalette::Text)));
    if (elemento.sotto) {
        elemento.sotto->aggiorna(voce.sottomenu);
    }
}

// The steps are few and never held under the pointer: they are made anew whenever the range
// moves, and only their checks follow the value otherwise.
void RenderMenu::applicaPassi(Elemento& elemento, const VoceMenu& voce) {
    const RigaCursore& riga = voce.riga;
    elemento.azione->setText(
        QString::fromStdString(riga.titolo + ": " + riga.numero()).replace('&', "&&"));
    QMenu& sottomenu = *elemento.azione->menu();
    const std::vector<int> valori = passi(riga);
    QList<QAction*> presenti = sottomenu.actions();
    // Compares the number stored in each action with the values wanted. A change of value alone
    // leaves the range as it was, so the actions are kept.
    const bool uguali =
        std::ranges::equal(presenti, valori, {}, [](QAction* a) { return a->data().toInt(); });
    if (!uguali) {
        // Deleting an action also takes it out of the submenu; the list is cleared because its
        // pointers are now dangling.
        qDeleteAll(presenti);
        presenti.clear();
        // On a 0...100 range the value is the percentage; elsewhere both are shown.
        const bool percentuale = riga.minimo == 0 && riga.massimo == 100;
        // At least 1, so that a range of a single value does not divide by zero below.
        const int ampiezza = std::max(riga.massimo - riga.minimo, 1);
        for (const int valore : valori) {
            // On a range from 20 to 70 the value 45 is 25 * 100 / 50 = 50, shown as "45 (50 %)".
            const int percento = (valore - riga.minimo) * 100 / ampiezza;
            auto* passo =
                new QAction(percentuale ? QString::number(valore)
                                        : QStringLiteral("%1 (%2 %)").arg(valore).arg(percento),
                            &sottomenu);
            passo->setData(valore);
            passo->setCheckable(true);
            QObject::connect(passo, &QAction::triggered, &contesto_,
                             [risposte = risposte_, ctrl = elemento.ctrl, valore] {
                                 if (risposte->cursore) risposte->cursore(ctrl, valore);
                             });
            sottomenu.addAction(passo);
            presenti.push_back(passo);
        }
    }
    const std::optional<int> attuale = passoAttuale(riga);
    for (QAction* passo : presenti) {
        // Set on every update, since a click toggles the action by itself. When the value is
        // unknown attuale is empty, equals no number, and no step stays checked.
        passo->setChecked(attuale == passo->data().toInt());
        passo->setEnabled(voce.abilitata);
    }
}

// The order matters: the submenu's pointer is read while its action still exists, and the nested
// renderer goes before the menu it refers to. Deleting an action does not delete the menu set on
// it, hence the last line. The caller still has to remove the entry from elementi_.
void RenderMenu::elimina(Elemento& elemento) {
    QMenu* sottomenu = elemento.azione->menu();
    elemento.sotto.reset();
    delete elemento.azione;
    delete sottomenu;
}

void RenderMenu::svuota() {
    for (auto& [chiave, elemento] : elementi_) elimina(elemento);
    elementi_.clear();
}

// Can be called again and again with the whole list. Keys have to be unique within one menu, since
// one item stands for each key.
void RenderMenu::aggiorna(const std::vector<VoceMenu>& voci) {
    // Drop what is gone or changed shape.
    std::map<std::string, const VoceMenu*> nuove;
    for (const VoceMenu& voce : voci) nuove.emplace(voce.chiave, &voce);
    for (auto it = elementi_.begin(); it != elementi_.end();) {
        const auto nuova = nuove.find(it->first);
        // An item is kept only if its type is the same and it had a submenu exactly when the new
        // description has one; crea fixes both, and applica cannot change them.
        const bool resta = nuova != nuove.end() && nuova->second->tipo == it->second.tipo &&
                           nuova->second->sottomenu.empty() != it->second.conSottomenu;
        if (resta) {
            ++it;
            continue;
        }
        elimina(it->second);
        it = elementi_.erase(it);
    }

    // Update or add each item and put it in place, moving only what is out of order.
    for (qsizetype posto = 0; posto < static_cast<qsizetype>(voci.size()); ++posto) {
        const VoceMenu& voce = voci[static_cast<std::size_t>(posto)];
        auto it = elementi_.find(voce.chiave);
        if (it == elementi_.end()) it = elementi_.emplace(voce.chiave, crea(voce)).first;
        applica(it->second, voce);
        // Read again on each turn, because the insertion below changes the list.
        const QList<QAction*> presenti = menu_.actions();
        if (posto >= presenti.size() || presenti[posto] != it->second.azione) {
            // Inserting an action the menu already has moves it, and a null position appends. With
            // A, B, C present and A, C, B wanted, place 1 puts C before B, and place 2 already
            // matches.
            menu_.insertAction(posto < presenti.size() ? presenti[posto] : nullptr,
                               it->second.azione);
        }
    }
}

}  // namespace velarco
