/*
 * Builds a window of buttons, checkboxes and a slider that act on the simulated hardware of a
 * scenario world. A click or a slider move becomes a small JSON event, which esegui parses and
 * performs at once; aggiorna then reads the world back, so the controls end on what the hardware
 * reports rather than on what was clicked. The same read-back is queued to the main thread when
 * the world tells of a change. The stand and input controls exist only when the scenario has a
 * monitor; otherwise their button groups stay null.
 */
#include "ui/FinestraMonitorSimulato.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/L.h"
#include "monitor/DisplayWidgetCenter.h"
#include "scenari/EventoScenario.h"
#include "scenari/LettoreJson.h"
#include "scenari/MondoScenario.h"
#include "scenari/Scenario.h"

namespace velarco {

namespace {

QString qt(const std::string& testo) {
    return QString::fromStdString(testo);
}

// Two uppercase hex digits: input 17 gives "0x11", the spelling used in the keys that comando
// looks up.
QString codice(std::uint8_t ingresso) {
    return QString::asprintf("0x%02X", ingresso);
}

// The sensor's values and the angle each stands for.
constexpr std::pair<int, const char*> orientamenti[] = {
    {1, "0°"}, {2, "90°"}, {3, "180°"}, {4, "270°"}};

// The row joins the form before it is filled, so widgets added to it later become children of the
// form's window, which then owns them.
QHBoxLayout* riga(QFormLayout& modulo, const QString& titolo) {
    auto* contenuto = new QHBoxLayout;
    contenuto->setSpacing(6);
    modulo.addRow(titolo, contenuto);
    return contenuto;
}

}  // namespace

FinestraMonitorSimulato::FinestraMonitorSimulato(MondoScenario& mondo)
    : mondo_(mondo),
      stato_(new QLabel),
      displayWidget_(new QCheckBox(qt(L("aperto")))),
      studioDisplay_(new QCheckBox(qt(L("collegato")))),
      luminositaStudio_(new QSlider(Qt::Horizontal)) {
    setWindowTitle(qt(L("Monitor simulato")));
    auto* modulo = new QFormLayout(this);
    modulo->setLabelAlignment(Qt::AlignRight);
    stato_->setWordWrap(true);
    modulo->addRow(stato_);

    if (MonitorSimulato* monitor = mondo_.monitor()) {
        // A button group is exclusive by default, so checking one position unchecks the others.
        // Each button's id is the sensor value, which lets aggiorna find it from the monitor's
        // orientation: button(2) is the one labelled 90°.
        supporto_ = new QButtonGroup(this);
        QHBoxLayout* stand = riga(*modulo, qt(L("Supporto:")));
        for (const auto& [valore, gradi] : orientamenti) {
            auto* pulsante = new QPushButton(gradi);
            pulsante->setCheckable(true);
            supporto_->addButton(registra(QString("supporto %1").arg(valore), pulsante), valore);
            stand->addWidget(pulsante);
            connect(pulsante, &QPushButton::clicked, this, [this, valore] {
                // The event carries the sensor value, not the angle: the 90° button sends 2.
                esegui({{"evento", "sensore"}, {"valore", valore}});
            });
        }

        ingressi_ = new QButtonGroup(this);
        QHBoxLayout* tasto = riga(*modulo, qt(L("Tasto ingresso:")));
        QHBoxLayout* accesi = riga(*modulo, qt(L("Computer acceso:")));
        for (const std::uint8_t ingresso : monitor->modello().ingressi) {
            const QString nome = qt(Scenario::nomeIngresso(ingresso));
            auto* pulsante = new QPushButton(nome);
            pulsante->setCheckable(true);
            // The input's code doubles as the button id. Qt treats an id of -1 as a request to
            // assign one, which an unsigned byte can never be.
            ingressi_->addButton(registra("ingresso " + codice(ingresso), pulsante), ingresso);
            tasto->addWidget(pulsante);
            // The buttons and checkboxes listen to clicked, which setChecked does not emit, so the
            // read-back in aggiorna can check them without performing an event.
            connect(pulsante, &QPushButton::clicked, this, [this, ingresso] {
                esegui({{"evento", "tastoIngresso"}, {"ingresso", ingresso}});
            });

            auto* acceso = new QCheckBox(nome);
            computer_[ingresso] = acceso;
            registra("computer " + codice(ingresso), acceso);
            accesi->addWidget(acceso);
            connect(acceso, &QCheckBox::clicked, this, [this, ingresso](bool si) {
                esegui({{"evento", "computer"}, {"ingresso", ingresso}, {"acceso", si}});
            });
        }
        tasto->addStretch();
        accesi->addStretch();
    }

    modulo->addRow("DisplayWidget Center:", registra("displayWidget", displayWidget_));
    connect(displayWidget_, &QCheckBox::clicked, this, [this](bool aperto) {
        esegui({{"evento", "displayWidget"}, {"avviato", aperto}});
    });

    for (const char* cosa : {"sistema", "schermi"}) {
        const bool sistema = std::string_view(cosa) == "sistema";
        QHBoxLayout* sonno = riga(*modulo, sistema ? QString("Mac:") : qt(L("Schermi:")));
        auto* dormi = new QPushButton(sistema ? qt(L("Sospendi")) : qt(L("Spegni")));
        auto* sveglia = new QPushButton(sistema ? qt(L("Risveglia")) : qt(L("Riaccendi")));
        sonno->addWidget(registra(QString("sonno ") + cosa, dormi));
        sonno->addWidget(registra(QString("risveglio ") + cosa, sveglia));
        sonno->addStretch();
        // Capturing the bare pointer is enough: it points to a string literal, which outlives the
        // loop and the window.
        connect(dormi, &QPushButton::clicked, this, [this, cosa] {
            esegui({{"evento", "sonno"}, {"cosa", cosa}});
        });
        connect(sveglia, &QPushButton::clicked, this, [this, cosa] {
            esegui({{"evento", "risveglio"}, {"cosa", cosa}});
        });
    }

    QHBoxLayout* studio = riga(*modulo, "Studio Display:");
    studio->addWidget(registra("studioDisplay", studioDisplay_));
    studio->addWidget(luminositaStudio_, 1);
    luminositaStudio_->setRange(0, 100);
    luminositaStudio_->setToolTip(qt(L("Luminosità dello Studio Display")));
    connect(studioDisplay_, &QCheckBox::clicked, this, [this](bool collegato) {
        esegui({{"evento", collegato ? "collegaDisplay" : "scollegaDisplay"},
                {"display", "studioDisplay"}});
    });
    // Unlike clicked, valueChanged also fires when code sets the value, so aggiorna has to silence
    // the slider. The event takes a fraction: position 37 sends 0.37.
    connect(luminositaStudio_, &QSlider::valueChanged, this, [this](int percento) {
        esegui({{"evento", "luminositaStudio"}, {"valore", percento / 100.0}});
    });

    // The hardware changes on the polling thread, the clock's and the main one: the read-back
    // always happens on the main thread, and not at all once the window is gone.
    QPointer<FinestraMonitorSimulato> finestra(this);
    // The call is posted to the application object, which does not depend on the window's life,
    // and the pointer is tested only when the call runs. Skipping a hidden window loses nothing,
    // since showEvent reads everything again.
    mondo_.osservaCambi([finestra] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [finestra] {
            if (finestra && finestra->isVisible()) finestra->aggiorna();
        }, Qt::QueuedConnection);
    });
    aggiorna();
}

