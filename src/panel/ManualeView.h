#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "descrizioni/Blocco.h"
#include "panel/Manuale.h"

namespace velarco {

class Mondo;
class PannelloModel;

// The panel's manual tab: a small browser over the manual's content with an index ("home"),
// a page per shown entry (named by its id) and the monitor's data sheet ("specifiche").
// The page shown persists, so the manual reopens where it was read; the history lives as long
// as the world and is emptied each time the tab is shown. One per world; main queue only.
class ManualeView {
  public:
    static constexpr const char* chiavePagina = "paginaManuale";
    static constexpr std::string_view home = "home";
    static constexpr std::string_view specifiche = "specifiche";
    // Links with this scheme open the page named by their host.
    static constexpr std::string_view schema = "vlrc";

    explicit ManualeView(Mondo& mondo);
    static ManualeView& shared();

    // The stored page; "home" for a stored value of another type or a page no entry has.
    std::string pagina() const;
    const std::vector<std::string>& cronologia() const { return cronologia_; }

    static std::vector<Capitolo> capitoli() { return Manuale::capitoli(); }
    // Every shown entry, chapter by chapter.
    static std::vector<VoceManuale> tutteLeVoci();
    // The first shown entry with that id.
    static std::optional<VoceManuale> voce(std::string_view id);

    // Opens a page: nothing for the page shown or for an entry not shown now; else the page
    // left goes to the history.
    void apri(std::string_view id);
    // Back to the last page of the history, if any.
    void indietro();
    // To the index, recording the page left; nothing on the index.
    void vaiHome();
    // A link activated in the manual: a "vlrc" link with a host opens that page here; any
    // other goes to the desktop.
    void apriLink(std::string_view url);
    // The tab is shown again: nothing to go back to.
    void ricomincia() { cronologia_.clear(); }

    // The bar above the page: back, home and the page's title.
    std::vector<Blocco> barra() const;
    // The page shown: an entry page whose entry is hidden shows the index.
    std::string paginaMostrata() const;
    std::vector<Sezione> sezioni(const PannelloModel& m) const;
    static std::vector<Sezione> sezioniPannello(const PannelloModel& m);

  private:
    void imposta(std::string_view pagina);

    Mondo& mondo_;
    std::vector<std::string> cronologia_;
};

}  // namespace velarco
