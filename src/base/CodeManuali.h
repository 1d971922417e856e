#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Coda.h"
#include "base/CodaManuale.h"
#include "base/OrologioVirtuale.h"

namespace velarco {

// The queues of a test or of the scenario runner: every queue is a CodaManuale, run only when
// pumped (or at once, in line), so a test decides every interleaving.
class CodeManuali final : public Code {
  public:
    explicit CodeManuali(Orologio& orologio) : orologio_(orologio) {}

    CodaManuale& principale() override { return principale_; }
    CodaManuale& seriale(const std::string& nome) override;
    CodaManuale& sfondo() override { return sfondo_; }
    // Manual queues have no threads: nothing runs unless pumped, so there is nothing to stop.
    void chiudi() override {}

    // Pumps every queue one item at a time, round-robin, until all are empty; gives how many
    // items ran.
    std::size_t pompaTutto();
    // Items waiting in all queues together.
    std::size_t inAttesa() const;

    // In line, every queue, present or created later, runs posted work at once.
    void impostaInLinea(bool inLinea);

    // Runs the world in virtual time until `fine`: pumps every queue, moves the clock to the
    // next scheduled action (never past `fine`), and again, until nothing is left to do
    // before `fine`; the clock then reads `fine` (or later, if it already did).
    void eseguiFino(OrologioVirtuale& orologio, Durata fine);

  private:
    std::vector<CodaManuale*> tutte();

    Orologio& orologio_;
    CodaManuale principale_{orologio_};
    CodaManuale sfondo_{orologio_};
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<CodaManuale>> seriali_;
    bool inLinea_ = false;
};

}  // namespace velarco