FinestraMonitorSimulato::~FinestraMonitorSimulato() {
    // A read-back already queued may still run after this; it finds its QPointer null and does
    // nothing.
    mondo_.osservaCambi({});
}

// Returns the button it was given, so a call can sit inside addButton or addWidget. The map only
// points to the buttons, and registering a key twice keeps the later one.
QAbstractButton* FinestraMonitorSimulato::registra(QString cosa, QAbstractButton* pulsante) {
    comandi_[std::move(cosa)] = pulsante;
    return pulsante;
}

QAbstractButton* FinestraMonitorSimulato::comando(const QString& cosa) const {
    const auto trovato = comandi_.find(cosa);
    return trovato != comandi_.end() ? trovato->second : nullptr;
}

QString FinestraMonitorSimulato::stato() const {
    return stato_->text();
}

// Takes its own copy so that the time can be filled in. An event the reader rejects is reported on
// stderr and changes nothing here; the closing aggiorna then puts the clicked control back to the
// hardware's state. Other exceptions are not caught.
void FinestraMonitorSimulato::esegui(nlohmann::json voce) {
    voce["t"] = 0;
    try {
        EventoScenario::leggi(LettoreJson(voce, "$"), mondo_.scenario()).esegui(mondo_);
    } catch (const LettoreJson::Errore& errore) {
        std::fprintf(stderr, "velarco: Monitor simulato: %s\n", errore.messaggio.c_str());
    }
    aggiorna();
}

