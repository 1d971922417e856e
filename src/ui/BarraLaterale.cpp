/*
 * Lays out a fixed-width column and fills it from the description given to mostra, while the foot
 * is set separately through impostaFondo and impostaAvviso. Buttons sit in vectors that run
 * parallel to their descriptions; the tab buttons are rebuilt only when the tabs or their order
 * change, and are otherwise just refreshed. A press on a tab or a monitor goes out through invia_,
 * one on a foot row through the function stored with it. Colours and translated texts are applied
 * again on each mostra, so a change of theme or language shows at the next call.
 */
#include "ui/BarraLaterale.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QVBoxLayout>
#include <string>

#include "base/L.h"
#include "ui/Caratteri.h"
#include "ui/IconeSimboli.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr int latoIcona = 20;

// The status wraps only after a part's separator, never inside a part ("Mac full screen").
QString statoASegmenti(const std::string& stato) {
    // "A B · C" splits into "A B" and "C"; writing _ for a no-break space, the result is "A_B_·
    // C", whose only ordinary space is the one after the dot. An empty status comes back empty.
    QStringList parti = QString::fromStdString(stato).split(QStringLiteral(" \u00B7 "));
    for (QString& parte : parti) parte.replace(u' ', QChar(0x00A0));
    return parti.join(QStringLiteral("\u00A0\u00B7 "));
}

// A tab's button, or a row at the foot: its icon and title; the chosen tab's in the control
// colour on a tint.
class PulsanteScheda final : public QAbstractButton {
  public:
    explicit PulsanteScheda(QWidget* genitore) : QAbstractButton(genitore) {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the pointer enters or leaves, which paintEvent needs
        // because it asks TemaQt::velo for the overlay at each paint.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void imposta(const std::string& titolo, const std::string& icona, bool selezionata) {
        icona_ = icona;
        selezionata_ = selezionata;
        setText(QString::fromStdString(titolo));
        setFont(Caratteri::richiamo(selezionata));
        update();
    }

    QSize sizeHint() const override {
        const QFontMetrics metriche(font());
        // Must agree with paintEvent: 10 of margin, the icon, a gap of 8, the text, 10 more. A
        // text 60 wide and 16 high gives 20 + 8 + 60 + 20 = 108 by 20 + 14 = 34.
        return {latoIcona + 8 + metriche.horizontalAdvance(text()) + 20,
                std::max(metriche.height(), latoIcona) + 14};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 8, 8);
        if (selezionata_) pittore.fillPath(forma, TemaQt::colore(Tema::control, 0.14));
        pittore.fillPath(forma, TemaQt::velo(*this));
        const Tema::Colore coloreIcona = selezionata_ ? Tema::control : Tema::muted;
        const QPixmap icona = IconeSimboli::immagine(icona_, TemaQt::colore(coloreIcona), latoIcona,
                                                     devicePixelRatioF());
        // At a height of 34 the icon's top is (34 - 20) / 2 = 7, and the text starts at 10 + 20 +
        // 8 = 38.
        pittore.drawPixmap(10, (height() - latoIcona) / 2, icona);
        pittore.setPen(TemaQt::colore(selezionata_ ? Tema::control : Tema::text));
        pittore.drawText(rect().adjusted(10 + latoIcona + 8, 0, -10, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }

  private:
    std::string icona_;
    bool selezionata_ = false;
};

// The connection dot: green with a monitor, red without.
class PuntoCollegamento final : public QWidget {
  public:
    explicit PuntoCollegamento(QWidget* genitore) : QWidget(genitore) { setFixedSize(9, 9); }
    void imposta(bool collegato) {
        collegato_ = collegato;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(TemaQt::colore(collegato_ ? Tema::green : Tema::red));
        pittore.drawEllipse(QRectF(rect()));
    }

  private:
    // Red until the first imposta.
    bool collegato_ = false;
};

}  // namespace

