#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace velarco {

class FinestraAbbina;

// The white-matching tool: a uniform patch over every Studio Display and over the ASUS
// monitor, and the controls window above them. Patches are frameless, stay on top, cover their
// screen and let clicks through to what is behind them. Opening while open only brings the
// controls forward; closing the controls (their close button, "Chiudi", Escape) hides and drops
// every patch. Main thread only.
class AbbinaBianco {
  public:
    AbbinaBianco();
    ~AbbinaBianco();
    AbbinaBianco(const AbbinaBianco&) = delete;
    AbbinaBianco& operator=(const AbbinaBianco&) = delete;

    void apri();
    // Every patch in the grey of that level (0 to 1), fully opaque.
    void livello(double livello);
    void chiudi();

    bool aperto() const { return !controlli_.isNull(); }
    const std::vector<QPointer<QWidget>>& campiture() const { return campiture_; }
    // Null while closed.
    FinestraAbbina* controlli() const { return controlli_.data(); }

    // The controls window as it opens, laid out but not shown, for a snapshot; the caller
    // owns it.
    static std::unique_ptr<FinestraAbbina> preparaIstantanea();

  private:
    void chiusa();

    std::vector<QPointer<QWidget>> campiture_;
    QPointer<FinestraAbbina> controlli_;
};

}  // namespace velarco