void FinestraMonitorSimulato::aggiorna() {
    const IdDisplay studio = ComputerSimulato::studioDisplay().info.id;
    // Plugged in, and its backlight then.
    const std::optional<std::optional<double>> conStudio =
        mondo_.computer().leggi([studio](const ComputerSimulato::Stato& s) {
            // Two levels: the outer optional is empty when the display is not plugged in, the
            // inner one when it is plugged in but has no brightness to give.
            std::optional<std::optional<double>> trovato;
            for (const auto& d : s.display) {
                if (d.info.id == studio) trovato = d.luminosita;
            }
            return trovato;
        });
    const QSignalBlocker zittoStudio(studioDisplay_);
    studioDisplay_->setChecked(conStudio.has_value());
    // Without this, setValue would emit valueChanged and perform a new event from inside the
    // read-back, writing the rounded value over the real one: 0.374 would show as 37 and go back
    // as 0.37. The blocker holds until the function returns.
    const QSignalBlocker zittoLuminosita(luminositaStudio_);
    luminositaStudio_->setEnabled(conStudio.has_value());
    // Plugged in without a known brightness shows 0; unplugged shows the value the world keeps for
    // that case.
    const double luminosita =
        conStudio ? conStudio->value_or(0.0) : mondo_.luminositaStudioScollegato();
    // Rounded, not truncated: 0.29 * 100 falls just below 29 in floating point, and a cast alone
    // would move the slider to 28.
    luminositaStudio_->setValue(static_cast<int>(std::lround(luminosita * 100)));
    const QSignalBlocker zittoDisplayWidget(displayWidget_);
    displayWidget_->setChecked(DisplayWidgetCenter::inEsecuzione());

    MonitorSimulato* monitor = mondo_.monitor();
    // Must return before the code below, which uses the button groups without testing them: the
    // constructor left them null.
    if (monitor == nullptr) {
        stato_->setText(qt(L("Nessun monitor in questo scenario")));
        return;
    }
    const std::uint8_t mostrato = monitor->ingresso();
    QStringList parti{qt(monitor->modello().nome)};
    if (!monitor->acceso()) parti << qt(L("spento"));
    parti << qt(L("mostra %@", Scenario::nomeIngresso(mostrato)));
    // Added only while the monitor is looking for an input; the one it shows is listed either way.
    if (const std::optional<std::uint8_t> cercato = monitor->ingressoCercato()) {
        parti << qt(L("cerca %@…", Scenario::nomeIngresso(*cercato)));
    }
    if (monitor->divisoAcceso()) parti << qt(L("schermo diviso"));
    stato_->setText(parti.join(" · "));

    const int orientamento = monitor->orientamento();
    if (QAbstractButton* pulsante = supporto_->button(orientamento)) {
        pulsante->setChecked(true);
    } else if (QAbstractButton* scelto = supporto_->checkedButton()) {
        // A value the stand cannot take (a faulty sensor in the scenario): none is chosen.
        supporto_->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted around this one call.
        scelto->setChecked(false);
        supporto_->setExclusive(true);
    }
    if (QAbstractButton* pulsante = ingressi_->button(mostrato)) pulsante->setChecked(true);
    for (const auto& [ingresso, casella] : computer_) {
        const QSignalBlocker zitto(casella);
        casella->setChecked(monitor->computerAcceso(ingresso));
    }
}

void FinestraMonitorSimulato::showEvent(QShowEvent* evento) {
    // Changes told while the window was hidden were skipped, so the controls catch up here.
    QWidget::showEvent(evento);
    aggiorna();
}

}  // namespace velarco
