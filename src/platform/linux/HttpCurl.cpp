/*
 * Performs each HTTP request on a libcurl handle of its own and passes the body on piece by piece
 * as it arrives. Reading into memory and saving to a file share one transfer routine and differ
 * only in the callback that takes the bytes. The result is the status of any completed exchange,
 * 404 included, and none when the transfer failed.
 */
#include "platform/linux/HttpCurl.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace velarco {

namespace {

// Receives the body's bytes; false stops the transfer (a failed write).
using Ricevi = std::function<bool(const char* dati, std::size_t quanti)>;

// libcurl ends the transfer with an error when the count returned differs from the count
// delivered, so a refusal returns 0.
std::size_t scrivi(char* dati, std::size_t dimensione, std::size_t numero, void* contesto) {
    const std::size_t quanti = dimensione * numero;
    return (*static_cast<Ricevi*>(contesto))(dati, quanti) ? quanti : 0;
}

std::optional<int> trasferisci(const RichiestaHttp& richiesta, Ricevi ricevi) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return std::nullopt;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, richiesta.url.c_str());
    // libcurl may be built with other schemes, such as file:, and these must not be reachable
    // through a URL.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // Once on https, a redirect may not step down to plain http.
    curl_easy_setopt(
        c, CURLOPT_REDIR_PROTOCOLS_STR,
        std::string_view(richiesta.url).starts_with("https:") ? "https" : "https,http");
    // Keeps libcurl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The limit covers the whole transfer, body included; libcurl takes 0 as no limit.
    curl_easy_setopt(
        c, CURLOPT_TIMEOUT_MS,
        static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(richiesta.scadenza).count()));
    if (const char* autorita = std::getenv("SSL_CERT_FILE"); autorita && *autorita) {
        curl_easy_setopt(c, CURLOPT_CAINFO, autorita);
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> intestazioni(nullptr,
                                                                             curl_slist_free_all);
    const auto aggiungi = [&](const std::string& riga) {
        // The append returns the list's head, usually the pointer passed in, so ownership is
        // released first; otherwise reset would free the list it is given.
        intestazioni.reset(curl_slist_append(intestazioni.release(), riga.c_str()));
    };
    for (const auto& [nome, valore] : richiesta.intestazioni) aggiungi(nome + ": " + valore);
    if (richiesta.senzaCache) {
        aggiungi("Cache-Control: no-cache");
        aggiungi("Pragma: no-cache");
    }
    // libcurl does not copy the list, which must live until the transfer ends.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, intestazioni.get());
    std::uint64_t ricevuti = 0;
    // Declared as Ricevi, not auto, because scrivi casts its context back to that type.
    Ricevi conAvanzamento = [&](const char* dati, std::size_t quanti) {
        if (!ricevi(dati, quanti)) return false;
        ricevuti += quanti;
        if (richiesta.avanzamento) {
            curl_off_t lunghezza = -1;
            curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &lunghezza);
            richiesta.avanzamento(
                ricevuti, lunghezza >= 0
                              ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(lunghezza))
                              : std::nullopt);
        }
        return true;
    };
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, scrivi);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &conAvanzamento);
    if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
    long stato = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &stato);
    return static_cast<int>(stato);
}

}  // namespace

HttpCurl::HttpCurl() {
    static std::once_flag iniziato;
    std::call_once(iniziato, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::optional<RispostaHttp> HttpCurl::get(const RichiestaHttp& richiesta) {
    RispostaHttp risposta;
    const std::optional<int> stato = trasferisci(richiesta, [&](const char* dati, std::size_t n) {
        risposta.corpo.append(dati, n);
        return true;
    });
    if (!stato) return std::nullopt;
    risposta.stato = *stato;
    return risposta;
}

// Opening empties an existing file before the request starts, and a failure may leave part of a
// body in it. An error page is saved too, so the status must be checked before the file is used.
std::optional<int> HttpCurl::scarica(const RichiestaHttp& richiesta,
                                     const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> uscita(std::fopen(file.c_str(), "wb"),
                                                              std::fclose);
    if (!uscita) return std::nullopt;
    const std::optional<int> stato = trasferisci(richiesta, [&](const char* dati, std::size_t n) {
        return std::fwrite(dati, 1, n, uscita.get()) == n;
    });
    // Closed by hand because the last buffered bytes may fail to be written only here; release
    // keeps the deleter from closing it twice.
    if (std::fclose(uscita.release()) != 0) return std::nullopt;
    return stato;
}

}  // namespace velarco