// Builds the fixed parts once, top to bottom; header texts, colours and tab buttons arrive with
// the first mostra. Widgets and layouts belong to this widget through Qt's parent tree, hence the
// plain pointers.
BarraLaterale::BarraLaterale(Elemento::Invia invia, QWidget* genitore)
    : QWidget(genitore), invia_(std::move(invia)) {
    setFixedWidth(larghezza);
    icona_ = new QLabel(this);
    punto_ = new PuntoCollegamento(this);
    titolo_ = new QLabel(this);
    titolo_->setFont(Caratteri::titolo());
    titolo_->setWordWrap(true);
    stato_ = new QLabel(this);
    stato_->setFont(Caratteri::didascalia());
    stato_->setWordWrap(true);
    // A link under the title, aligned with it, that opens the list of monitors.
    sceltaMonitor_ = new QLabel(this);
    sceltaMonitor_->setFont(Caratteri::didascalia());
    sceltaMonitor_->setCursor(Qt::PointingHandCursor);
    sceltaMonitor_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                            Qt::LinksAccessibleByKeyboard);
    menuMonitor_ = new QMenu(sceltaMonitor_);
    // popup returns at once, unlike exec, and expects screen coordinates, so the label's corner is
    // converted first.
    connect(sceltaMonitor_, &QLabel::linkActivated, this, [this] {
        menuMonitor_->popup(sceltaMonitor_->mapToGlobal(sceltaMonitor_->rect().bottomLeft()));
    });
    // Stays hidden until mostraSceltaMonitor receives a list that is not empty.
    sceltaMonitor_->hide();

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(12, 12, 12, 12);
    colonna->setSpacing(6);
    auto* intestazione = new QVBoxLayout;
    intestazione->setContentsMargins(4, 0, 4, 0);
    intestazione->setSpacing(6);
    auto* primaRiga = new QHBoxLayout;
    primaRiga->setSpacing(8);
    primaRiga->addWidget(icona_);
    primaRiga->addStretch();
    primaRiga->addWidget(punto_);
    intestazione->addLayout(primaRiga);
    intestazione->addWidget(titolo_);
    intestazione->addWidget(sceltaMonitor_, 0, Qt::AlignLeft);
    intestazione->addWidget(stato_);
    colonna->addLayout(intestazione);
    colonna->addSpacing(12);
    elenco_ = new QVBoxLayout;
    elenco_->setSpacing(6);
    colonna->addLayout(elenco_);
    // Takes the spare height, keeping the tabs at the top and the notice and foot rows at the
    // bottom.
    colonna->addStretch();
    avviso_ = new QLabel(this);
    avviso_->setFont(Caratteri::didascalia());
    avviso_->setWordWrap(true);
    avviso_->setContentsMargins(4, 0, 4, 6);
    avviso_->hide();
    colonna->addWidget(avviso_);
    piede_ = new QVBoxLayout;
    piede_->setSpacing(2);
    colonna->addLayout(piede_);
}

// Titles and symbols are held as pointers and read again at each traduciFondo, so the strings must
// live as long as the rows.
void BarraLaterale::impostaFondo(std::vector<VoceFondo> voci) {
    for (QAbstractButton* pulsante : pulsantiFondo_) {
        // Deletion waits for the event loop, so a row whose own action leads here is not destroyed
        // while it delivers the click. Hiding it meanwhile frees its place in the layout for the
        // new rows.
        pulsante->hide();
        pulsante->deleteLater();
    }
    pulsantiFondo_.clear();
    vociFondo_ = std::move(voci);
    for (const VoceFondo& voce : vociFondo_) {
        auto* pulsante = new PulsanteScheda(this);
        // The connection holds its own copy of the function, so replacing vociFondo_ does not
        // disturb it; a row without one does nothing.
        connect(pulsante, &QAbstractButton::clicked, this, [fa = voce.fa] {
            if (fa) fa();
        });
        piede_->addWidget(pulsante);
        pulsantiFondo_.push_back(pulsante);
    }
    traduciFondo();
}

void BarraLaterale::impostaAvviso(const char* avviso) {
    // Only the pointer is stored: the text must stay alive while the notice is set.
    testoAvviso_ = avviso;
    traduciFondo();
}

