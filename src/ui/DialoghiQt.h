#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

#include "platform/Dialoghi.h"
#include "ui/SceltaApplicazioniQt.h"

namespace velarco {

// Alerts as Qt message boxes over another backend's dialogs, which keep the alert sound, and
// the application chooser unless the installed applications are given. The dialogs are modal
// and shown on the main thread: a caller on another thread waits for the answer there.
class DialoghiQt final : public Dialoghi {
  public:
    explicit DialoghiQt(std::unique_ptr<Dialoghi> base, ElencoAppInstallate applicazioni = {})
        : base_(std::move(base)), applicazioni_(std::move(applicazioni)) {}

    std::optional<std::size_t> avviso(const Avviso& avviso) override;
    std::optional<std::vector<std::string>> scegliApplicazioni(
        const SceltaApplicazioni& scelta) override;
    void suonoAvviso() override;

    // The box `avviso` shows, not yet shown: the alert's texts, its buttons first to last
    // (the first is the default; Escape picks the last of two or more), a warning icon for
    // the critical style.
    static std::unique_ptr<QMessageBox> riquadro(const Avviso& avviso);
    // The index of the button clicked in a box from `riquadro`; none while none was.
    static std::optional<std::size_t> scelta(const QMessageBox& riquadro);
    // The box's texts and buttons, one a line, with the default and the Escape ones marked.
    static std::string descrizione(const QMessageBox& riquadro);

  private:
    std::unique_ptr<Dialoghi> base_;
    ElencoAppInstallate applicazioni_;
};

}  // namespace velarco
