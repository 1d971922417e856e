#include "ui/WidgetPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/Prefs.h"

namespace velarco {

namespace {

QString qt(const std::string& testo) {
    return QString::fromStdString(testo);
}

}  // namespace

WidgetPrefs::WidgetPrefs()
    : rotazione_(new QCheckBox),
      titoloVelocita_(new QLabel),
      velocita_(new QComboBox),
      login_(new QCheckBox),
      didascalia_(new QLabel) {
    setFixedWidth(PrefsView::larghezza);

    // The grouped form's sections: framed boxes without titles.
    auto* prima = new QGroupBox(this);
    auto* primaColonna = new QVBoxLayout(prima);
    primaColonna->addWidget(rotazione_);

    auto* seconda = new QGroupBox(this);
    auto* modulo = new QFormLayout(seconda);
    modulo->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    modulo->addRow(titoloVelocita_, velocita_);
    modulo->addRow(login_);

    auto* terza = new QGroupBox(this);
    auto* terzaColonna = new QVBoxLayout(terza);
    didascalia_->setWordWrap(true);
    didascalia_->setForegroundRole(QPalette::PlaceholderText);
    QFont piccolo = didascalia_->font();
    piccolo.setPointSizeF(piccolo.pointSizeF() * 0.85);
    didascalia_->setFont(piccolo);
    terzaColonna->addWidget(didascalia_);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(prima);
    colonna->addWidget(seconda);
    colonna->addWidget(terza);
    colonna->addStretch();

    connect(rotazione_, &QCheckBox::toggled, this, [this](bool attiva) {
        Prefs::shared().setEnabled(attiva);
        aggiorna();
    });
    connect(velocita_, &QComboBox::activated, this, [this](int indice) {
        if (indice < 0 || static_cast<std::size_t>(indice) >= intervalli_.size()) return;
        Prefs::shared().setInterval(intervalli_[static_cast<std::size_t>(indice)]);
        aggiorna();
    });
    connect(login_, &QCheckBox::toggled, this, [this](bool attivo) {
        Prefs::shared().setLaunchAtLogin(attivo);
        aggiorna();
    });
    aggiorna();
}

void WidgetPrefs::aggiorna() {
    mostra(PrefsView::descrivi());
}

void WidgetPrefs::mostra(const PrefsView& vista) {
    const QSignalBlocker zittoRotazione(rotazione_);
    const QSignalBlocker zittoVelocita(velocita_);
    const QSignalBlocker zittoLogin(login_);

    rotazione_->setText(qt(vista.rotazione.titolo));
    rotazione_->setChecked(vista.rotazione.attivo);

    titoloVelocita_->setText(qt(vista.velocita.titolo));
    velocita_->clear();
    intervalli_.clear();
    for (const PrefsView::Scelta& scelta : vista.velocita.scelte) {
        velocita_->addItem(qt(scelta.titolo));
        intervalli_.push_back(scelta.valore);
    }
    velocita_->setCurrentIndex(vista.velocita.scelta ? static_cast<int>(*vista.velocita.scelta)
                                                     : -1);

    login_->setText(qt(vista.login.titolo));
    login_->setChecked(vista.login.attivo);
    didascalia_->setText(qt(vista.didascalia));
}

}  // namespace velarco
