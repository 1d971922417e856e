/*
 * Finds the application's module relative to the running executable, loads it and hands control to
 * its entry point. It looks beside the program first, then in the installed location. If no entry
 * point is reached, the last reason is printed and 1 returned.
 */
#include "ui/ModuloApplicazione.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/L.h"

namespace velarco {

namespace ModuloApplicazione {

int esegui(int argc, char** argv) {
    std::error_code errore;
    // Taken from /proc, so the folder depends neither on argv[0] nor on the working directory.
    const std::filesystem::path cartella =
        std::filesystem::read_symlink("/proc/self/exe", errore).parent_path();
    // Prepared in advance for the case where neither candidate exists, when dlerror would have
    // nothing to tell.
    std::string motivo =
        errore ? "/proc/self/exe: " + errore.message()
               : (cartella / VELARCO_MODULO).string() + ": " +
                     std::make_error_code(std::errc::no_such_file_or_directory).message();
    for (const std::filesystem::path& candidato :
         {cartella / VELARCO_MODULO, cartella / VELARCO_MODULO_INSTALLATO / VELARCO_MODULO}) {
        if (errore || !std::filesystem::exists(candidato, errore)) continue;
        // Bound now, so a module of another build fails here rather than halfway through.
        void* modulo = ::dlopen(candidato.c_str(), RTLD_NOW | RTLD_LOCAL);
        using Ingresso = int (*)(int, char**);
        auto app =
            modulo != nullptr ? reinterpret_cast<Ingresso>(::dlsym(modulo, ingresso)) : nullptr;
        if (app != nullptr) return app(argc, argv);
        motivo = ::dlerror();
        // The first module that exists decides: if it fails to load, the second place is not
        // tried.
        break;
    }
    std::fprintf(stderr, "velarco: %s\n",
                 L("impossibile avviare l'applicazione: %@", motivo).c_str());
    return 1;
}

}  // namespace ModuloApplicazione

}  // namespace velarco
