/*
 * Plays the colord daemon with two maps from object path to device and to profile, which a test
 * may fill or inspect directly. The calls that stand for a round trip go through passo() first,
 * which counts them and may answer with the planned error before anything is read or changed.
 * Lookups and creations return object paths, and the other calls take these as keys: an unknown
 * one makes at() throw std::out_of_range instead of giving an error answer. A device's default
 * profile is the first in its list.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/ChiamateColord.h"

namespace velarco {

// colord in memory behind the seam, for answers the real daemon never gives: properties left
// out, a device without profiles after a default was made, a file refused, an error at any
// call. Counts the calls, each of which would be one round trip.
class ColordFinto final : public ChiamateColord {
  public:
    // `profili` holds object paths in order of preference, the default first. They are not checked
    // against the profile map.
    struct Dispositivo {
        std::string id;
        Proprieta proprieta;
        std::vector<std::string> profili;
    };

    std::map<std::string, Dispositivo> dispositivi;  // by object path
    std::map<std::string, Profilo> profili;          // by object path
    int chiamate = 0;
    // The call with this number (from 1) answers with `guasto`.
    std::optional<int> guastoAlla;
    // A test may replace it to choose which error name and message the failing call gives.
    Errore guasto{"org.freedesktop.DBus.Error.Failed", "guasto di prova"};
    bool senzaTitoli = false;   // profiles answer without their Title
    // Only the answer is emptied: the stored lists still change with each add, remove or default.
    bool senzaProfili = false;  // devices answer with an empty Profiles list
    bool rifiutaFile = false;   // CreateProfileWithFd refuses every file
    bool riavviato = false;     // gestoreCambiato()'s next answer

    // The map is walked in path order, so if two devices carry the same value the one with the
    // lower path is returned.
    Risposta<std::string> trovaDispositivoPerProprieta(const std::string& chiave,
                                                       const std::string& valore) override {
        if (auto e = passo()) return Risposta<std::string>::ko(*e);
        for (const auto& [percorso, d] : dispositivi) {
            const auto v = d.proprieta.find(chiave);
            if (v != d.proprieta.end() && v->second == valore)
                return Risposta<std::string>::ok(percorso);
        }
        return nonTrovata<std::string>();
    }
    Risposta<std::string> trovaDispositivoPerId(const std::string& id) override {
        if (auto e = passo()) return Risposta<std::string>::ko(*e);
        for (const auto& [percorso, d] : dispositivi) {
            if (d.id == id) return Risposta<std::string>::ok(percorso);
        }
        return nonTrovata<std::string>();
    }
    Risposta<std::string> creaDispositivo(const std::string& id,
                                          const Proprieta& proprieta) override {
        if (auto e = passo()) return Risposta<std::string>::ko(*e);
        // The number is the map's size before the insertion: d0 for the first device, d1 for the
        // second. Paths stay distinct as long as devices are not erased from the map, which no
        // method here does.
        const std::string percorso =
            "/org/freedesktop/ColorManager/devices/d" + std::to_string(dispositivi.size());
        dispositivi[percorso] = {id, proprieta, {}};
        return Risposta<std::string>::ok(percorso);
    }
    Risposta<std::vector<std::string>> profiliDispositivo(const std::string& d) override {
        if (auto e = passo()) return Risposta<std::vector<std::string>>::ko(*e);
        // Tested before the lookup, so even an unknown device path gets the empty list.
        if (senzaProfili) return Risposta<std::vector<std::string>>::ok({});
        return Risposta<std::vector<std::string>>::ok(dispositivi.at(d).profili);
    }
    Risposta<Fatto> aggiungiProfilo(const std::string& d, const std::string& p) override {
        if (auto e = passo()) return Risposta<Fatto>::ko(*e);
        std::vector<std::string>& lista = dispositivi.at(d).profili;
        // A second add of the same profile is an error with its own name, `giaAggiunto`, and
        // leaves the list as it was.
        if (std::find(lista.begin(), lista.end(), p) != lista.end())
            return Risposta<Fatto>::ko({giaAggiunto, "already added"});
        // Goes to the end, so an added profile becomes the default only when the list was empty.
        lista.push_back(p);
        return Risposta<Fatto>::ok({});
    }
    Risposta<Fatto> rimuoviProfilo(const std::string& d, const std::string& p) override {
        if (auto e = passo()) return Risposta<Fatto>::ko(*e);
        // Removing a profile the device does not have is still answered with success.
        std::erase(dispositivi.at(d).profili, p);
        return Risposta<Fatto>::ok({});
    }
    Risposta<Fatto> rendiPredefinito(const std::string& d, const std::string& p) override {
        if (auto e = passo()) return Risposta<Fatto>::ko(*e);
        std::vector<std::string>& lista = dispositivi.at(d).profili;
        // Erasing before inserting moves the profile without leaving a duplicate: with [a, b, c],
        // making c the default gives [c, a, b]. A profile that was never added is put in front all
        // the same.
        std::erase(lista, p);
        lista.insert(lista.begin(), p);
        return Risposta<Fatto>::ok({});
    }
    Risposta<std::string> trovaProfiloPerFile(const std::string& file) override {
        if (auto e = passo()) return Risposta<std::string>::ko(*e);
        for (const auto& [percorso, p] : profili) {
            if (p.file == file) return Risposta<std::string>::ok(percorso);
        }
        return nonTrovata<std::string>();
    }
    Risposta<std::string> trovaProfiloPerId(const std::string& id) override {
        if (auto e = passo()) return Risposta<std::string>::ko(*e);
        for (const auto& [percorso, p] : profili) {
            if (p.id == id) return Risposta<std::string>::ok(percorso);
        }
        return nonTrovata<std::string>();
    }
    // The descriptor is ignored; the file is known only by the "Filename" property, which must be
    // present or at() throws. The path comes from the id, so creating the same id again replaces
    // the earlier profile.
    Risposta<std::string> creaProfilo(const std::string& id, int,
                                      const Proprieta& proprieta) override {
        if (auto e = passo()) return Risposta<std::string>::ko(*e);
        if (rifiutaFile)
            return Risposta<std::string>::ko(
                {"org.freedesktop.ColorManager.FailedToParse", "not an ICC profile"});
        const std::string percorso = "/org/freedesktop/ColorManager/profiles/" + id;
        const std::string file = proprieta.at("Filename");
        // The title is made from the file's name alone: /tmp/icc/a.icc gives "Titolo di a.icc".
        profili[percorso] = {id, "Titolo di " + std::filesystem::path(file).filename().string(),
                             file};
        return Risposta<std::string>::ok(percorso);
    }
    Risposta<Profilo> profilo(const std::string& percorso) override {
        if (auto e = passo()) return Risposta<Profilo>::ko(*e);
        // A copy, so dropping the title below leaves the stored profile whole.
        Profilo p = profili.at(percorso);
        if (senzaTitoli) p.titolo.reset();
        return Risposta<Profilo>::ok(p);
    }
    // Answers true once for each time a test sets the flag, then false again. It does not go
    // through passo(), so it is neither counted nor able to fail.
    bool gestoreCambiato() override { return std::exchange(riavviato, false); }

  private:
    std::optional<Errore> passo() {
        ++chiamate;
        // Equality makes the failure a single one: with guastoAlla at 3, calls 1 and 2 are
        // answered, the third fails and the fourth works again. An empty guastoAlla equals no
        // number.
        if (guastoAlla == chiamate) return guasto;
        return std::nullopt;
    }
    // T cannot be deduced from the arguments, so each caller names the answer type it needs.
    template <class T>
    static Risposta<T> nonTrovata() {
        return Risposta<T>::ko({nonTrovato, "not found"});
    }
};

}  // namespace velarco
