#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GestioneColore.h"
#include "platform/linux/ChiamateColord.h"
#include "platform/linux/UscitaDisplay.h"

namespace velarco {

// Display profiles through colord, as GNOME and KDE keep them. The display's colord device is
// the one whose metadata names its output (XRANDR_name, by any of the output's names), else the
// one whose metadata holds its EDID's MD5 (OutputEdidMd5), else the one keyed by its EDID's
// vendor, model and serial; with none, one is made as a session's display helper makes it.
// Our profile is imported (the one we made from the file as it is now, else the one colord
// knows by the file's name from someone else, else created from the file; kept while colord
// runs, after we quit too), added to the device and made its default, and the default read
// back; the factory profile removes from
// the device every profile of ours (kept in `cartellaProfili`, or made by us), so that colord
// falls back to its own choice. An assignment equal to the last successful one, of an
// unchanged file, with colord still the same process, sends nothing at all. Thread-safe.
class GestioneColoreColord final : public GestioneColore {
  public:
    using TrovaUscita = std::function<std::optional<UscitaDisplay>(const std::string& uuid)>;

    GestioneColoreColord(std::unique_ptr<ChiamateColord> chiamate, TrovaUscita trovaUscita,
                         std::filesystem::path cartellaProfili);

    bool assegnaProfilo(const std::string& uuid,
                        const std::optional<std::filesystem::path>& profilo) override;
    std::optional<ProblemaColore> problema() override;
    std::optional<std::string> descrizioneAssegnata() override;

    // The colord device id of a display with this EDID: "xrandr-" and its vendor letters,
    // model (its name, else its product code) and serial number, as display helpers key it.
    static std::string idDispositivo(const Edid& edid);
    // colord's id of the profile we create from this file with these bytes: "velarco-", its
    // name without extension, and a hash of its path and bytes, so that a file made again, or
    // another file of that name, is never taken for the one colord already holds.
    static std::string idProfilo(const std::filesystem::path& file, std::string_view byte);

  private:
    struct Assegnazione;
    struct Fatta {
        std::string uuid;
        std::optional<std::filesystem::path> profilo;
        std::optional<std::filesystem::file_time_type> modificato;
        std::uintmax_t dimensione = 0;
    };
    static Fatta descrivi(const std::string& uuid,
                          const std::optional<std::filesystem::path>& profilo);

    const std::unique_ptr<ChiamateColord> chiamate_;
    const TrovaUscita trovaUscita_;
    const std::filesystem::path cartellaProfili_;

    std::mutex l_;
    std::optional<Fatta> ultima_;             // guarded by `l_`
    std::optional<ProblemaColore> problema_;  // guarded by `l_`
    std::optional<std::string> descrizione_;  // guarded by `l_`
};

}  // namespace velarco
