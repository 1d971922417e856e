#pragma once

#include <lcms2.h>

#include <filesystem>
#include <string>

namespace velarco {

// An sRGB ICC profile with its own description, written by LittleCMS: colord takes it as a
// real profile, and two descriptions make two different files.
inline bool scriviProfiloDiProva(const std::filesystem::path& file,
                                 const std::wstring& descrizione) {
    cmsHPROFILE profilo = cmsCreate_sRGBProfile();
    if (profilo == nullptr) return false;
    cmsMLU* testo = cmsMLUalloc(nullptr, 1);
    const bool fatto = testo != nullptr && cmsMLUsetWide(testo, "en", "US", descrizione.c_str()) &&
                       cmsWriteTag(profilo, cmsSigProfileDescriptionTag, testo) &&
                       cmsSaveProfileToFile(profilo, file.c_str());
    if (testo != nullptr) cmsMLUfree(testo);
    cmsCloseProfile(profilo);
    return fatto;
}

}  // namespace velarco
