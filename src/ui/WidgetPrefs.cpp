/*
 * Draws the preferences form and writes each change at once to `Prefs`. The handlers of the two
 * checkboxes and the combo box all take the same path: store the new value, then call `aggiorna`,
 * which gets a new description and passes it to `mostra`. `mostra` fills the controls with their
 * signals blocked, so drawing never counts as a change. The combo box holds only titles; the
 * seconds behind them sit in `intervalli_`, matched by index.
 */
#include "ui/WidgetPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/Prefs.h"
#include "ui/Caratteri.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

QString qt(const std::string& testo) {
    return QString::fromStdString(testo);
}

// A section of the form on a card, as the panel's sections are drawn.
class Scheda final : public QWidget {
  public:
    explicit Scheda(QWidget* genitore) : QWidget(genitore) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        // The half-pixel inset keeps the one-pixel outline wholly inside the widget; on the bare
        // edge half of its width would be clipped.
        forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raggio, raggio);
        pittore.fillPath(forma, TemaQt::colore(Tema::card));
        // Outlined: the tab's page is nearly the card's colour.
        pittore.setPen(QPen(TemaQt::colore(Tema::line), 1));
        pittore.drawPath(forma);
    }

  private:
    static constexpr qreal raggio = 10;
};

QVBoxLayout* colonnaDi(Scheda* scheda) {
    auto* colonna = new QVBoxLayout(scheda);
    colonna->setContentsMargins(14, 12, 14, 12);
    colonna->setSpacing(10);
    return colonna;
}

}  // namespace

WidgetPrefs::WidgetPrefs()
    : rotazione_(new QCheckBox),
      titoloVelocita_(new QLabel),
      velocita_(new QComboBox),
      login_(new QCheckBox),
      didascalia_(new QLabel) {
    setFixedWidth(PrefsView::larghezza);

    rotazione_->setFont(Caratteri::richiamo());
    titoloVelocita_->setFont(Caratteri::richiamo());
    velocita_->setFont(Caratteri::richiamo());
    login_->setFont(Caratteri::richiamo());
    didascalia_->setFont(Caratteri::didascalia());
    didascalia_->setWordWrap(true);

    // The grouped form's sections, each on its card.
    auto* prima = new Scheda(this);
    colonnaDi(prima)->addWidget(rotazione_);

    auto* seconda = new Scheda(this);
    QVBoxLayout* secondaColonna = colonnaDi(seconda);
    auto* modulo = new QFormLayout;
    modulo->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    modulo->addRow(titoloVelocita_, velocita_);
    secondaColonna->addLayout(modulo);
    secondaColonna->addWidget(login_);

    auto* terza = new Scheda(this);
    colonnaDi(terza)->addWidget(didascalia_);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(18, 18, 18, 18);
    colonna->setSpacing(12);
    colonna->addWidget(prima);
    colonna->addWidget(seconda);
    colonna->addWidget(terza);
    colonna->addStretch();

    connect(rotazione_, &QCheckBox::toggled, this, [this](bool attiva) {
        Prefs::shared().setEnabled(attiva);
        aggiorna();
    });
    // `activated` fires only for a choice made by the user, unlike `currentIndexChanged`, which
    // also follows changes made in code.
    connect(velocita_, &QComboBox::activated, this, [this](int indice) {
        // The index is checked before it reaches `intervalli_`; -1, the index of no choice, stops
        // here.
        if (indice < 0 || static_cast<std::size_t>(indice) >= intervalli_.size()) return;
        Prefs::shared().setInterval(intervalli_[static_cast<std::size_t>(indice)]);
        aggiorna();
    });
    connect(login_, &QCheckBox::toggled, this, [this](bool attivo) {
        Prefs::shared().setLaunchAtLogin(attivo);
        aggiorna();
    });
    // Comes last, since it fills the controls created and laid out above.
    aggiorna();
}

void WidgetPrefs::aggiorna() {
    mostra(PrefsView::descrivi());
}

void WidgetPrefs::mostra(const PrefsView& vista) {
    // The three blockers last until the end of the method. Without them `setChecked` would emit
    // `toggled`, whose handler writes to `Prefs` and calls `aggiorna`, leading back here in the
    // middle of the drawing.
    const QSignalBlocker zittoRotazione(rotazione_);
    const QSignalBlocker zittoVelocita(velocita_);
    const QSignalBlocker zittoLogin(login_);

    rotazione_->setText(qt(vista.rotazione.titolo));
    rotazione_->setChecked(vista.rotazione.attivo);

    titoloVelocita_->setText(qt(vista.velocita.titolo));
    // The combo box and `intervalli_` are emptied and filled together, so that index i means the
    // same choice in both.
    velocita_->clear();
    intervalli_.clear();
    for (const PrefsView::Scelta& scelta : vista.velocita.scelte) {
        velocita_->addItem(qt(scelta.titolo));
        intervalli_.push_back(scelta.valore);
    }
    // With no choice marked in the description, -1 leaves the combo box blank instead of showing
    // the first interval as if it were stored.
    velocita_->setCurrentIndex(vista.velocita.scelta ? static_cast<int>(*vista.velocita.scelta)
                                                     : -1);

    login_->setText(qt(vista.login.titolo));
    login_->setChecked(vista.login.attivo);
    didascalia_->setText(qt(vista.didascalia));
    // In this moment's colours: the appearance may have changed since.
    for (QWidget* testo : {static_cast<QWidget*>(rotazione_),
                           static_cast<QWidget*>(titoloVelocita_), static_cast<QWidget*>(login_)}) {
        TemaQt::coloraTesto(*testo, Tema::text);
    }
    TemaQt::coloraTesto(*didascalia_, Tema::muted);
}

}  // namespace velarco
