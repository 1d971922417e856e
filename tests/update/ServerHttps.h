/*
 * Sets up a local HTTPS server for the tests and hands out its addresses and its served folder.
 * The constructor works in a fixed order: it makes an authority and a server certificate with
 * openssl, points SSL_CERT_FILE at the authority, starts the Python script, and waits for the
 * script to write its port. If a step fails it throws, so a caller of uno() either gets a server
 * with a known port or an exception.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "../base/CartellaTemporanea.h"
#include "base/File.h"

extern char** environ;

namespace velarco {

// The test program's one HTTPS server on 127.0.0.1 (server_https.py), with a certificate of
// a test authority that this process alone trusts (SSL_CERT_FILE). Started on first use; it
// ends with the program, when its standard input closes.
class ServerHttps {
  public:
    static ServerHttps& uno() {
        // If the constructor throws, the static object remains uninitialised and the next call
        // tries again from the beginning.
        static ServerHttps server;
        return server;
    }

    std::string url(const std::string& percorso) const {
        return "https://127.0.0.1:" + porta_ + "/" + percorso;
    }
    // The folder whose files it serves.
    const std::filesystem::path& cartella() const { return file_; }

  private:
    ServerHttps() {
        std::filesystem::create_directories(file_);
        const std::string d = cartella_.percorso().string();
        const std::string comandi =
            "cd '" + d +
            "' && "
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
            "-keyout ca.key -out ca.pem -days 2 -subj /CN=velarco-test-ca "
            "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign && "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
            "-keyout server.key -out server.csr -subj /CN=127.0.0.1 && "
            "printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
            "-out server.pem -days 2 -extfile ext.cnf";
        if (std::system((comandi + " >/dev/null 2>&1").c_str()) != 0) {
            throw std::runtime_error("openssl could not make the test certificates");
        }
        ::setenv("SSL_CERT_FILE", (cartella_.percorso() / "ca.pem").c_str(), 1);

        int tubo[2];
        // O_CLOEXEC keeps the write end out of every program started from here. If the server
        // inherited it, it would hold its own standard input open and never see it close. The copy
        // made by adddup2 on descriptor 0 does not carry the flag, so the read end does reach the
        // server.
        if (::pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, tubo[0], 0);
        const std::string script = SERVER_HTTPS;
        const std::string file = file_.string();
        const std::string certificato = d + "/server.pem";
        const std::string chiave = d + "/server.key";
        // posix_spawnp wants non-const pointers; the strings above are named locals so that they
        // live until the call returns.
        char* argomenti[] = {
            const_cast<char*>("python3"),      const_cast<char*>(script.c_str()),
            const_cast<char*>(file.c_str()),   const_cast<char*>(certificato.c_str()),
            const_cast<char*>(chiave.c_str()), nullptr};
        pid_t pid = 0;
        const int esito = posix_spawnp(&pid, "python3", &azioni, nullptr, argomenti, environ);
        posix_spawn_file_actions_destroy(&azioni);
        ::close(tubo[0]);
        if (esito != 0) throw std::runtime_error("python3 could not start");
        // Held open for the program's life: its end tells the server to go.
        (void)tubo[1];
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::optional<std::string> porta;
        // The port is not chosen here: the script reports it in the file "porta" inside the served
        // folder. The file's appearance is also the sign that the server has started.
        while (!(porta = leggiFile(file_ / "porta")) && std::chrono::steady_clock::now() < limite) {
            std::this_thread::yield();
        }
        if (!porta) throw std::runtime_error("the HTTPS server did not start");
        porta_ = *porta;
    }

    CartellaTemporanea cartella_;
    // Must be declared after cartella_, because members are initialised in order of declaration
    // and this one reads it.
    std::filesystem::path file_ = cartella_.percorso() / "file";
    std::string porta_;
};

}  // namespace velarco
