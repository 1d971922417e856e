#include "ui/RenderMenu.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

#include "ui/WidgetRigaCursore.h"

namespace velarco {

namespace {

// Menus have no mixed check state: a dash where the check mark would be.
QIcon iconaMista(const QColor& colore) {
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.fillRect(QRectF(3, 7, 10, 2), colore);
    return QIcon(immagine);
}

// Symbol names in descriptions are the system's own; the desktop theme has its names.
QIcon iconaDi(const std::string& simbolo) {
    static const std::map<std::string, QString> temi = {
        {"arrow.down.circle.fill", "software-update-available"},
    };
    const auto trovato = temi.find(simbolo);
    return QIcon::fromTheme(trovato != temi.end() ? trovato->second
                                                  : QString::fromStdString(simbolo));
}

}  // namespace

RenderMenu::RenderMenu(QMenu& menu, Risposte risposte)
    : RenderMenu(menu, std::make_shared<const Risposte>(std::move(risposte))) {}

RenderMenu::RenderMenu(QMenu& menu, std::shared_ptr<const Risposte> risposte)
    : menu_(menu), risposte_(std::move(risposte)) {
    menu_.setToolTipsVisible(true);
}

// The items belong to the menu, which may already be gone: nothing to undo here.
RenderMenu::~RenderMenu() = default;

QString RenderMenu::testoVisibile(const VoceMenu& voce) {
    QString testo = QString::fromStdString(voce.titolo).replace('&', "&&");
    return QString(voce.rientro * 2, QChar(0x2003)) + testo;
}

QAction* RenderMenu::azioneDi(const std::string& chiave) const {
    const auto trovato = elementi_.find(chiave);
    return trovato != elementi_.end() ? trovato->second.azione : nullptr;
}

RenderMenu* RenderMenu::sottomenuDi(const std::string& chiave) const {
    const auto trovato = elementi_.find(chiave);
    return trovato != elementi_.end() ? trovato->second.sotto.get() : nullptr;
}

RenderMenu::Elemento RenderMenu::crea(const VoceMenu& voce) {
    Elemento elemento{voce.tipo, !voce.sottomenu.empty(), nullptr, std::nullopt, nullptr, nullptr};
    if (voce.tipo == VoceMenu::Tipo::cursore) {
        auto* azione = new QWidgetAction(&menu_);
        const std::uint8_t ctrl = voce.riga.ctrl;
        elemento.riga = new WidgetRigaCursore([risposte = risposte_, ctrl](int valore) {
            if (risposte->cursore) risposte->cursore(ctrl, valore);
        });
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
        elemento.sotto.reset(new RenderMenu(*sottomenu, risposte_));
    }
    QObject::connect(elemento.azione, &QAction::triggered, &contesto_,
                     [this, chiave = voce.chiave] {
                         const auto trovato = elementi_.find(chiave);
                         if (trovato == elementi_.end() || !trovato->second.comando) return;
                         // A copy: the action may rebuild this menu.
                         const Azione scelta = *trovato->second.comando;
                         if (risposte_->azione) risposte_->azione(scelta);
                     });
    return elemento;
}

void RenderMenu::applica(Elemento& elemento, const VoceMenu& voce) {
    elemento.comando = voce.azione;
    elemento.azione->setEnabled(voce.abilitata);
    if (voce.tipo == VoceMenu::Tipo::separatore) return;
    if (elemento.riga != nullptr) {
        elemento.riga->mostra(voce.riga, voce.abilitata);
        return;
    }
    elemento.azione->setText(testoVisibile(voce));
    elemento.azione->setToolTip(QString::fromStdString(voce.suggerimento));
    elemento.azione->setShortcut(
        voce.tasto.empty()
            ? QKeySequence()
            : QKeySequence(QStringLiteral("Ctrl+") + QString::fromStdString(voce.tasto).toUpper()));
    elemento.azione->setCheckable(voce.spunta == VoceMenu::Spunta::si);
    elemento.azione->setChecked(voce.spunta == VoceMenu::Spunta::si);
    elemento.azione->setIcon(voce.spunta == VoceMenu::Spunta::mista
                                 ? iconaMista(menu_.palette().color(QPalette::Text))
                             : voce.icona.empty() ? QIcon()
                                                  : iconaDi(voce.icona));
    if (elemento.sotto) {
        elemento.sotto->aggiorna(voce.sottomenu);
    }
}

void RenderMenu::aggiorna(const std::vector<VoceMenu>& voci) {
    // Drop what is gone or changed shape.
    std::map<std::string, const VoceMenu*> nuove;
    for (const VoceMenu& voce : voci) nuove.emplace(voce.chiave, &voce);
    for (auto it = elementi_.begin(); it != elementi_.end();) {
        const auto nuova = nuove.find(it->first);
        const bool resta = nuova != nuove.end() && nuova->second->tipo == it->second.tipo &&
                           nuova->second->sottomenu.empty() != it->second.conSottomenu;
        if (resta) {
            ++it;
            continue;
        }
        QMenu* sottomenu = it->second.azione->menu();
        it->second.sotto.reset();
        delete it->second.azione;
        delete sottomenu;
        it = elementi_.erase(it);
    }

    // Update or add each item and put it in place, moving only what is out of order.
    for (qsizetype posto = 0; posto < static_cast<qsizetype>(voci.size()); ++posto) {
        const VoceMenu& voce = voci[static_cast<std::size_t>(posto)];
        auto it = elementi_.find(voce.chiave);
        if (it == elementi_.end()) it = elementi_.emplace(voce.chiave, crea(voce)).first;
        applica(it->second, voce);
        const QList<QAction*> presenti = menu_.actions();
        if (posto >= presenti.size() || presenti[posto] != it->second.azione) {
            menu_.insertAction(posto < presenti.size() ? presenti[posto] : nullptr,
                               it->second.azione);
        }
    }
}

}  // namespace velarco
