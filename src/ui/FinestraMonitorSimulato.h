#pragma once

#include <QWidget>
#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QSlider;

namespace velarco {

class MondoScenario;

// "Monitor simulato": the user's hands on the simulated hardware while the app runs on it —
// the stand, the monitor's input button, the computer behind each input, DisplayWidget Center,
// sleep and wake, a Studio Display and its brightness. Each control performs the scenario event of the same
// meaning at once, so the window does exactly what a timeline would. What it shows is read
// back from the hardware whenever the hardware tells of a change, while the window is open:
// an idle simulator costs the machine no wakeups for it.
class FinestraMonitorSimulato final : public QWidget {
  public:
    explicit FinestraMonitorSimulato(MondoScenario& mondo);
    ~FinestraMonitorSimulato() override;

    // Reads the hardware's state into the controls.
    void aggiorna();

    // The control that does `cosa` ("supporto 2", "ingresso 0x11", "computer 0x11",
    // "displayWidget", "studioDisplay", "sonno sistema", ...), for tests; null when none.
    QAbstractButton* comando(const QString& cosa) const;
    // The Studio Display's brightness in percent, set as on the Mac (its keys, the system's
    // slider); disabled while it is unplugged.
    QSlider* luminositaStudio() const { return luminositaStudio_; }
    QString stato() const;

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    // Performs one timeline event now; `voce` is its JSON object without "t".
    void esegui(nlohmann::json voce);
    QAbstractButton* registra(QString cosa, QAbstractButton* pulsante);

    MondoScenario& mondo_;
    QLabel* stato_;
    QButtonGroup* supporto_ = nullptr;
    QButtonGroup* ingressi_ = nullptr;
    std::map<std::uint8_t, QCheckBox*> computer_;
    QCheckBox* displayWidget_;
    QCheckBox* studioDisplay_;
    QSlider* luminositaStudio_;
    std::map<QString, QAbstractButton*> comandi_;
};

}  // namespace velarco
