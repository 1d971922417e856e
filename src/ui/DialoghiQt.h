#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

#include "platform/Dialoghi.h"

namespace velarco {

// Alerts as Qt message boxes over another backend's dialogs, which keep the application
// chooser and the alert sound. The box is modal and shown on the main thread: a caller on
// another thread waits for the answer there.
class DialoghiQt final : public Dialoghi {
  public:
    explicit DialoghiQt(std::unique_ptr<Dialoghi> base) : base_(std::move(base)) {}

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
};

}  // namespace velarco