void BarraLaterale::traduciFondo() {
    // Relies on both vectors having the same length and order, as impostaFondo leaves them; the
    // cast holds because only PulsanteScheda objects are put there.
    for (std::size_t i = 0; i < pulsantiFondo_.size(); ++i) {
        static_cast<PulsanteScheda*>(pulsantiFondo_[i])
            ->imposta(L(vociFondo_[i].titolo), vociFondo_[i].icona, false);
    }
    avviso_->setVisible(testoAvviso_ != nullptr);
    if (testoAvviso_ == nullptr) return;
    avviso_->setText(QString::fromStdString(L(testoAvviso_)));
    TemaQt::coloraTesto(*avviso_, Tema::muted);
}

void BarraLaterale::mostraSceltaMonitor(
    const std::vector<PannelloView::Intestazione::Monitor>& monitor) {
    sceltaMonitor_->setVisible(!monitor.empty());
    // Written again even for an unchanged list, since its colour and translation may have changed.
    sceltaMonitor_->setText(
        QStringLiteral("<a href=\"monitor\" style=\"color: %1; text-decoration: none\">%2 ▾</a>")
            .arg(TemaQt::colore(Tema::control).name(),
                 QString::fromStdString(L("Scegli il monitor")).toHtmlEscaped()));
    // An equal list leaves the menu alone, so a refresh does not empty it while it is open.
    if (monitor == monitor_) return;
    monitor_ = monitor;
    QMenu& menu = *menuMonitor_;
    menu.clear();
    for (const PannelloView::Intestazione::Monitor& voce : monitor_) {
        QAction* azione = menu.addAction(QString::fromStdString(voce.titolo));
        azione->setCheckable(true);
        azione->setChecked(voce.guidato);
        connect(azione, &QAction::triggered, this,
                [this, scelta = voce.azione] { invia_(scelta); });
    }
}

void BarraLaterale::mostra(const PannelloView& vista) {
    icona_->setPixmap(IconeSimboli::iconaApplicazione(40, devicePixelRatioF()));
    const PannelloView::Intestazione& testa = vista.intestazione;
    titolo_->setText(QString::fromStdString(testa.titolo));
    stato_->setText(statoASegmenti(testa.stato));
    TemaQt::coloraTesto(*titolo_, Tema::text);
    TemaQt::coloraTesto(*stato_, Tema::muted);
    static_cast<PuntoCollegamento*>(punto_)->imposta(testa.collegato);
    punto_->setToolTip(QString::fromStdString(testa.suggerimento));
    mostraSceltaMonitor(testa.monitor);

    // Buttons are kept while the same tabs come in the same order, so a refresh does not replace
    // one under the pointer. The size test also bounds the loop, as voci_ and pulsanti_ have equal
    // lengths between calls.
    bool stesse = pulsanti_.size() == vista.schede.size();
    for (std::size_t i = 0; stesse && i < voci_.size(); ++i) {
        stesse = voci_[i].scheda == vista.schede[i].scheda;
    }
    if (!stesse) {
        for (QAbstractButton* pulsante : pulsanti_) {
            pulsante->hide();
            pulsante->deleteLater();
        }
        pulsanti_.clear();
        for (const PannelloView::VoceScheda& voce : vista.schede) {
            auto* pulsante = new PulsanteScheda(this);
            // The lambda keeps its own string, since vista need not outlive this call.
            const std::string raw(voce.scheda.rawValue());
            connect(pulsante, &QAbstractButton::clicked, this, [this, raw] {
                if (invia_) invia_(Azione{Comando::scheda, raw});
            });
            elenco_->addWidget(pulsante);
            pulsanti_.push_back(pulsante);
        }
    }
    // Stored even when the buttons stay: titles, symbols and the chosen tab can change while the
    // tabs are the same.
    voci_ = vista.schede;
    for (std::size_t i = 0; i < pulsanti_.size(); ++i) {
        static_cast<PulsanteScheda*>(pulsanti_[i])
            ->imposta(voci_[i].titolo, voci_[i].icona, voci_[i].selezionata);
    }
    traduciFondo();
}

void BarraLaterale::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), TemaQt::colore(Tema::card, 0.45));
}

}  // namespace velarco
